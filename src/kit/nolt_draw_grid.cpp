/*
 * Builds an owner-painted grid on Qt's table view. The model supplies only row and column counts,
 * the hidden headers hold the cell sizes, and the delegate passes each visible cell to OnDrawCell.
 * Changing a count resets the model, which makes the view read both counts again and drops the
 * selection.
 */
#include "kit/nolt_draw_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace kit {

// Rows and columns without data: the grid's owner paints every cell.
class TDrawGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A table's cells have no children, so a valid parent has no rows.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : FRows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : FCols; }
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }

    void SetSize(int rows, int cols)
    {
        beginResetModel();
        FRows = std::max(0, rows);
        FCols = std::max(0, cols);
        endResetModel();
    }

    int FRows = 5;
    int FCols = 5;
};

namespace {

class TDrawCellDelegate : public QStyledItemDelegate
{
public:
    explicit TDrawCellDelegate(TnoltDrawGrid *grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Without a handler the standard painting runs on empty data, which can still show the
        // selection.
        if (!FGrid->OnDrawCell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The handler may change pen, brush or clip; save and restore keep that from reaching the
        // next cell.
        painter->save();
        painter->setClipRect(option.rect);
        FGrid->OnDrawCell(*painter, index.column(), index.row(), option.rect,
                          option.state.testFlag(QStyle::State_Selected));
        painter->restore();
    }

private:
    TnoltDrawGrid *FGrid;
};

} // namespace

TnoltDrawGrid::TnoltDrawGrid(QWidget *parent)
    : TKitScrollHost(TScrollHostKind::DrawGrid, kcWindow, parent), FModel(new TDrawGridModel(this))
{
    setModel(FModel);
    setItemDelegate(new TDrawCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    SetDefaultColWidth(64);
    SetDefaultRowHeight(24);
}

int TnoltDrawGrid::ColCount() const
{
    return FModel->FCols;
}

void TnoltDrawGrid::SetColCount(int value)
{
    FModel->SetSize(FModel->FRows, value);
}

int TnoltDrawGrid::RowCount() const
{
    return FModel->FRows;
}

void TnoltDrawGrid::SetRowCount(int value)
{
    FModel->SetSize(value, FModel->FCols);
}

int TnoltDrawGrid::DefaultColWidth() const
{
    return horizontalHeader()->defaultSectionSize();
}

void TnoltDrawGrid::SetDefaultColWidth(int value)
{
    // The minimum is lowered first so that it does not hold back small cells: with a minimum of
    // 30, a value of 10 lowers it to 10, while 64 leaves it at 30. It is never raised again here.
    horizontalHeader()->setMinimumSectionSize(std::min(value, horizontalHeader()->minimumSectionSize()));
    horizontalHeader()->setDefaultSectionSize(value);
}

int TnoltDrawGrid::DefaultRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void TnoltDrawGrid::SetDefaultRowHeight(int value)
{
    verticalHeader()->setMinimumSectionSize(std::min(value, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(value);
}

int TnoltDrawGrid::TopRow() const
{
    // Scrolling per item makes the bar's value a row number, not a pixel offset.
    return verticalScrollBar()->value();
}

void TnoltDrawGrid::SetTopRow(int row)
{
    // The bar clamps the row to its range: with 10 rows of which 4 fit, asking for row 9 gives 6.
    verticalScrollBar()->setValue(row);
}

} // namespace kit
