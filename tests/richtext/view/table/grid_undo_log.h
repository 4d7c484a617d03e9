/*
 * Attaches itself to a table's rows as their recorder, so that a test can read the elementary grid
 * changes as lines of text and take the whole sequence back. A Record call writes a log entry and
 * stores a closure with the opposite change. For deletions, merges and clearing it also returns an
 * undo record, and a later Keep call files the removed objects under that record's address. Undo
 * runs the closures, which look those objects up only then. The rows must outlive the log, because
 * the closures and the destructor use them.
 */
#pragma once

#include "richtext/view/edit/undo_info.h"
#include "richtext/view/table/table_rows.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dv::testing {

// Records a grid's elementary changes as a log and as their opposite changes; Undo runs the opposites, last
// first, with recording off (as the table's undo records do).
class GridUndoLog : public TDVTableGridRecorder
{
public:
    // Takes over the rows' Recorder slot. A recorder set earlier is not put back: the destructor
    // leaves nullptr.
    explicit GridUndoLog(TDVTableRows &rows) : FRows(rows) { FRows.Recorder = this; }
    ~GridUndoLog() override { FRows.Recorder = nullptr; }

    std::vector<std::string> Log;
    // Records given to the cells that leave the grid.
    std::vector<std::unique_ptr<TDVUndoInfo>> Records;

    void Undo()
    {
        // An opposite that got recorded would push onto FOpposites during the walk below and could
        // invalidate its iterators.
        FRows.Recorder = nullptr;
        // An opposite expects the grid as its own change left it: after "insert rows" and then
        // "insert cell", the slot has to go before the rows do.
        for (auto it = FOpposites.rbegin(); it != FOpposites.rend(); ++it)
            (*it)();
        // Log and Records keep their entries, so a test can still inspect them; a second Undo
        // without new changes does nothing.
        FOpposites.clear();
        FRows.Recorder = this;
    }

