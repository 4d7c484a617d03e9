#pragma once

#include "kit/scroll_host.h"

#include <QTableView>
#include <functional>

namespace kit {

class TDrawGridModel;

// A grid of equally sized cells that its owner paints, with kit scroll bars and a palette
// border; it scrolls by whole rows and columns.
class TnoltDrawGrid : public TKitScrollHost<QTableView>
{
    Q_OBJECT

public:
    explicit TnoltDrawGrid(QWidget *parent = nullptr);

    int ColCount() const;
    void SetColCount(int value);
    int RowCount() const;
    void SetRowCount(int value);
    int DefaultColWidth() const;
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int value);
    // The first visible row.
    int TopRow() const;
    void SetTopRow(int row);

    // Paints one cell inside rect; without a handler the cells stay blank.
    std::function<void(QPainter &painter, int col, int row, const QRect &rect, bool selected)> OnDrawCell;

private:
    TDrawGridModel *FModel;
};

} // namespace kit
