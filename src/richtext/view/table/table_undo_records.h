#pragma once

#include "richtext/model/base/dv_integer_list.h"
#include "richtext/view/edit/undo_records_brackets.h"
#include "richtext/view/table/table_grid_recorder.h"

#include <cstdint>
#include <memory>

namespace dv {

class TDVTableRows;
class TDVTableCellData;
class TDVTableUndoRecorder;

// The base of the undo records of grid changes. Perform finds the table at ItemNo, records the opposite
// change through recorder and makes its own: with Flag the change itself (a redo), without it the
// opposite of the change that made the record (an undo); then the table is laid out again.
class TDVUndoTableGridChange : public TDVUndoModifyItemProps
{
public:
    bool Flag = false;
    void Perform(TDVUndoEditData &editData) final;

protected:
    virtual void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) = 0;
};

class TDVUndoInsertTableRows : public TDVUndoTableGridChange
{
public:
    int32_t Row = 0;
    int32_t Count = 0;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

class TDVUndoInsertTableCell : public TDVUndoTableGridChange
{
public:
    int32_t Row = 0;
    int32_t Col = 0;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

class TDVUndoSpreadOverEmptyCells : public TDVUndoTableGridChange
{
public:
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t ColSpan = 0;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

// Sets a cell's ColSpan (IsColSpan) or RowSpan back to OldSpan; the same in both directions.
class TDVUndoSpan : public TDVUndoTableGridChange
{
public:
    bool IsColSpan = false;
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t OldSpan = 0;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

// The cells of a rectangle freed (Flag) or new cells made there.
class TDVUndoFreeEmptyCell : public TDVUndoTableGridChange
{
public:
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t ColSpan = 0;
    int32_t RowSpan = 0;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

class TDVUndoInsertEmptyCell : public TDVUndoTableGridChange
{
public:
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t ColCount = 0;
    int32_t RowCount = 0;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

// A cell cut across row (column) At, keeping its old best height (width).
class TDVUndoCellSplit : public TDVUndoTableGridChange
{
public:
    bool Scale = false;
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t At = 0;
    int32_t OldBest = 0;

protected:
    explicit TDVUndoCellSplit(bool vertical) : FVertical(vertical) {}
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;

private:
    bool FVertical;
};

class TDVUndoCellSpitHorz : public TDVUndoCellSplit
{
public:
    TDVUndoCellSpitHorz() : TDVUndoCellSplit(false) {}
};

class TDVUndoCellSpitVert : public TDVUndoCellSplit
{
public:
    TDVUndoCellSpitVert() : TDVUndoCellSplit(true) {}
};

// Rows taken out of the table; an undo record keeps them.
class TDVUndoDeleteRows : public TDVUndoTableGridChange
{
public:
    int32_t Row = 0;
    int32_t Count = 0;
    TDVKeptRows Rows;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

// The base of the records that keep cells taken out of the table.
class TCustomDVUndoWithCells : public TDVUndoTableGridChange
{
public:
    TDVKeptCells Cells;
};

class TDVUndoDeleteCols : public TCustomDVUndoWithCells
{
public:
    int32_t Col = 0;
    int32_t Count = 0;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

class TDVUndoCellsClear : public TCustomDVUndoWithCells
{
public:
    TDVIntegerList RowList;
    TDVIntegerList ColList;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

class TDVUndoMerge : public TDVUndoTableGridChange
{
public:
    int32_t Row = 0;
    int32_t Col = 0;
    int32_t OldColSpan = 0;
    int32_t OldRowSpan = 0;
    int32_t NewColSpan = 0;
    int32_t NewRowSpan = 0;
    int32_t OldBestWidth = 0;
    // Redoing recomputes BestWidth only when the merge did.
    bool RecomputeBestWidth = true;
    TDVMergeItems MergedItems;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

// The attributes and best sizes a cell had before a grid change gave it new ones (inserted rows and
// columns copying a source cell, scaled best sizes).
class TDVUndoCellAttributes : public TDVUndoTableGridChange
{
public:
    TDVUndoCellAttributes();
    ~TDVUndoCellAttributes() override;
    int32_t Row = 0;
    int32_t Col = 0;
    // Holds the kept attributes.
    std::unique_ptr<TDVTableCellData> Saved;

protected:
    void PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder) override;
};

} // namespace dv
