#pragma once

#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_grid_recorder.h"
#include "richtext/view/table/table_undo_records.h"

#include <memory>

namespace dv {

class TDVTableItemInfo;
class TDVTableRows;

// Records the grid changes of the table at ItemNo of an editor's document into the document's recording
// list (nothing while nothing records), as the table's undo records.
class TDVTableUndoRecorder : public TDVTableGridRecorder
{
public:
    TDVTableUndoRecorder(TDVEditDVData &editData, int itemNo) : FEditData(editData), FItemNo(itemNo) {}

    // A new record of class T for the table added to the recording list, with the formatting flags of an
    // item property change; nullptr when nothing records.
    template <class T> T *Add(bool affectsSize, bool affectsWidth)
    {
        TDVUndoList *list = FEditData.GetRecordingList();
        if (list == nullptr)
            return nullptr;
        auto record = std::make_unique<T>();
        record->RecordKind = dvukItemProperty;
        record->ItemNo = FItemNo;
        record->AffectsSize = affectsSize;
        record->AffectsWidth = affectsWidth;
        T *raw = record.get();
        list->AddRecord(std::move(record));
        return raw;
    }

    // New records of the grid's changes (nullptr when nothing records); the records of undone changes
    // use them for their inverse and set its Flag.
    TDVUndoInsertTableRows *NewInsertRows(int row, int count);
    TDVUndoInsertTableCell *NewInsertCell(int row, int col);
    TDVUndoSpreadOverEmptyCells *NewSpreadOverEmptyCells(int row, int col, int colSpan);
    TDVUndoFreeEmptyCell *NewFreeCells(int row, int col, int rowCount, int colCount);
    TDVUndoInsertEmptyCell *NewInsertEmptySlots(int row, int col, int rowCount, int colCount);
    TDVUndoCellSplit *NewSplit(bool vertical, int row, int col, bool scale, int at, int oldBest);
    TDVUndoDeleteRows *NewDeleteRows(int row, int count);
    TDVUndoDeleteCols *NewDeleteCols(int col, int count);
    TDVUndoMerge *NewMerge(int row, int col, int oldColSpan, int oldRowSpan, int newColSpan, int newRowSpan,
                           int oldBestWidth, bool recomputeBestWidth);
    TDVUndoCellsClear *NewClearCells(const TDVIntegerList &rows, const TDVIntegerList &cols);

    void OpenBracket() override;
    void CloseBracket() override;
    void RecordInsertRows(int row, int count) override { NewInsertRows(row, count); }
    void RecordInsertCell(int row, int col) override { NewInsertCell(row, col); }
    void RecordSpreadOverEmptyCells(int row, int col, int colSpan) override
    {
        NewSpreadOverEmptyCells(row, col, colSpan);
    }
    void RecordFreeCells(int row, int col, int rowCount, int colCount) override
    {
        NewFreeCells(row, col, rowCount, colCount);
    }
    void RecordInsertEmptySlots(int row, int col, int rowCount, int colCount) override
    {
        NewInsertEmptySlots(row, col, rowCount, colCount);
    }
    void RecordSplit(bool vertical, int row, int col, bool scale, int at, int oldBest) override
    {
        NewSplit(vertical, row, col, scale, at, oldBest);
    }
    void RecordSpan(bool isColSpan, int row, int col, int oldSpan) override;
    void RecordCellAttributes(int row, int col) override;
    TDVUndoInfo *RecordDeleteRows(int row, int count) override;
    void KeepRows(TDVUndoInfo &record, TDVKeptRows rows) override;
    TDVUndoInfo *RecordDeleteCols(int col, int count) override;
    void KeepCols(TDVUndoInfo &record, TDVKeptCells cells) override;
    TDVUndoInfo *RecordMerge(int row, int col, int oldColSpan, int oldRowSpan, int newColSpan, int newRowSpan,
                             int oldBestWidth, bool recomputeBestWidth) override;
    void KeepMergeItems(TDVUndoInfo &record, TDVMergeItems items) override;
    TDVUndoInfo *RecordClearCells(const TDVIntegerList &rows, const TDVIntegerList &cols) override;
    void KeepClearedCells(TDVUndoInfo &record, TDVKeptCells cells) override;

private:
    TDVEditDVData &FEditData;
    int FItemNo;
    // The grid of the table being recorded.
    TDVTableRows &Rows() const;
};

// The index of table in its document when that is an editor's document that records undo, else -1.
int GetTableUndoItemNo(const TDVTableItemInfo &table);

// While it lives, the grid changes of table are recorded for undo when its document records them.
class TDVTableUndoScope
{
public:
    explicit TDVTableUndoScope(TDVTableItemInfo &table);
    ~TDVTableUndoScope();
    TDVTableUndoScope(const TDVTableUndoScope &) = delete;
    TDVTableUndoScope &operator=(const TDVTableUndoScope &) = delete;

private:
    TDVTableItemInfo &FTable;
    TDVTableGridRecorder *FOldRecorder;
    std::unique_ptr<TDVTableUndoRecorder> FRecorder;
};

} // namespace dv
