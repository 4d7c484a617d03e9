/*
 * Paints chosen stock controls from the kit palette and hands the rest to the base style. Each
 * drawing override returns after painting a match; otherwise it falls through to QProxyStyle.
 * Button faces, check boxes and radio buttons depend on KitPaintsControls, headers and group boxes
 * on the palette alone, and the client edge on neither. A push button takes two steps:
 * CE_PushButton adjusts the focus and calls the base, and CE_PushButtonBevel paints the face when
 * the base asks for it through the proxy.
 */
#include "kit/kit_style.h"

#include "kit/kit_control_paint.h"
#include "kit/kit_palette.h"
#include "kit/kit_theme_type.h"
#include "kit/noltgray_paint.h"
#include "kit/noltgray_style.h"
#include "platform/sys_color.h"

#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTableView>
#include <QTreeView>

namespace kit {

using bv::platform::FromQColor;

namespace {

// pixelMetric reports this as the frame width, so that the contents of a tree or table leave room
// for the edge painted under PE_Frame.
constexpr int kClientEdgeWidth = 2;

// Buttons, check boxes and radio buttons on forms; those inside bars belong to the toolbar theme.
bool PaintsFormControl(const QWidget *widget)
{
    return !NoltIsBarItem(widget) && KitPaintsControls();
}

// A framed push button on a form, in either look.
bool IsFormButton(const QStyleOptionButton &button, const QWidget *widget)
{
    // The cast also fails for a null widget, so a button drawn without one is left to the base
    // style.
    return qobject_cast<const QPushButton *>(widget) && !(button.features & QStyleOptionButton::Flat) &&
           !NoltIsBarItem(widget);
}

// A form button whose face the kit paints.
bool IsKitButton(const QStyleOptionButton &button, const QWidget *widget)
{
    return IsFormButton(button, widget) && KitPaintsControls();
}

// A header whose sections cannot be clicked never looks hot; if the widget is no header, the
// mouse-over state alone decides.
bool HotSection(const QStyleOption &option, const QWidget *widget)
{
    const auto *header = qobject_cast<const QHeaderView *>(widget);
    return (option.state & QStyle::State_MouseOver) && (!header || header->sectionsClickable());
}

} // namespace

bool KitHasClientEdge(const QWidget *widget)
{
    // Classes derived from the tree and table views match too. Any frame shape but StyledPanel,
    // such as NoFrame, stays with the base style.
    const auto *frame = qobject_cast<const QFrame *>(widget);
    return frame && (qobject_cast<const QTreeView *>(widget) || qobject_cast<const QTableView *>(widget)) &&
           frame->frameShape() == QFrame::StyledPanel;
}

KitStyle::KitStyle(QStyle *base) : QProxyStyle(base) {}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox:
        if (PaintsFormControl(widget)) {
            NoltPaintCheckBox(*painter, option->rect, NoltStatesOf(*option));
            return;
        }
        break;
    case PE_IndicatorRadioButton:
        if (PaintsFormControl(widget)) {
            NoltPaintRadioButton(*painter, option->rect, NoltStatesOf(*option));
            return;
        }
        break;
    case PE_Frame:
        if (KitHasClientEdge(widget)) {
            KitPaintClientEdge(*painter, option->rect);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void KitStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    switch (element) {
    case CE_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            button && IsFormButton(*button, widget)) {
            // The base style frames a focused button as it frames the default one, so that nobody
            // could tell which one Enter presses: the face shows the default, a dotted rectangle
            // inside it the focus.
            QStyleOptionButton face = *button;
            // Only the copy loses the focus flag; the original option still has it for the test
            // after the base call.
            face.state &= ~State_HasFocus;
            // Calls the base class directly, as going through this override again with the same
            // element would never end.
            QProxyStyle::drawControl(element, &face, painter, widget);
            // Comes after the face, which would otherwise cover the dotted rectangle.
            if (option->state & State_HasFocus)
                KitPaintFocusRect(*painter, KitButtonFocusRect(option->rect),
                                  FromQColor(option->palette.color(QPalette::ButtonText)));
            return;
        }
        break;
    case CE_PushButtonBevel:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            button && IsKitButton(*button, widget)) {
            // A checked toggle button carries State_On and is painted like one held down.
            const bool pressed = option->state & (State_Sunken | State_On);
            KitPaintButtonFace(*painter, option->rect, option->state & State_MouseOver, pressed, false);
            // A disabled default button gets no default frame.
            if ((button->features & QStyleOptionButton::DefaultButton) && (option->state & State_Enabled))
                KitPaintDefaultButtonFrame(*painter, option->rect);
            if (button->features & QStyleOptionButton::HasMenu) {
                const int size = pixelMetric(PM_MenuButtonIndicator, option, widget);
                QStyleOption arrow = *option;
                // QRect::right() is the last column inside the rectangle. For a button at (0, 0)
                // of 75 by 23 and a size of 12, x is 74 - 12 - 2 = 60 and y is 11 - 6 = 5, so the
                // arrow box ends at column 71 and leaves three columns free on its right.
                arrow.rect = QRect(option->rect.right() - size - 2, option->rect.center().y() - size / 2, size, size);
                // Asking the proxy lets a style stacked on top of this one draw the arrow.
                proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
            }
            return;
        }
        break;
    case CE_HeaderSection:
        // Tests the palette and not the theme, so headers follow the palette under any toolbar
        // theme.
        if (!KitIsWindowsStyle()) {
            KitPaintHeaderSection(*painter, option->rect, option->state & State_Sunken, HotSection(*option, widget));
            return;
        }
        break;
    case CE_HeaderEmptyArea:
        if (!KitIsWindowsStyle()) {
            KitPaintHeaderBackground(*painter, option->rect);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                  const QWidget *widget) const
{
    if (control == CC_GroupBox && !KitIsWindowsStyle()) {
        const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
        // Checkable and flat boxes go to the base style, because KitPaintGroupBox is given only a
        // title, a font and a direction. An option of another type gives a null box and goes there
        // as well.
        const bool plain =
            box && !(box->subControls & SC_GroupBoxCheckBox) && !(box->features & QStyleOptionFrame::Flat);
        if (plain) {
            KitPaintGroupBox(*painter, option->rect, box->text, widget ? widget->font() : painter->font(),
                             option->direction == Qt::RightToLeft);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // The width must follow the same test as the painting under PE_Frame; a query without a widget
    // gets the base value.
    if (metric == PM_DefaultFrameWidth && KitHasClientEdge(widget))
        return kClientEdgeWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void KitStyle::polish(QWidget *widget)
{
    // The base goes first, so the hover attribute set afterwards stands whatever the base did with
    // it.
    QProxyStyle::polish(widget);
    // Hot faces and hot column headers need hover events.
    if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QHeaderView *>(widget))
        widget->setAttribute(Qt::WA_Hover);
}

} // namespace kit
