// Toolbar buttons, toolbar edit items and dock panels of the "NoltGray" theme.

#include "kit/kit_draw.h"
#include "kit/noltgray_paint.h"
#include "kit/noltgray_style.h"
#include "platform/sys_color.h"

#include <QPainter>
#include <QStyleOption>
#include <QToolBar>

namespace kit {

using bv::platform::ToQColor;
using E = TNoltElement;
using P = TNoltPart;

namespace {

bool InVerticalToolbar(const QWidget *widget)
{
    const auto *toolbar = widget ? qobject_cast<const QToolBar *>(widget->parentWidget()) : nullptr;
    return toolbar && toolbar->orientation() == Qt::Vertical;
}

// The caption and image of a toolbar button, drawn by the base style in the theme's text colour
// and moved by one pixel when the button is pushed or checked.
void DrawButtonLabel(const QProxyStyle &style, const QStyleOptionToolButton &button, const QRect &r, TNoltStates states,
                     QPainter &painter, const QWidget *widget)
{
    QStyleOptionToolButton label = button;
    label.rect = r.adjusted(2, 2, -2, -2);
    label.state &= ~QStyle::State_Sunken;
    if (states & nsPressed)
        label.state |= QStyle::State_Sunken;
    const QColor text = ToQColor(NoltGrayColor(E::ToolbarButton, P::Text, states));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        label.palette.setColor(group, QPalette::ButtonText, text);
    style.baseStyle()->drawControl(QStyle::CE_ToolButtonLabel, &label, &painter, widget);
}

} // namespace

void NoltGrayStyle::DrawToolButton(const QStyleOptionToolButton &button, QPainter &painter, const QWidget *widget) const
{
    const bool vertical = InVerticalToolbar(widget);
    const bool sunken = button.state & State_Sunken;
    const TNoltStates common = NoltStatesOf(button) & ~nsPressed;

    if (widget->objectName() == QLatin1String("qt_toolbar_ext_button")) {
        // The chevron that opens the items the toolbar has no room for.
        const TNoltStates states = common | NoltStatesIf(sunken, nsPressed);
        NoltPaintButton(painter, button.rect, E::ToolbarButton, states, 2, 2);
        const int shift = sunken ? 1 : 0;
        NoltDrawChevron(painter, button.rect.translated(shift, shift), vertical,
                        NoltGrayColor(E::ToolbarButton, P::Mark, states));
        return;
    }

    if (button.features & QStyleOptionToolButton::MenuButtonPopup) {
        // A split button: the command part and the arrow part with its menu, lit together.
        const QRect face = proxy()->subControlRect(CC_ToolButton, &button, SC_ToolButton, widget);
        const QRect arrow = proxy()->subControlRect(CC_ToolButton, &button, SC_ToolButtonMenu, widget);
        const bool menuDown = sunken && (button.activeSubControls & SC_ToolButtonMenu);
        const bool faceDown = sunken && !menuDown;
        const TNoltStates faceStates = common | NoltStatesIf(faceDown, nsPressed) | NoltStatesIf(menuDown, nsHot);
        const TNoltStates arrowStates = common | NoltStatesIf(menuDown, nsPressed) | NoltStatesIf(faceDown, nsHot);
        NoltPaintButton(painter, face, E::ToolbarButton, faceStates, 2, 1);
        NoltPaintButton(painter, arrow.adjusted(-1, 0, 0, 0), E::ToolbarButton, arrowStates, 1, 2);
        NoltPaintDropDownArrow(painter, arrow, NoltGrayColor(E::ToolbarButton, P::Mark, arrowStates), menuDown,
                               vertical);
        DrawButtonLabel(*this, button, face, faceStates, painter, widget);
        return;
    }

    const TNoltStates states = common | NoltStatesIf(sunken, nsPressed);
    NoltPaintButton(painter, button.rect, E::ToolbarButton, states, 2, 2);
    QRect labelRect = button.rect;
    if (button.features & QStyleOptionToolButton::HasMenu) {
        // A drop-down button: the arrow at the right end, beside the caption.
        const QRect arrow = KitRect(KitRight(button.rect) - kToolbarArrow, button.rect.y(), KitRight(button.rect) - 1,
                                    KitBottom(button.rect));
        NoltPaintDropDownArrow(painter, arrow, NoltGrayColor(E::ToolbarButton, P::Mark, states), sunken, vertical);
        labelRect.setRight(arrow.x() + 1);
    }
    DrawButtonLabel(*this, button, labelRect, states, painter, widget);
}

void NoltGrayStyle::DrawDockTitleButton(const QStyleOptionToolButton &button, QPainter &painter,
                                        const QWidget *widget) const
{
    // The face comes from PE_PanelButtonTool; the glyph follows the theme's colours instead of
    // the icon the dock widget keeps.
    const TNoltStates states = NoltStatesOf(button);
    const int shift = states & nsPressed ? 1 : 0;
    const QRect r = button.rect.translated(shift, shift);
    const TColor mark = NoltGrayColor(E::CloseButton, P::Mark, states);
    if (widget->objectName() == QLatin1String("qt_dockwidget_closebutton"))
        NoltDrawCloseCross(painter, r, mark);
    else
        NoltDrawRestoreGlyph(painter, r, mark);
}

void NoltGrayStyle::DrawComboBox(const QStyleOptionComboBox &combo, QPainter &painter) const
{
    TNoltStates states = NoltStatesOf(combo) & ~nsPressed;
    // State_On: the list is open.
    if ((combo.state & State_On) || ((combo.state & State_Sunken) && (combo.activeSubControls & SC_ComboBoxArrow)))
        states |= nsPressed;
    NoltPaintEditFrame(painter, combo.rect, states);
    NoltPaintEditButton(painter, EditButtonRect(combo.rect), states);
}

void NoltGrayStyle::DrawSpinBox(const QStyleOptionSpinBox &spin, QPainter &painter) const
{
    const TNoltStates states = NoltStatesOf(spin) & (nsDisabled | nsHot);
    if (spin.frame)
        NoltPaintEditFrame(painter, spin.rect, states);
    else
        NoltFill(painter, spin.rect, NoltGrayFill(E::EditItem, P::Face, states));
    if (spin.buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    const bool sunken = spin.state & State_Sunken;
    NoltPaintSpinButtons(painter, EditButtonRect(spin.rect), states, sunken && spin.activeSubControls == SC_SpinBoxUp,
                         sunken && spin.activeSubControls == SC_SpinBoxDown);
}

void NoltGrayStyle::DrawDockTitle(const QStyleOptionDockWidget &dock, QPainter &painter, const QWidget *widget) const
{
    NoltPaintDockCaption(painter, dock.rect);
    const QRect textRect = proxy()->subElementRect(SE_DockWidgetTitleBarText, &dock, widget).adjusted(2, 0, 0, 0);
    painter.save();
    painter.setPen(ToQColor(NoltGrayColor(E::DockPanel, P::Text, NoltStatesOf(dock))));
    const QString text =
        painter.fontMetrics().elidedText(dock.title, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, text);
    painter.restore();
}

} // namespace kit
