/*
 * Turns area styles and kit palette colours into what the item list, the details pane and text
 * controls show. CellLookFor reduces a view's style option to two flags and leaves the choice of
 * colours to CellLook. DrawCellText passes its text through SingleLineText, which builds on
 * WrapLineText. Nothing is remembered between calls; the setters write straight into the widget
 * they are given.
 */
#include "app/ui/item_list_cell.h"

#include "app/ui/area_preview.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QWidget>

namespace bv {

using platform::ToQColor;

TCellLook CellLook(const TAreaStyle &style, bool selected, bool viewFocused)
{
    if (!selected)
        return {ToQColor(style.Background), ToQColor(style.FontColor)};
    if (viewFocused)
        return {ToQColor(kit::KitColor(kit::kcHighlight)), ToQColor(kit::KitColor(kit::kcHighlightText))};
    return {ToQColor(kit::KitColor(kit::kcBtnFace)), ToQColor(kit::KitColor(kit::kcWindowText))};
}

TCellLook CellLookFor(const TAreaStyle &style, const QStyleOptionViewItem &option)
{
    // An option without a widget counts as unfocused, so a selected cell then gets the face
    // colour.
    const bool focused = option.widget && option.widget->hasFocus();
    return CellLook(style, option.state.testFlag(QStyle::State_Selected), focused);
}

QString WrapLineText(const QString &text)
{
    QString lines = text;
    // CR LF must go first: with lone CRs replaced before it, one CR LF would become two line
    // feeds, and two spaces in SingleLineText.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

QString SingleLineText(const QString &text)
{
    return WrapLineText(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void DrawCellText(QPainter &painter, const QRect &rect, const QString &text, Qt::TextElideMode elide)
{
    const QRect room = rect.adjusted(CellTextIndent, 2, 0, 0);
    const QString line = SingleLineText(text);
    painter.save();
    // Intersecting keeps a clip already set on the painter. A rect 100 pixels wide leaves 98 for
    // the text.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(line, elide, room.width()));
    painter.restore();
}

void SetUpRowList(QTreeView *view)
{
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setIndentation(0);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void SetBaseColor(QWidget *widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    widget->setPalette(palette);
}

void ApplyAreaStyle(QWidget *widget, const TAreaStyle &style)
{
    // This must precede the palette copy below, which would otherwise put the old background back.
    SetBaseColor(widget, style.Background);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, ToQColor(style.FontColor));
    widget->setPalette(palette);
    widget->setFont(AreaStyleFont(style));
}

} // namespace bv
