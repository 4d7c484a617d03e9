/*
 * Draws and measures menus, toolbars and their items, dock widgets and status bars in the theme's
 * look, as a proxy over another Qt style. The overrides test the element and usually the widget: a
 * case handled here returns at once, and one that breaks out of its switch goes on to QProxyStyle.
 * Option flags become the theme's state bits through NoltStatesOf, and the kit's paint functions
 * do the drawing. Painting, sizes and sub-rectangles share constants and widget tests, so a change
 * to one needs its counterparts changed too. polish and unpolish attach and remove the event
 * filter and the floating caption that the drawing relies on.
 */
#include "kit/noltgray_style.h"

#include "kit/kit_draw.h"
#include "kit/noltgray_floating_caption.h"
#include "kit/noltgray_paint.h"
#include "platform/sys_color.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QStyleOption>
#include <QToolBar>

namespace kit {

using E = TNoltElement;
using P = TNoltPart;

namespace {

// The dock widget's own float and close buttons.
bool IsDockTitleButton(const QWidget *widget)
{
    // The button's class is private to Qt and has no public header to cast to, so it is recognised
    // by its meta-object name. The parent test comes first and also rejects null.
    return widget && qobject_cast<const QDockWidget *>(widget->parentWidget()) &&
           widget->inherits("QDockWidgetTitleButton");
}

bool IsFloatingToolbar(const QWidget *widget)
{
    // The cast gives null for a null widget or another class, so isWindow is asked only of a real
    // toolbar. A docked toolbar is a child of its main window and fails the second test.
    return qobject_cast<const QToolBar *>(widget) && widget->isWindow();
}

// Commands, submenus and separators; tear-off handles and scrollers keep the base style.
bool IsPlainMenuItem(const QStyleOptionMenuItem &item)
{
    switch (item.menuItemType) {
    case QStyleOptionMenuItem::Normal:
    case QStyleOptionMenuItem::DefaultItem:
    case QStyleOptionMenuItem::SubMenu:
    case QStyleOptionMenuItem::Separator:
        return true;
    default:
        return false;
    }
}

const QStatusBar *StatusBarOf(const QWidget *widget)
{
    // Looks at the direct parent only; a widget nested deeper in the bar gives null.
    return widget ? qobject_cast<const QStatusBar *>(widget->parentWidget()) : nullptr;
}

// A toolbar shows each separator through a widget of its own, which does not follow its action's
// enabled state as buttons do. Giving the widget the action's state lets the separator's style
// option say whether its item is enabled.
void FollowToolbarSeparatorStates(const QToolBar &toolbar)
{
    // Safe to repeat at any time, since it copies the current state afresh. widgetForAction can
    // give null for an action that has no widget yet; such a separator is picked up on a later
    // call.
    for (QAction *action : toolbar.actions())
        if (action->isSeparator())
            if (QWidget *separator = toolbar.widgetForAction(action))
                separator->setEnabled(action->isEnabled());
}

} // namespace

// Builds the state bits one by one, so they combine: an enabled, hovered option that is also on
// gives nsHot | nsChecked. Disabled is the one bit derived from a flag that is absent, so an
// option with an empty state counts as disabled.
TNoltStates NoltStatesOf(const QStyleOption &option)
{
    TNoltStates states = 0;
    if (!(option.state & QStyle::State_Enabled))
        states |= nsDisabled;
    // Menus mark their current item as selected rather than hovered, so both flags lead to the
    // same hot look.
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
        states |= nsHot;
    if (option.state & QStyle::State_Sunken)
        states |= nsPressed;
    if (option.state & QStyle::State_On)
        states |= nsChecked;
    if (option.state & QStyle::State_NoChange)
        states |= nsMixed;
    return states;
}

// True only for a direct child of a toolbar. The line edit inside a toolbar's spin box has the
// spin box as parent and fails, so it gets no second edit border within the one drawn for the
// whole item.
bool NoltIsToolbarItem(const QWidget *widget)
{
    return widget && qobject_cast<const QToolBar *>(widget->parentWidget());
}

// Wider than NoltIsToolbarItem: it walks up the ancestors, so a check box inside a container
// placed on a toolbar or status bar also counts. The widget itself is not tested, and null gives
// false.
bool NoltIsBarItem(const QWidget *widget)
{
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        // The bar test has to come before the window test: a floating toolbar is itself a window,
        // and its items would be lost the other way round.
        if (qobject_cast<const QToolBar *>(w) || qobject_cast<const QStatusBar *>(w))
            return true;
        // Stops at the window's edge, so the contents of a popup or dialog opened from a bar do
        // not count as bar items.
        if (w->isWindow())
            break;
    }
    return false;
}

