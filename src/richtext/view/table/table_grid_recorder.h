#pragma once

#include "richtext/model/base/dv_integer_list.h"

#include <memory>
#include <vector>

namespace dv {

class TDVTableCellData;
class TDVTableRow;
class TDVUndoInfo;

// A cell taken out of a merged rectangle: its slot, how many items it gave to the merged cell (0 when it
// had no content) and the cell itself, kept for undo.
struct TDVUndoMergeItem
{
    int Row = 0;
    int Col = 0;
    int ItemCount = 0;
    std::unique_ptr<TDVTableCellData> Cell;
};

using TDVKeptRows = std::vector<std::unique_ptr<TDVTableRow>>;
using TDVKeptCells = std::vector<std::unique_ptr<TDVTableCellData>>;
using TDVMergeItems = std::vector<TDVUndoMergeItem>;

// Undo bookkeeping of a table grid in an editor's document. The grid calls a Record* function before each
// elementary change; the opposite change undoes it. The changes that take cells or rows out of the table
// hand them to the record answered by the matching Record* call (nullptr: nothing keeps them, they are
// freed) through the matching Keep* call; the cells name that record as their UndoHolder meanwhile.
class TDVTableGridRecorder
{
public:
    virtual ~TDVTableGridRecorder() = default;

    // Around a whole row or column operation, so that undo measures the table before and after it.
    virtual void OpenBracket() = 0;
    virtual void CloseBracket() = 0;

    virtual void RecordInsertRows(int row, int count) = 0;
    virtual void RecordInsertCell(int row, int col) = 0;
    virtual void RecordSpreadOverEmptyCells(int row, int col, int colSpan) = 0;
    virtual void RecordFreeCells(int row, int col, int rowCount, int colCount) = 0;
    virtual void RecordInsertEmptySlots(int row, int col, int rowCount, int colCount) = 0;
    // vertical: split across column at, else across row at; oldBest is the cell's BestWidth or BestHeight.
    virtual void RecordSplit(bool vertical, int row, int col, bool scale, int at, int oldBest) = 0;
    virtual void RecordSpan(bool isColSpan, int row, int col, int oldSpan) = 0;
    // The attributes and best sizes of the cell at (row, col) are about to change.
    virtual void RecordCellAttributes(int row, int col) = 0;

    virtual TDVUndoInfo *RecordDeleteRows(int row, int count) = 0;
    virtual void KeepRows(TDVUndoInfo &record, TDVKeptRows rows) = 0;
    virtual TDVUndoInfo *RecordDeleteCols(int col, int count) = 0;
    virtual void KeepCols(TDVUndoInfo &record, TDVKeptCells cells) = 0;
    // The merge of the rectangle into the cell at (row, col), with that cell's old spans and BestWidth, and
    // whether the merge gives it the rectangle's BestWidth.
    virtual TDVUndoInfo *RecordMerge(int row, int col, int oldColSpan, int oldRowSpan, int newColSpan, int newRowSpan,
                                     int oldBestWidth, bool recomputeBestWidth) = 0;
    virtual void KeepMergeItems(TDVUndoInfo &record, TDVMergeItems items) = 0;
    virtual TDVUndoInfo *RecordClearCells(const TDVIntegerList &rows, const TDVIntegerList &cols) = 0;
    virtual void KeepClearedCells(TDVUndoInfo &record, TDVKeptCells cells) = 0;
};

// Opens the recorder's bracket for the lifetime of the object (nothing without a recorder), so that it is
// closed also when an exception passes.
class TDVGridBracket
{
public:
    explicit TDVGridBracket(TDVTableGridRecorder *recorder);
    ~TDVGridBracket();
    TDVGridBracket(const TDVGridBracket &) = delete;
    TDVGridBracket &operator=(const TDVGridBracket &) = delete;

private:
    TDVTableGridRecorder *FRecorder;
};

} // namespace dv
