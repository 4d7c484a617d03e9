#include "richtext/view/table/table_rows.h"

#include "richtext/model/base/dv_error.h"

namespace dv {

namespace {

void CheckTableSize(int rowCount, int colCount)
{
    if (rowCount < 0 || colCount < 0)
        throw EDocViewError("Invalid table size");
}

} // namespace

TDVTableRow::TDVTableRow(int colCount, TDVTableRows *rows) : Rows(rows)
{
    // A long table has many rows: none keeps room for slots it was not made with.
    Reserve(colCount);
    for (int i = 0; i < colCount; ++i)
        AddCell();
}

TDVTableRow::~TDVTableRow()
{
    FreeDocuments();
}

TCustomDVData *TDVTableRow::GetParentData() const
{
    return Rows != nullptr ? Rows->MainDVData : nullptr;
}

TDVTableCellData *TDVTableRow::AddCell()
{
    return static_cast<TDVTableCellData *>(AddNew(std::make_unique<TDVTableCellData>(this)));
}

TDVTableCellData *TDVTableRow::InsertCell(int index)
{
    auto cell = std::make_unique<TDVTableCellData>(this);
    TDVTableCellData *raw = cell.get();
    Insert(index, std::move(cell));
    return raw;
}

void TDVTableRow::InsertEmptySlot(int index)
{
    Insert(index, nullptr);
}

void TDVTableRow::InsertCellObject(int index, std::unique_ptr<TDVTableCellData> cell)
{
    TDVTableCellData *raw = cell.get();
    Insert(index, std::move(cell));
    if (raw != nullptr)
        raw->ListOwner = this;
}

TDVTableCellData *TDVTableRow::GetCell(int index) const
{
    return static_cast<TDVTableCellData *>(Items(index));
}

TDVTableRows::TDVTableRows(int rowCount, TDVTableItemInfo *table, TCustomDVData *mainDVData, int colCount)
    : MainDVData(mainDVData), Table(table)
{
    Reset(rowCount, colCount);
}

TDVTableRows::~TDVTableRows()
{
    // The rows reach the document tree through the grid: free them while it is whole.
    Clear();
}

void TDVTableRows::Reset(int rowCount, int colCount)
{
    CheckTableSize(rowCount, colCount);
    Clear();
    for (int i = 0; i < rowCount; ++i)
        AddRow(colCount);
}

void TDVTableRows::ResetEmpty(int rowCount, int colCount)
{
    CheckTableSize(rowCount, colCount);
    // The cells the reader reads over are emptied first: the document tree, told of their items' insertion,
    // is told of their removal too, which a cell no longer reaches once its row is being freed.
    for (int row = 0; row < Count(); ++row)
        for (int col = 0; col < GetRow(row)->Count(); ++col)
            if (TDVTableCellData *cell = GetCell(row, col))
                cell->Clear();
    Clear();
    Reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        TDVTableRow *row = AddRow(0);
        row->Reserve(colCount);
        for (int c = 0; c < colCount; ++c)
            row->InsertEmptySlot(c);
    }
}

int TDVTableRows::GetColCount() const
{
    return Count() > 0 ? GetRow(0)->Count() : 0;
}

bool TDVTableRows::IsEmpty() const
{
    return GetColCount() == 0;
}

TDVTableRow *TDVTableRows::AddRow(int colCount)
{
    return AddNew(std::make_unique<TDVTableRow>(colCount, this));
}

TDVTableRow *TDVTableRows::InsertRow(int index, int colCount)
{
    auto row = std::make_unique<TDVTableRow>(colCount, this);
    TDVTableRow *raw = row.get();
    Insert(index, std::move(row));
    return raw;
}

void TDVTableRows::InsertRowObject(int index, std::unique_ptr<TDVTableRow> row)
{
    TDVTableRow *raw = row.get();
    Insert(index, std::move(row));
    if (raw != nullptr)
        raw->Rows = this;
}

} // namespace dv