// The proxy takes ownership of base.
NoltGrayStyle::NoltGrayStyle(QStyle *base) : QProxyStyle(base) {}

// The full-height strip at the item's right end, kEditButton + kEditFrame wide, so it includes the
// right border. subControlRect derives both the combo box's arrow and the spin box's buttons from
// it.
QRect NoltGrayStyle::EditButtonRect(const QRect &item)
{
    return KitRect(KitRight(item) - kEditButton - kEditFrame, item.y(), KitRight(item), KitBottom(item));
}

// The option must not be null, as its rectangle is read before the element is known.
void NoltGrayStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const QRect &r = option->rect;
    switch (element) {
    case PE_PanelMenu:
        if (qobject_cast<const QMenu *>(widget)) {
            NoltFill(*painter, r, NoltGrayFill(E::MenuFrame, P::Face, 0));
            return;
        }
        break;
    case PE_FrameMenu:
        // Qt draws a floating toolbar's frame with the menu frame primitive, so the toolbar has to
        // be told apart from a real popup menu here.
        if (IsFloatingToolbar(widget)) {
            NoltPaintFloatingFrame(*painter, r);
            return;
        }
        if (qobject_cast<const QMenu *>(widget)) {
            NoltPaintPopupFrame(*painter, r, kPopupBorder);
            return;
        }
        break;
    case PE_FrameDockWidget:
        NoltPaintFloatingFrame(*painter, r);
        return;
    case PE_PanelMenuBar:
        // Nothing is painted for the panel: its width is 0 in pixelMetric, and the gradient comes
        // from CE_MenuBarEmptyArea.
        if (qobject_cast<const QMenuBar *>(widget))
            return;
        break;
    case PE_IndicatorToolBarHandle:
        // r is not used for the caption: it is the handle from subElementRect, which ends where
        // the close button starts, whereas the band must be painted over its full width.
        if (IsFloatingToolbar(widget)) {
            // A floating toolbar is dragged by its caption band instead of the grip.
            NoltPaintFloatingCaption(*painter, NoltFloatingCaption::BandRect(widget), widget->windowTitle(),
                                     NoltFloatingCaption::Of(widget) != nullptr);
            return;
        }
        NoltPaintToolbarGrip(*painter, r, option->state & State_Horizontal, true);
        return;
    case PE_IndicatorToolBarSeparator:
        // The separator of a disabled item leaves only the toolbar's background.
        if (option->state & State_Enabled)
            NoltPaintToolbarSeparator(*painter, r, option->state & State_Horizontal);
        return;
    case PE_PanelButtonTool:
        if (IsDockTitleButton(widget)) {
            NoltPaintButton(*painter, r, E::CloseButton, NoltStatesOf(*option), 1, 1);
            return;
        }
        if (NoltIsToolbarItem(widget)) {
            NoltPaintButton(*painter, r, E::ToolbarButton, NoltStatesOf(*option), 2, 2);
            return;
        }
        break;
    case PE_PanelLineEdit:
        if (NoltIsToolbarItem(widget) && qobject_cast<const QLineEdit *>(widget)) {
            // An edit without a frame has a line width of 0 and gets only its face. An option of
            // another type is treated the same way.
            const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            if (frame && frame->lineWidth > 0)
                NoltPaintEditFrame(*painter, r, NoltStatesOf(*option));
            else
                NoltFill(*painter, r, NoltGrayFill(E::EditItem, P::Face, NoltStatesOf(*option)));
            return;
        }
        break;
    case PE_IndicatorCheckBox:
        if (NoltIsBarItem(widget)) {
            NoltPaintCheckBox(*painter, r, NoltStatesOf(*option));
            return;
        }
        break;
    case PE_IndicatorRadioButton:
        if (NoltIsBarItem(widget)) {
            NoltPaintRadioButton(*painter, r, NoltStatesOf(*option));
            return;
        }
        break;
    case PE_PanelStatusBar:
        NoltPaintStatusBar(*painter, r);
        return;
    case PE_FrameStatusBarItem: {
        // The option's rectangle reaches two pixels beyond the panel on each side: the separator
        // sits in the middle of the gap to the next panel, from the bar's top to its bottom.
        const QStatusBar *bar = StatusBarOf(widget);
        // QStatusBar paints these frames itself, so its own rectangle is in the painter's
        // coordinates. Without a bar the separator spans just the option's height.
        const QRect span = bar ? bar->rect() : r;
        NoltPaintStatusSeparator(*painter, KitRight(r), span.y(), KitBottom(span));
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Cases that return replace the base drawing altogether; CE_ComboBoxLabel deliberately does not,
// and only prepares the painter for it.
void NoltGrayStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    switch (element) {
    case CE_MenuBarEmptyArea:
        // The bar's gradient runs over its whole height, whatever part is being painted.
        NoltFill(*painter, widget ? widget->rect() : option->rect, NoltGrayFill(E::MenuBar, P::Face, 0));
        return;
    case CE_MenuBarItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            DrawMenuBarItem(*item, *painter, widget);
            return;
        }
        break;
    case CE_MenuItem:
        // sizeFromContents uses the same three conditions for CT_MenuItem. They must stay alike,
        // or an item would be measured by one style and painted by the other.
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item && qobject_cast<const QMenu *>(widget) && IsPlainMenuItem(*item)) {
            DrawMenuItem(*item, *painter, widget);
            return;
        }
        break;
    case CE_MenuEmptyArea:
        // Leaves the space around the items as the menu's panel and frame painted it.
        if (qobject_cast<const QMenu *>(widget))
            return;
        break;
    case CE_MenuScroller:
        if (qobject_cast<const QMenu *>(widget)) {
            // The option's down-arrow flag tells the bottom scroller from the top one; neither is
            // drawn hot.
            NoltPaintScrollButton(*painter, option->rect, false, option->state & State_DownArrow ? kadDown : kadUp);
            return;
        }
        break;
    case CE_ToolBar:
        // A floating toolbar goes without the raised edge, because PE_FrameMenu draws its frame
        // afterwards.
        NoltPaintToolbarBackground(*painter, option->rect, !IsFloatingToolbar(widget));
        return;
    case CE_DockWidgetTitle:
        // Vertical title bars are left to the base style.
        if (const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(option);
            dock && !dock->verticalTitleBar) {
            DrawDockTitle(*dock, *painter, widget);
            return;
        }
        break;
    case CE_SizeGrip:
        if (StatusBarOf(widget)) {
            NoltPaintStatusGrip(*painter, option->rect);
            return;
        }
        break;
    case CE_ComboBoxLabel:
        if (NoltIsToolbarItem(widget)) {
            // Sets only the pen and then breaks, so that the base style draws the label's text in
            // the theme's colour for the item's state.
            painter->setPen(bv::platform::ToQColor(NoltGrayColor(E::EditItem, P::Text, NoltStatesOf(*option))));
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Takes over a control only when both the option's type and the widget's place fit; a tool button,
// combo box or spin box anywhere else is drawn by the base style.
void NoltGrayStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                       const QWidget *widget) const
{
    switch (control) {
    case CC_ToolButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            if (IsDockTitleButton(widget)) {
                DrawDockTitleButton(*button, *painter, widget);
                return;
            }
            if (NoltIsToolbarItem(widget)) {
                DrawToolButton(*button, *painter, widget);
                return;
            }
        }
        break;
    case CC_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            combo && NoltIsToolbarItem(widget)) {
            DrawComboBox(*combo, *painter);
            return;
        }
        break;
    case CC_SpinBox:
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
            spin && NoltIsToolbarItem(widget)) {
            DrawSpinBox(*spin, *painter);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// These rectangles decide where clicks land as well as where the parts appear, so they must agree
// with what DrawComboBox and DrawSpinBox paint.
QRect NoltGrayStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                    const QWidget *widget) const
{
    if ((control == CC_ComboBox || control == CC_SpinBox) && NoltIsToolbarItem(widget)) {
        // An edit item: the edit border, the field inside it and a button at the right end.
        const QRect &r = option->rect;
        const int left = r.x(), top = r.y(), right = KitRight(r), bottom = KitBottom(r);
        const int buttonLeft = EditButtonRect(r).x();
        if (control == CC_ComboBox) {
            if (sub == SC_ComboBoxArrow)
                return EditButtonRect(r);
            // The field ends one pixel past the button's left edge, so the two share a column.
            if (sub == SC_ComboBoxEditField)
                return KitRect(left + kEditFrame, top + kEditFrame, buttonLeft + 1, bottom - kEditFrame);
            // The remaining parts, such as the frame, take the whole item.
            return r;
        }
        // The spin buttons lie inside the border: one pixel to the right, then inset two.
        const int l = buttonLeft + 1 + kEditFrame, t = top + kEditFrame, b = bottom - kEditFrame;
        switch (sub) {
        // The two halves round in opposite directions to stay equally high. With t = 2 and b = 21
        // the upper button covers rows 2 to 11 and the lower one rows 11 to 20, sharing row 11;
        // with b = 20 they meet at row 11 without overlap.
        case SC_SpinBoxUp:
            return KitRect(l, t, right - kEditFrame, (t + b + 1) / 2);
        case SC_SpinBoxDown:
            return KitRect(l, (t + b) / 2, right - kEditFrame, b);
        case SC_SpinBoxEditField:
            // Ends at l - 1, which leaves one free column between the field and the buttons.
            return KitRect(left + kEditFrame, t, l - 1, b);
        default:
            return r;
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QRect NoltGrayStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if (element == SE_ToolBarHandle && IsFloatingToolbar(widget)) {
        // The caption band, less the close button, is the floating toolbar's handle.
        const QRect band = NoltFloatingCaption::BandRect(widget);
        // The offset is negative and moves the right edge back to the close button: with the band
        // ending at 100 and the button starting at 86 it is -14. This keeps a press on the button
        // from starting a drag.
        if (NoltFloatingCaption::Of(widget))
            return band.adjusted(0, 0, NoltCaptionCloseRect(band).x() - KitRight(band), 0);
        return band;
    }
    if (element == SE_ToolBarHandle) {
        // The handle lies inside the toolbar's one-pixel border, as long as the toolbar is movable.
        const auto *toolbar = qstyleoption_cast<const QStyleOptionToolBar *>(option);
        // An empty rectangle tells the toolbar that there is no handle, so no grip is painted
        // either.
        if (!toolbar || !(toolbar->features & QStyleOptionToolBar::Movable))
            return {};
        const QRect inner = option->rect.adjusted(1, 1, -1, -1);
        // In a right-to-left layout visualRect mirrors the handle, placing it one pixel from the
        // right edge instead of the left. A vertical toolbar has its handle at the top and needs
        // no mirroring.
        if (option->state & State_Horizontal)
            return visualRect(option->direction, option->rect,
                              QRect(inner.x(), inner.y(), kToolbarHandle, inner.height()));
        return QRect(inner.x(), inner.y(), inner.width(), kToolbarHandle);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

// Adds the theme's padding to the size of the bare contents, under the same widget tests as the
// drawing code.
QSize NoltGrayStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                                      const QWidget *widget) const
{
    switch (type) {
    case CT_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item && qobject_cast<const QMenu *>(widget) && IsPlainMenuItem(*item))
            return MenuItemSize(*item, contents);
        break;
    case CT_MenuBarItem:
        return {contents.width() + 2 * kMenuBarPadding, contents.height() + kMenuItemPadding};
    case CT_ToolButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
            button && NoltIsToolbarItem(widget)) {
            // Room for the caption and image, two pixels of face on each side, and the arrow of
            // a drop-down button (a split button's arrow part is already counted).
            QSize size(contents.width() + 8, contents.height() + 6);
            // For a 16 x 16 image the size so far is 24 x 22; a plain drop-down button then
            // becomes 22 + kToolbarArrow wide. For a split button, QToolButton has already added
            // PM_MenuButtonIndicator, which pixelMetric sets to kToolbarArrow, so adding it here
            // would count it twice.
            if ((button->features & QStyleOptionToolButton::HasMenu) &&
                !(button->features & QStyleOptionToolButton::MenuButtonPopup))
                size.rwidth() += kToolbarArrow - 2;
            return size;
        }
        break;
    case CT_ComboBox:
        if (NoltIsToolbarItem(widget))
            return {contents.width() + 2 * kEditFrame + kEditButton + 4, contents.height() + 2 * kEditFrame + 2};
        break;
    case CT_SpinBox:
        if (NoltIsToolbarItem(widget))
            return {contents.width() + 2 * kEditFrame + kEditButton + 2, contents.height() + 2 * kEditFrame};
        break;
    case CT_SizeGrip:
        // 14 pixels is a minimum in each direction: contents of 10 x 20 become 14 x 20.
        if (StatusBarOf(widget))
            return contents.expandedTo(QSize(14, 14));
        break;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

// Metrics answered without looking at the widget hold for the whole application; those with a
// toolbar or bar test leave other widgets at the base style's values.
int NoltGrayStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    // Must equal the border width passed to NoltPaintPopupFrame, or the items would overlap the
    // border or leave a gap.
    case PM_MenuPanelWidth:
        return kPopupBorder;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarPanelWidth:
    case PM_MenuBarItemSpacing:
    case PM_ToolBarItemSpacing:
        return 0;
    case PM_MenuBarHMargin:
        return 2;
    case PM_MenuBarVMargin:
    case PM_ToolBarItemMargin:
        return 1;
    case PM_ToolBarFrameWidth:
    case PM_DockWidgetTitleMargin:
        return 2;
    case PM_ToolBarHandleExtent:
        // A floating toolbar's handle is its caption band, above the items.
        return IsFloatingToolbar(widget) ? 0 : kToolbarHandle;
    case PM_ToolBarSeparatorExtent:
        return 6;
    case PM_ToolBarExtensionExtent:
        return kToolbarArrow;
    case PM_ToolBarIconSize:
        return 16;
    case PM_MenuButtonIndicator:
        if (NoltIsToolbarItem(widget))
            return kToolbarArrow;
        break;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        if (NoltIsToolbarItem(widget))
            return 1;
        break;
    // A framed QLineEdit puts this value into its option's lineWidth, which PE_PanelLineEdit tests
    // to choose between border and plain face.
    case PM_DefaultFrameWidth:
        if (NoltIsToolbarItem(widget) && qobject_cast<const QLineEdit *>(widget))
            return kEditFrame;
        break;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        if (NoltIsBarItem(widget))
            return kIndicator;
        break;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// The hints listed here are fixed for every widget; returnData is left untouched for them.
int NoltGrayStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    switch (hint) {
    // Lets a disabled menu item become the current one, so drawing code must expect nsDisabled and
    // nsHot together.
    case SH_Menu_AllowActiveAndDisabled:
    case SH_Menu_Scrollable: // menus too long for the screen get scroll buttons
    case SH_MenuBar_MouseTracking:
    case SH_Menu_MouseTracking:
    case SH_ToolBar_Movable:
    case SH_DockWidget_ButtonsHaveFrame:
        return 1;
    case SH_DrawMenuBarSeparator:
    case SH_MainWindow_SpaceBelowMenuBar:
    case SH_Menu_FlashTriggeredItem:
        return 0;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Makes a disabled icon by fading the original instead of recolouring it, so its colours and its
// own transparency are kept.
QPixmap NoltGrayStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const
{
    // Other modes, and a null pixmap that cannot be painted on, go to the base style.
    if (mode != QIcon::Disabled || pixmap.isNull())
        return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
    QPixmap faded(pixmap.size());
    // Without the same ratio a high-resolution image would be drawn at the wrong scale: a 32-pixel
    // pixmap of ratio 2 would fill only 16 pixels of the copy.
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    // A new pixmap's contents are undefined, so it must be cleared before a translucent image is
    // blended onto it.
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(DisabledImageAlpha / 255.0);
    painter.drawPixmap(0, 0, pixmap);
    return faded;
}

// Can run more than once for a widget, for instance after a style change. Repeating it does no
// harm: Qt keeps a given event filter only once per object, and the caption is made only when
// missing.
void NoltGrayStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Hot states need hover events.
    if (qobject_cast<QMenuBar *>(widget) || qobject_cast<QToolBar *>(widget) || NoltIsBarItem(widget) ||
        IsDockTitleButton(widget))
        widget->setAttribute(Qt::WA_Hover, true);
    // The menu bar's titles turn grey while its window is inactive; the widget itself repaints
    // on activation only when its palette differs between the two, which the kit's does not.
    // Toolbars are watched so that their separators take their actions' enabled states.
    if (qobject_cast<QMenuBar *>(widget) || qobject_cast<QToolBar *>(widget))
        widget->installEventFilter(this);
    // The new object is not stored here; the other methods find it again through
    // NoltFloatingCaption::Of.
    if (auto *toolbar = qobject_cast<QToolBar *>(widget); toolbar && !NoltFloatingCaption::Of(toolbar))
        new NoltFloatingCaption(toolbar);
}

// Undoes what polish added, so that another style finds the widget without this one's filter and
// caption. The hover attribute stays set.
void NoltGrayStyle::unpolish(QWidget *widget)
{
    if (qobject_cast<QMenuBar *>(widget) || qobject_cast<QToolBar *>(widget))
        widget->removeEventFilter(this);
    if (NoltFloatingCaption *caption = NoltFloatingCaption::Of(widget)) {
        // The caption is detached while it is still whole, and only then deleted.
        caption->Detach();
        delete caption;
    }
    QProxyStyle::unpolish(widget);
}

// Reacts to events of the menu bars and toolbars registered in polish. It only observes them: the
// result comes from the base class, so the widget still receives its event.
bool NoltGrayStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        if (auto *bar = qobject_cast<QMenuBar *>(watched))
            bar->update();
    // A separator's widget is made when the toolbar takes its action in, and the toolbar asks for
    // a new layout after that; a changed action is told to the toolbar directly.
    switch (event->type()) {
    // Show covers a toolbar whose actions changed state before it became visible.
    case QEvent::ActionChanged:
    case QEvent::LayoutRequest:
    case QEvent::Show:
        if (const auto *toolbar = qobject_cast<const QToolBar *>(watched))
            FollowToolbarSeparatorStates(*toolbar);
        break;
    default:
        break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

} // namespace kit