    // Brackets are only logged; they have no opposite, so Undo ignores them.
    void OpenBracket() override { Log.push_back("open"); }
    void CloseBracket() override { Log.push_back("close"); }
    void RecordInsertRows(int row, int count) override
    {
        Add("insert rows", {row, count}, [=, this] { FRows.DeleteRowsRaw(row, count); });
    }
    void RecordInsertCell(int row, int col) override
    {
        Add("insert cell", {row, col}, [=, this] { FRows.DeleteSlotRaw(row, col); });
    }
    void RecordSpreadOverEmptyCells(int row, int col, int colSpan) override
    {
        Add("spread", {row, col, colSpan}, [=, this] { FRows.UnspreadOverEmptyCells(row, col, colSpan); });
    }
    void RecordFreeCells(int row, int col, int rowCount, int colCount) override
    {
        // No undo record is handed out here, so the freed cells are not kept; the way back calls
        // CreateCells for the same block.
        Add("free", {row, col, rowCount, colCount}, [=, this] { FRows.CreateCells(row, col, rowCount, colCount); });
    }
    void RecordInsertEmptySlots(int row, int col, int rowCount, int colCount) override
    {
        Add("empty slots", {row, col, rowCount, colCount},
            [=, this] { FRows.DeleteSlots(row, col, rowCount, colCount); });
    }
    void RecordSplit(bool vertical, int row, int col, bool, int at, int oldBest) override
    {
        // The old best size goes only to the opposite, not into the entry: a vertical split of
        // cell 1,2 at 3 logs "split vert 1 2 3".
        Add(vertical ? "split vert" : "split horz", {row, col, at}, [=, this] {
            if (vertical)
                FRows.UnsplitCellVert(row, col, oldBest, at);
            else
                FRows.UnsplitCellHorz(row, col, oldBest, at);
        });
    }
    void RecordSpan(bool isColSpan, int row, int col, int oldSpan) override
    {
        // The last number logged is the span before the change, the one SetSpan puts back.
        Add(isColSpan ? "colspan" : "rowspan", {row, col, oldSpan},
            [=, this] { FRows.SetSpan(row, col, isColSpan, oldSpan); });
    }
    void RecordCellAttributes(int row, int col) override
    {
        // Has to run before the attributes change, since it copies them now. The pointer is shared
        // because std::function needs a closure that can be copied.
        auto saved = std::make_shared<TDVTableCellData>(nullptr);
        saved->AssignAttributes(*FRows.GetCell(row, col), true, 1, 1);
        Add("attributes", {row, col}, [=, this] { FRows.GetCell(row, col)->AssignAttributes(*saved, true, 1, 1); });
    }
    TDVUndoInfo *RecordDeleteRows(int row, int count) override
    {
        TDVUndoInfo *record = NewRecord();
        // The closure captures the record, not the rows, which arrive later through KeepRows.
        // Without that call, operator[] would give RestoreRows an empty entry.
        Add("delete rows", {row, count}, [=, this] { FRows.RestoreRows(row, FKeptRows[record]); });
        return record;
    }
    void KeepRows(TDVUndoInfo &record, TDVKeptRows rows) override { FKeptRows[&record] = std::move(rows); }
    TDVUndoInfo *RecordDeleteCols(int col, int count) override
    {
        TDVUndoInfo *record = NewRecord();
        Add("delete cols", {col, count}, [=, this] { FRows.RestoreCols(col, FKeptCells[record]); });
        return record;
    }
    void KeepCols(TDVUndoInfo &record, TDVKeptCells cells) override { FKeptCells[&record] = std::move(cells); }
    TDVUndoInfo *RecordMerge(int row, int col, int oldColSpan, int oldRowSpan, int newColSpan, int newRowSpan,
                             int oldBestWidth, bool) override
    {
        TDVUndoInfo *record = NewRecord();
        // Rows come before columns in the entry, unlike in the parameters: a merge at 0,1 over 2
        // rows and 3 columns logs "merge 0 1 2 3".
        Add("merge", {row, col, newRowSpan, newColSpan},
            [=, this] { FRows.UndoMerge(row, col, oldBestWidth, FMergeItems[record], oldRowSpan, oldColSpan); });
        return record;
    }
    void KeepMergeItems(TDVUndoInfo &record, TDVMergeItems items) override { FMergeItems[&record] = std::move(items); }
    TDVUndoInfo *RecordClearCells(const TDVIntegerList &rows, const TDVIntegerList &cols) override
    {
        TDVUndoInfo *record = NewRecord();
        // The closure outlives the caller's lists, so it holds copies of its own.
        auto rowList = std::make_shared<TDVIntegerList>(TDVIntegerList::CreateCopy(rows));
        auto colList = std::make_shared<TDVIntegerList>(TDVIntegerList::CreateCopy(cols));
        Add("clear", {rows.Count()}, [=, this] { FRows.RestoreClearedCells(FKeptCells[record], *rowList, *colList); });
        return record;
    }
    void KeepClearedCells(TDVUndoInfo &record, TDVKeptCells cells) override { FKeptCells[&record] = std::move(cells); }

    // Kept objects, by record.
    const TDVKeptCells &KeptCells(const TDVUndoInfo *record) { return FKeptCells[record]; }

private:
    void Add(const std::string &name, std::initializer_list<int> args, std::function<void()> opposite)
    {
        // Name and numbers are joined by single blanks: "insert rows" with {1, 2} gives "insert
        // rows 1 2".
        std::string entry = name;
        for (int a : args)
            entry += " " + std::to_string(a);
        Log.push_back(entry);
        FOpposites.push_back(std::move(opposite));
    }
    TDVUndoInfo *NewRecord()
    {
        // The record's address is the key of the maps below. Holding it by unique_ptr keeps that
        // address the same when the vector grows, and keeping it alive stops a later record from
        // reusing the key.
        Records.push_back(std::make_unique<TDVUndoInfo>());
        return Records.back().get();
    }

    TDVTableRows &FRows;
    std::vector<std::function<void()>> FOpposites;
    std::map<const TDVUndoInfo *, TDVKeptRows> FKeptRows;
    // Serves deleted columns and cleared cells alike; they can't collide, as each has a record of
    // its own.
    std::map<const TDVUndoInfo *, TDVKeptCells> FKeptCells;
    std::map<const TDVUndoInfo *, TDVMergeItems> FMergeItems;
};

} // namespace dv::testing
