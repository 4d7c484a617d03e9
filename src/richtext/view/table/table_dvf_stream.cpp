#include "richtext/view/table/table_dvf_stream.h"

#include "richtext/model/streaming/property_stream.h"
#include "richtext/model/streaming/property_table.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_dvf_fields.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_rows.h"

#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace dv {

namespace {

const QByteArray Signature("TPF0");
const QByteArray WrapperClass("TDVTableSW");
const QByteArray CellClass("TD");
const QByteArray CellsProperty("C");
const QByteArray RowVAlignProperty("RowVAlign");

// Tables nested deeper than this in one stream are refused: every level reads the next one recursively.
constexpr int MaxTableNesting = 32;
// A grid of at most this many slots is accepted from any stream; a larger one needs a stream of at least an
// eighth of its slot count in bytes (a new grid is made of a cell document per slot before the spans are
// read, so a few bytes must not make a huge grid).
constexpr qsizetype FreeSlotCount = 4096;
constexpr qsizetype SlotsPerByte = 8;

thread_local int TableNesting = 0;

class NestingGuard
{
public:
    NestingGuard()
    {
        if (TableNesting >= MaxTableNesting)
            throw EDVStreamError("Tables are nested too deeply");
        ++TableNesting;
    }
    ~NestingGuard() { --TableNesting; }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;
};

// Refuses a grid read from a stream before it is made. A row costs memory of its own even without columns, so
// a row counts as at least one slot: rows of no columns are no cheaper to make than rows of one.
void CheckReadGridSize(int rowCount, int colCount, qsizetype streamSize)
{
    const auto size = [rowCount, colCount] {
        return std::to_string(rowCount) + " rows of " + std::to_string(colCount) + " columns";
    };
    if (colCount < 0)
        throw EDVStreamError("Invalid table size: " + size());
    const qint64 slots = static_cast<qint64>(rowCount) * std::max(colCount, 1);
    if (slots > std::max(FreeSlotCount, streamSize * SlotsPerByte))
        throw EDVStreamError("Invalid table size: " + size() + " for a stream of " + std::to_string(streamSize) +
                             " bytes");
}

// The slots of a grid being read that a cell read before spans. The reader goes row by row, so the slots a new
// cell would span are either not read yet or spanned by an earlier cell.
class TDVReadGridCover
{
public:
    TDVReadGridCover(int rowCount, int colCount)
        : FColCount(colCount), FCovered(static_cast<size_t>(rowCount) * static_cast<size_t>(colCount))
    {
    }

    bool IsCovered(int row, int col) const { return FCovered[Slot(row, col)]; }

    // The cell just read at (row, col) spans the rectangle of rowSpan x colSpan slots, cut to the grid as a merge
    // cuts it (and refused as a merge refuses it); a rectangle reaching into a slot that an earlier cell spans
    // leaves the cell a single slot (with the merge's beep).
    void Span(TDVTableRows &rows, int row, int col, int rowSpan, int colSpan)
    {
        if (!rows.ClipMergeRange(row, col, rowSpan, colSpan))
            return;
        for (int r = row; r < row + rowSpan; ++r)
            for (int c = col; c < col + colSpan; ++c)
                if (IsCovered(r, c)) {
                    if (rows.MainDVData != nullptr)
                        rows.MainDVData->Beep();
                    return;
                }
        for (int r = row; r < row + rowSpan; ++r)
            for (int c = col; c < col + colSpan; ++c)
                FCovered[Slot(r, c)] = true;
        TDVTableCellData *cell = rows.GetCell(row, col);
        cell->RowSpan = rowSpan;
        cell->ColSpan = colSpan;
    }

private:
    size_t Slot(int row, int col) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(FColCount) + static_cast<size_t>(col);
    }

    int FColCount;
    std::vector<bool> FCovered;
};

bool SameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The streaming wrapper of a table: its published properties go out as those of the sub-object "T".
class TDVTableSW : public TDVPersistent
{
public:
    explicit TDVTableSW(TDVTableItemInfo &table) : Fields(table) {}
    TDVTableFields Fields;

