#pragma once

#include "app/core/user_settings.h"

#include <QStyledItemDelegate>

class QTreeView;

namespace bv {

// Draws the rows of the details pane: labels right-aligned in the "Labels_" style, values in the
// "Data_" style, one clipped line each, except the wrap rows, whose value is drawn word-wrapped
// and makes its row as high as the text needs (at least 18 pixels).
class TDetailsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 20;
    static constexpr int MinWrapRowHeight = 18;
    // Room kept free right of a wrapped value.
    static constexpr int WrapRightGap = 32;
    static constexpr int TextMargin = 4;

    // view: the pane, whose value column gives wrapped values their width.
    explicit TDetailsDelegate(QTreeView *view);

    void SetStyles(const TAreaStyle &labels, const TAreaStyle &data);
    const TAreaStyle &LabelsStyle() const { return FLabels; }
    const TAreaStyle &DataStyle() const { return FData; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The rectangle a wrapped value is drawn in, inside a cell.
    static QRect WrapRect(const QRect &cell);
    // Where the text of a cell goes: narrowed by the margin, right and bottom in by 1.
    static QRect TextRect(const QRect &cell);

    QTreeView *FView;
    TAreaStyle FLabels;
    TAreaStyle FData;
    QFont FLabelsFont;
    QFont FDataFont;
};

} // namespace bv
