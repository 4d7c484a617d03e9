/*
 * Paints and measures the cells of the details pane in two styles chosen by column. SetStyles
 * keeps each style together with the font made from it, so the two must be replaced together.
 * paint and sizeHint share WrapRect, WrapFlags and WrapLineText so that lines break at the same
 * places in both; a change in one has to be matched in the other.
 */
#include "app/ui/details_delegate.h"

#include "app/ui/area_preview.h"
#include "app/ui/details_model.h"
#include "app/ui/item_list_cell.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTreeView>

#include <algorithm>

namespace bv {

namespace {

constexpr int WrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

TDetailsDelegate::TDetailsDelegate(QTreeView *view) : QStyledItemDelegate(view), FView(view)
{
    // Gives the delegate usable fonts and colours before a caller sets any.
    SetStyles(DefaultLabelsStyle(), DefaultListStyle());
}

void TDetailsDelegate::SetStyles(const TAreaStyle &labels, const TAreaStyle &data)
{
    FLabels = labels;
    FData = data;
    FLabelsFont = AreaStyleFont(labels);
    FDataFont = AreaStyleFont(data);
}

QRect TDetailsDelegate::TextRect(const QRect &cell)
{
    // A cell 100 wide at x 0 has right() 99, so its text goes from x 4 to x 94.
    return cell.adjusted(TextMargin, 0, -TextMargin - 1, -1);
}

QRect TDetailsDelegate::WrapRect(const QRect &cell)
{
    const QRect content = TextRect(cell);
    // A 200 by 40 cell at the origin has its text rectangle from (4, 0) to (194, 38) and its wrap
    // rectangle from (6, 2) to (162, 36).
    return QRect(QPoint(content.left() + 2, content.top() + 2),
                 QPoint(content.right() - WrapRightGap, content.bottom() - 2));
}

void TDetailsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool label = index.column() == 0;
    const TCellLook look = CellLookFor(label ? FLabels : FData, option);
    painter->save();
    painter->fillRect(option.rect, look.Background);
    painter->setFont(label ? FLabelsFont : FDataFont);
    painter->setPen(look.Text);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect rect = TextRect(option.rect);
    if (label) {
        const int width = painter->fontMetrics().horizontalAdvance(text);
        // A label wider than its cell starts left of it, so the clip cuts off the beginning and
        // keeps the end.
        painter->setClipRect(rect, Qt::IntersectClip);
        // right() is one less than the real edge, hence the + 1. With right() at 94 and a label 30
        // wide, drawing starts at 63 and ends 2 short of the edge at 95.
        painter->drawText(QPoint(rect.right() + 1 - width - 2, rect.top() + 2 + painter->fontMetrics().ascent()), text);
    } else if (index.data(TDetailsModel::WrapRole).toBool()) {
        // TextDontClip keeps the last line whole: a text 30 high gets a row of 34, whose wrap
        // rectangle is only 29 high.
        painter->drawText(WrapRect(option.rect), WrapFlags | Qt::TextDontClip, WrapLineText(text));
    } else {
        DrawCellText(*painter, rect, text);
    }
    painter->restore();
}

QSize TDetailsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Both cells of a wrap row ask for the height its value needs.
    const QModelIndex value = index.siblingAtColumn(1);
    const int width = QStyledItemDelegate::sizeHint(option, index).width();
    if (!value.data(TDetailsModel::WrapRole).toBool())
        return {width, RowHeight};
    // The wrap rectangle of a cell as wide as the value column, measured without a height limit.
    const QRect wrap = WrapRect(QRect(0, 0, FView->columnWidth(1), 1 << 20));
    // WrapRect takes 43 from the column's width, so a column of 43 or less would leave no positive
    // width to wrap in; 1 is used then.
    const QRect measured = QFontMetrics(FDataFont).boundingRect(QRect(0, 0, std::max(1, wrap.width()), wrap.height()),
                                                                WrapFlags, WrapLineText(value.data().toString()));
    // A text 30 high makes the row 34; one 12 high would make it 16 and is raised to 18.
    return {width, std::max(MinWrapRowHeight, measured.height() + 4)};
}

} // namespace bv