    QString ClassName() const override { return QString::fromLatin1(WrapperClass); }
    const TDVPropertyTable *PropertyTable() const override
    {
        static const TDVPropertyTable table = [] {
            TDVPropertyList<TDVTableSW> list;
            list.Object("T", [](TDVTableSW &sw) -> TDVPersistent * { return &sw.Fields; });
            return TDVPropertyTable(nullptr, list.Take());
        }();
        return &table;
    }
};

// The streaming component of one cell: the cell's properties go out as those of the sub-object "C".
class TD : public TDVPersistent
{
public:
    explicit TD(TDVTableCellData *cell) { Fields.Cell = cell; }
    TDVCellFields Fields;

    QString ClassName() const override { return QString::fromLatin1(CellClass); }
    const TDVPropertyTable *PropertyTable() const override
    {
        static const TDVPropertyTable table = [] {
            TDVPropertyList<TD> list;
            list.Object("C", [](TD &td) -> TDVPersistent * { return &td.Fields; });
            return TDVPropertyTable(nullptr, list.Take());
        }();
        return &table;
    }
};

void WriteInteger(TDVPropertyStreamWriter &writer, int value)
{
    writer.WriteValue(TDVStreamValue::Integer(value));
}

int ReadInteger(TDVPropertyStreamReader &reader)
{
    const TDVStreamValue value = reader.ReadValue();
    if (!value.IsInteger() || value.Int < std::numeric_limits<int32_t>::min() ||
        value.Int > std::numeric_limits<int32_t>::max())
        RaiseInvalidPropertyValue();
    return static_cast<int>(value.Int);
}

void ReadListBegin(TDVPropertyStreamReader &reader)
{
    if (reader.NextValue() != vaList)
        RaiseInvalidPropertyValue();
    reader.ReadRaw(1);
}

// True (and the end marker consumed) when the list has ended.
bool ReadListEnd(TDVPropertyStreamReader &reader)
{
    if (reader.NextValue() != vaNull)
        return false;
    reader.ReadRaw(1);
    return true;
}

// The rows the stream holds, in order.
std::vector<int> WrittenRows(const TDVTableItemInfo &table, const TDVTableStreamRange &range)
{
    const int rowCount = table.Rows->Count();
    std::vector<int> rows;
    if (range.IsPart)
        for (int r = 0; r < std::min(table.HeadingRowCount, rowCount); ++r)
            rows.push_back(r);
    const int first = std::max(range.FirstRow, 0);
    for (int r = first; r < std::min(first + range.RowCount, rowCount); ++r)
        rows.push_back(r);
    return rows;
}

void WriteRowVAlign(TDVPropertyStreamWriter &writer, const TDVTableItemInfo &table, const std::vector<int> &rows)
{
    if (std::none_of(rows.begin(), rows.end(), [&table](int r) { return table.Rows->GetRow(r)->VAlign != dvcTop; }))
        return;
    writer.WriteStr(RowVAlignProperty);
    writer.WriteByte(vaList);
    for (const int r : rows)
        WriteInteger(writer, table.Rows->GetRow(r)->VAlign);
    writer.WriteByte(vaNull);
}

void ReadRowVAlign(TDVPropertyStreamReader &reader, TDVTableItemInfo &table)
{
    ReadListBegin(reader);
    for (int r = 0; r < table.Rows->Count(); ++r) {
        const int value = ReadInteger(reader);
        if (value < dvcTop || value > dvcVDefault)
            RaiseInvalidPropertyValue();
        table.Rows->GetRow(r)->VAlign = static_cast<TDVCellVAlign>(value);
    }
    if (!ReadListEnd(reader))
        throw EDVStreamError("Wrong end of row alignment list");
}

} // namespace

void TDVTableItemInfo::WriteCells(TDVPropertyStreamWriter &writer, const std::vector<int> &rows) const
{
    // Writing a cell's content may run the host's handlers (a control saving itself): the mouse must not
    // change the grid being walked meanwhile.
    BeginBusy();
    const auto notBusy = qScopeGuard([this] { EndBusy(); });
    writer.WriteStr(CellsProperty);
    WriteInteger(writer, static_cast<int>(rows.size()));
    if (rows.empty())
        return;
    const int colCount = Rows->GetColCount();
    WriteInteger(writer, colCount);
    writer.WriteByte(vaList);
    for (const int r : rows)
        for (int c = 0; c < colCount; ++c) {
            TDVTableCellData *cell = GetCell(r, c);
            if (cell == nullptr)
                continue;
            WriteInteger(writer, cell->ColSpan);
            WriteInteger(writer, cell->RowSpan);
            const TD component(cell);
            writer.WriteStr(CellClass);
            writer.WriteStr(QByteArray());
            writer.WriteProperties(StoredProperties(component));
            writer.WriteByte(vaNull);
        }
    writer.WriteByte(vaNull);
}

