#pragma once

#include "app/core/user_settings.h"

#include <QStyledItemDelegate>

namespace bv {

// Draws the cells of the item list: the list's font and colours from its area style, grid
// lines, the type picture in the Type column and one line of text per cell, ending in an ellipsis
// where the column is too narrow for it.
class TItemListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 20;

    explicit TItemListDelegate(QObject *parent = nullptr);

    const TAreaStyle &Style() const { return FStyle; }
    void SetStyle(const TAreaStyle &style);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A text shortened by its column or cut off by the list's edge shows whole as the cell's tool tip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    // Where a cell's text goes, clipped: right of the type picture when the cell has one.
    static QRect TextArea(const QRect &cell, bool hasPicture);

    TAreaStyle FStyle;
    QFont FFont;
};

} // namespace bv
