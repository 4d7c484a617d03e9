// The menu bar and popup menus of the "NoltGray" theme.

#include "kit/kit_draw.h"
#include "kit/noltgray_paint.h"
#include "kit/noltgray_style.h"
#include "platform/sys_color.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

namespace kit {

using bv::platform::ToQColor;
using E = TNoltElement;
using P = TNoltPart;

namespace {

constexpr int kIconSize = 16;

int TextFlags(const QStyle &style, const QStyleOption &option, const QWidget *widget)
{
    int flags = Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::TextDontClip;
    if (!style.styleHint(QStyle::SH_UnderlineShortcut, &option, widget))
        flags |= Qt::TextHideMnemonic;
    return flags;
}

// The menu bar's window counts as active also while one of its own tool windows (a floating
// toolbar) has the focus.
bool LooksActive(const QWidget &widget)
{
    if (widget.isActiveWindow())
        return true;
    for (const QWidget *w = QApplication::activeWindow(); w && w->windowType() == Qt::Tool;) {
        const QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        if (owner == widget.window())
            return true;
        w = owner;
    }
    return false;
}

} // namespace

void NoltGrayStyle::DrawMenuBarItem(const QStyleOptionMenuItem &item, QPainter &painter, const QWidget *widget) const
{
    const QRect &r = item.rect;
    TNoltStates states = NoltStatesOf(item);
    if (widget && !LooksActive(*widget))
        states |= nsInactive;

    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    NoltFill(painter, widget ? widget->rect() : r, NoltGrayFill(E::MenuBar, P::Face, 0));
    painter.restore();
    NoltFill(painter, r, NoltGrayFill(E::MenuBarItem, P::Face, states));

    painter.save();
    painter.setFont(item.font);
    painter.setPen(ToQColor(NoltGrayColor(E::MenuBarItem, P::Text, states)));
    painter.drawText(r, Qt::AlignCenter | TextFlags(*proxy(), item, widget), item.text);
    painter.restore();
}

void NoltGrayStyle::DrawMenuItem(const QStyleOptionMenuItem &item, QPainter &painter, const QWidget *widget) const
{
    const QRect &r = item.rect;
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        // The separator of a disabled item leaves only the menu's background.
        if (item.state & State_Enabled)
            NoltPaintMenuSeparator(painter, r);
        return;
    }

    TNoltStates states = NoltStatesOf(item);
    if (item.checked)
        states |= nsChecked;
    const bool hot = states & nsHot;
    const bool enabled = !(states & nsDisabled);

    // Items with an image or a tick have an image column that is drawn as a button when the item
    // is hot or checked; the highlight of a hot item covers only the rest.
    const int column = MenuColumnWidth(item);
    const bool hasColumn = !item.icon.isNull() || item.checked;
    const QRect columnRect(r.x(), r.y(), column, r.height());
    NoltFill(painter, hasColumn ? r.adjusted(column, 0, 0, 0) : r, NoltGrayFill(E::MenuItem, P::Face, states));
    if (hasColumn && (states & (nsHot | nsChecked)))
        NoltPaintButton(painter, columnRect, E::MenuImageColumn, states, 1, 1);

    const QPoint columnCentre((columnRect.x() + KitRight(columnRect)) / 2,
                              (columnRect.y() + KitBottom(columnRect)) / 2);
    if (!item.icon.isNull()) {
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : hot ? QIcon::Active : QIcon::Normal;
        const QPixmap pixmap = item.icon.pixmap(QSize(kIconSize, kIconSize), painter.device()->devicePixelRatio(), mode,
                                                item.checked ? QIcon::On : QIcon::Off);
        const int shift = enabled && (states & (nsChecked | nsPressed)) ? 1 : 0;
        painter.drawPixmap(columnCentre.x() - kIconSize / 2 + shift, columnCentre.y() - kIconSize / 2 + shift, pixmap);
    } else if (item.checked) {
        const TColor mark = NoltGrayColor(E::MenuImageColumn, P::Mark, states);
        if (item.checkType == QStyleOptionMenuItem::Exclusive) {
            NoltDrawRadioDot(painter, columnCentre, mark);
        } else {
            NoltDrawTick(painter, columnCentre, mark);
        }
    }

    QString label = item.text;
    QString shortcut;
    if (const qsizetype tab = label.indexOf(QLatin1Char('\t')); tab >= 0) {
        shortcut = label.mid(tab + 1);
        label.truncate(tab);
    }
    const QRect textRect = KitRect(r.x() + column + kMenuTextGap, r.y(), KitRight(r) - kMenuCheckWidth, KitBottom(r));
    QFont font = item.font;
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(NoltGrayColor(E::MenuItem, P::Text, states)));
    const int flags = Qt::AlignVCenter | TextFlags(*proxy(), item, widget);
    painter.drawText(textRect, Qt::AlignLeft | flags, label);
    if (!shortcut.isEmpty())
        painter.drawText(textRect, Qt::AlignRight | flags, shortcut);
    painter.restore();

    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        NoltPaintSubmenuArrow(painter, r, kMenuCheckWidth, NoltGrayColor(E::MenuItem, P::Mark, states));
}

int NoltGrayStyle::MenuColumnWidth(const QStyleOptionMenuItem &item)
{
    // The menu reports its widest image plus four pixels; the column keeps three on each side.
    return std::max(kMenuColumn, item.maxIconWidth + 2);
}

QSize NoltGrayStyle::MenuItemSize(const QStyleOptionMenuItem &item, const QSize &contents) const
{
    if (item.menuItemType == QStyleOptionMenuItem::Separator)
        return {contents.width(), kMenuSeparator};
    const int column = MenuColumnWidth(item);
    // The menu adds the widest shortcut itself; the item keeps a gap before it.
    const int shortcutGap = item.text.contains(QLatin1Char('\t')) ? 4 * kMenuTextGap : 0;
    return {column + kMenuTextGap + contents.width() + shortcutGap + kMenuCheckWidth + 4,
            std::max(contents.height(), kIconSize) + kMenuItemPadding};
}

} // namespace kit