void TDVTableItemInfo::ReadCells(TDVPropertyStreamReader &reader, qsizetype streamSize)
{
    ReleaseEditingState();
    const int rowCount = ReadInteger(reader);
    if (rowCount < 0)
        throw EDVStreamError("Invalid table size: " + std::to_string(rowCount) + " rows");
    if (rowCount == 0) {
        Rows->Reset(0, 0);
        return;
    }
    const int colCount = ReadInteger(reader);
    CheckReadGridSize(rowCount, colCount, streamSize);
    // The grid starts as empty slots and a cell is made for each entry read, so that the memory taken follows
    // the bytes the stream holds and not the counts it claims.
    Rows->ResetEmpty(rowCount, colCount);
    // A refused list leaves no grid with slots that neither hold a cell nor lie under one.
    auto dropGrid = qScopeGuard([this] { Rows->Reset(0, 0); });
    TDVReadGridCover cover(rowCount, colCount);
    ReadListBegin(reader);
    TD component(nullptr);
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < colCount; ++c) {
            if (cover.IsCovered(r, c))
                continue;
            if (reader.NextValue() == vaNull)
                throw EDVStreamError("Wrong end of cells list");
            const int colSpan = ReadInteger(reader);
            const int rowSpan = ReadInteger(reader);
            TDVTableRow *row = Rows->GetRow(r);
            row->PutCell(c, std::make_unique<TDVTableCellData>(row));
            if (colSpan != 1 || rowSpan != 1)
                cover.Span(*Rows, r, c, rowSpan, colSpan);
            component.Fields.Cell = GetCell(r, c);
            if (!SameName(reader.ReadStr(), CellClass))
                throw EDVStreamError("Invalid stream format");
            reader.ReadStr();
            ApplyProperties(component, reader.ReadProperties(), {});
            if (!ReadListEnd(reader))
                throw EDVStreamError("Invalid stream format");
        }
    if (!ReadListEnd(reader))
        throw EDVStreamError("Wrong end of cells list");
    dropGrid.dismiss();
}

QByteArray WriteTableStream(const TDVTableItemInfo &table, const TDVTableStreamRange &range)
{
    // The wrapper only reads the table while writing.
    const TDVTableSW wrapper(const_cast<TDVTableItemInfo &>(table));
    TDVPropertyStreamWriter writer;
    writer.WriteRaw(Signature);
    writer.WriteStr(WrapperClass);
    writer.WriteStr(QByteArray());
    for (const TDVStreamProperty &property : StoredProperties(wrapper)) {
        writer.WriteStr(property.Name);
        writer.WriteValue(property.Value);
    }
    const std::vector<int> rows = WrittenRows(table, range);
    table.WriteCells(writer, rows);
    WriteRowVAlign(writer, table, rows);
    writer.WriteByte(vaNull);
    writer.WriteByte(vaNull);
    return writer.Data();
}

void ReadTableStream(QByteArrayView data, TDVTableItemInfo &table)
{
    const NestingGuard nesting;
    TDVPropertyStreamReader reader(data);
    if (reader.ReadRaw(Signature.size()) != Signature)
        throw EDVStreamError("Invalid stream format");
    const QByteArray className = reader.ReadStr();
    if (!SameName(className, WrapperClass))
        throw EDVStreamError("Class " + className.toStdString() + " not found");
    reader.ReadStr();
    TDVTableSW wrapper(table);
    for (QByteArray name = reader.ReadStr(); !name.isEmpty(); name = reader.ReadStr()) {
        if (SameName(name, CellsProperty))
            table.ReadCells(reader, data.size());
        else if (SameName(name, RowVAlignProperty))
            ReadRowVAlign(reader, table);
        else
            ApplyProperties(wrapper, {{name, reader.ReadValue()}}, {});
    }
    if (!ReadListEnd(reader))
        throw EDVStreamError("Invalid stream format");
}

} // namespace dv
