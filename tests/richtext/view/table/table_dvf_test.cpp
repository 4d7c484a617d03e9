/*
 * Checks how tables are written to and read from the native document format, both as a bare
 * component stream and as a record inside a whole document. Exact bytes are compared for small
 * tables, while larger ones are saved, loaded into a second document and compared property by
 * property. The later tests edit valid streams by searching for known byte patterns and replacing
 * them, so they depend on the layout that the first test fixes. Damaged input must end in
 * EDocViewError from the stream reader or in false from the record reader.
 */
#include "table_test_document.h"

#include "support/process_limits.h"

#include "platform/sys_color.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/dvf/dvf_reader.h"
#include "richtext/model/dvf/dvf_writer.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_dvf_stream.h"

#include <QBuffer>
#include <QtEndian>

#include <unistd.h>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

namespace dv {
namespace {

// A root document that keeps its native-format options.
class TableDVFDocument : public testing::TableTestDocument
{
public:
    // Loading can only make a table from its record once the table item class is registered. Doing
    // it in the constructor keeps each test independent of the order in which tests run.
    TableDVFDocument() { RegisterTableItemClass(); }
    // Zero gives text records, where the table stream is written as hex digits; dvfoSaveBinary
    // gives a raw block with its length in front.
    TDVFOptions DVFOptions = 0;
    TDVFOptions GetDVFOptions() const override { return DVFOptions; }
    void SetDVFOptions(TDVFOptions value) override { DVFOptions = value; }
};

QByteArray SaveDocument(TableDVFDocument &document)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT and not ASSERT, because ASSERT macros return without a value and so cannot be used in
    // a function that returns one.
    EXPECT_TRUE(SaveDVF(document, buffer, false, nullptr, nullptr, bv::clNone));
    return data;
}

// The data is taken by value because QBuffer needs a pointer to a byte array it could change.
bool LoadDocument(TableDVFDocument &document, QByteArray data)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    bv::TColor color = bv::clNone;
    return LoadDVF(document, buffer, color, nullptr, nullptr);
}

// Gives null when the item is not a table, so callers check the result before they use it.
TDVTableItemInfo *TableAt(TCustomDVData &document, int itemNo)
{
    return dynamic_cast<TDVTableItemInfo *>(document.GetItem(itemNo));
}

// The range holds a flag for adding the heading rows, the first row and the number of rows; here
// that is every row once, with no separate heading part.
TDVTableStreamRange WholeTable(const TDVTableItemInfo &table)
{
    return {false, 0, table.Rows->Count()};
}

// Replaces the text of item 0, which a new cell already has, so the number of items stays the
// same.
void SetText(TDVTableCellData &cell, const QByteArray &text)
{
    cell.SetItemTextRaw(0, text);
}

TEST(TableDVFTest, DefaultTableStreamsOnlyItsGridWithEmptyCellComponents)
{
    TableDVFDocument document;
    TDVTableItemInfo *table = document.AddTable(2, 2);

    // The lengths are given explicitly because the data contains zero bytes, at which a plain C
    // string would end. The entry opens with the column span and row span, both 1, each as a tag
    // byte 02 and a one-byte value.
    const QByteArray cellEntry("\x02\x01\x02\x01\x02TD\x00\x00\x00", 10);
    // The class name is preceded by its length: 0A is 10, the number of characters in TDVTableSW.
    // In the literals below, "C" stands apart from "\x01" because C is a hex digit and would
    // otherwise become part of the escape.
    QByteArray expected("TPF0\x0ATDVTableSW\x00", 16);
    expected += QByteArray("\x01"
                           "C\x02\x02\x02\x02\x01",
                           7) +
                cellEntry.repeated(4) + QByteArray("\x00", 1);
    expected += QByteArray("\x00\x00", 2);
    // Compared as spaced hex so that a failure shows readable bytes.
    EXPECT_EQ(WriteTableStream(*table, WholeTable(*table)).toHex(' '), expected.toHex(' '));
}

TEST(TableDVFTest, PropertiesSpansContentAndRowAlignmentSurviveADocumentRoundTrip)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    TableDVFDocument document;
    document.AddText("before");
    TDVTableItemInfo *table = document.AddTable(2, 3);
    table->BorderWidth = 2;
    table->Color = bv::clRed;
    table->CellBorderColor = 0x123456;
    table->CellBorderStyle = dvtbColor;
    table->Options = static_cast<TDVTableOptions>(table->Options | dvtoHideGridLines);
    table->PrintOptions = dvtoWhiteBackground;
    table->TextColSeparator = "\t";
    table->HeadingRowCount = 1;
    table->BestWidth = -50;
    table->HOutermostRule = true;
    table->VisibleBorders.Left = false;
    table->BackgroundImageFileName = "back.png";
    table->Rows->GetRow(1)->VAlign = dvcBottom;
    // Merges one row by two columns starting at (0, 1). Slot (0, 2) has no cell afterwards, which
    // is why the loaded table is expected to return null there. The cell reference below is taken
    // only after the merge.
    table->Rows->MergeCells(0, 1, false, true, 1, 2);
    TDVTableCellData &cell = *table->GetCell(0, 1);
    cell.SetColor(0x00ABCDEF);
    cell.VAlign = dvcMiddle;
    cell.BestWidth = 120;
    cell.BestHeight = 30;
    cell.SetHint("tip");
    cell.BorderLightColor = bv::clBtnShadow;
    cell.VisibleBorders.Top = false;
    SetText(cell, "Hello");
    TBitmap picture;
    picture.SetSize(3, 2);
    table->GetCell(1, 2)->SetBackgroundImage(&picture);
    table->GetCell(1, 2)->SetBackgroundStyle(dvbsTiled);
    document.AddText("after");

    TableDVFDocument loaded;
    ASSERT_TRUE(LoadDocument(loaded, SaveDocument(document)));
    ASSERT_EQ(loaded.GetItemCount(), 3);
    EXPECT_EQ(loaded.GetItemTextRaw(2), QByteArray("after"));
    TDVTableItemInfo *read = TableAt(loaded, 1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->BorderWidth, 2);
    EXPECT_EQ(read->Color, bv::clRed);
    EXPECT_EQ(read->CellBorderColor, 0x123456);
    EXPECT_EQ(read->CellBorderStyle, dvtbColor);
    // Compared with the source table and not with a constant, because the flag was added to
    // whatever options a new table starts with.
    EXPECT_EQ(read->Options, table->Options);
    EXPECT_EQ(read->PrintOptions, dvtoWhiteBackground);
    EXPECT_EQ(read->TextColSeparator, QByteArray("\t"));
    // This property was not set above. Default values are left out of the stream, so the value has
    // to come from the newly made table; the checks on the top border and the first row's
    // alignment work the same way.
    EXPECT_EQ(read->TextRowSeparator, QByteArray("\r\n"));
    EXPECT_EQ(read->HeadingRowCount, 1);
    EXPECT_EQ(read->BestWidth, -50);
    EXPECT_TRUE(read->HOutermostRule);
    EXPECT_FALSE(read->VisibleBorders.Left);
    EXPECT_TRUE(read->VisibleBorders.Top);
    EXPECT_EQ(read->BackgroundImageFileName, QByteArray("back.png"));
    ASSERT_EQ(read->Rows->Count(), 2);
    ASSERT_EQ(read->Rows->GetColCount(), 3);
    EXPECT_EQ(read->Rows->GetRow(0)->VAlign, dvcTop);
    EXPECT_EQ(read->Rows->GetRow(1)->VAlign, dvcBottom);
    EXPECT_EQ(read->GetCell(0, 2), nullptr);
    const TDVTableCellData &readCell = *read->GetCell(0, 1);
    EXPECT_EQ(readCell.ColSpan, 2);
    EXPECT_EQ(readCell.Color, 0x00ABCDEF);
    EXPECT_EQ(readCell.VAlign, dvcMiddle);
    EXPECT_EQ(readCell.BestWidth, 120);
    EXPECT_EQ(readCell.BestHeight, 30);
    EXPECT_EQ(readCell.Hint(), QByteArray("tip"));
    EXPECT_EQ(readCell.BorderColor, bv::clNone);
    EXPECT_EQ(readCell.BorderLightColor, bv::clBtnShadow);
    EXPECT_FALSE(readCell.VisibleBorders.Top);
    EXPECT_TRUE(readCell.VisibleBorders.Bottom);
    // A new cell starts with one empty text item. A count of 1 shows that the loaded text took its
    // place and was not added after it.
    ASSERT_EQ(readCell.GetItemCount(), 1);
    EXPECT_EQ(readCell.GetItemTextRaw(0), QByteArray("Hello"));
    const TDVTableCellData &pictured = *read->GetCell(1, 2);
    ASSERT_NE(pictured.GetBackgroundImage(), nullptr);
    EXPECT_EQ(pictured.GetBackgroundImage()->ClassName(), QStringLiteral("TBitmap"));
    EXPECT_EQ(pictured.GetBackgroundImage()->Width(), 3);
    EXPECT_EQ(pictured.GetBackgroundStyle(), dvbsTiled);
    EXPECT_EQ(read->GetCell(1, 0)->GetItemTextRaw(0), QByteArray());
    EXPECT_EQ(read->GetCell(1, 0)->Color, bv::clNone);
}

TEST(TableDVFTest, NamedColoursAreWrittenAsIdentifiersAndOthersAsNumbers)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    TableDVFDocument document;
    TDVTableItemInfo *table = document.AddTable(1, 1);
    table->Color = bv::clNone;
    table->BorderColor = 0x123456;

    const QByteArray stream = WriteTableStream(*table, WholeTable(*table));
    // The identifier is stored as a length and its characters: 06 for the six letters of clNone.
    // The literal is split because the c would be read as a further digit of the hex escape.
    EXPECT_TRUE(stream.contains(QByteArray("\x07T.Color\x07\x06"
                                           "clNone",
                                           15)));
    // 0x123456 is written as a number: tag 04, then four bytes with the lowest first, 56 34 12 00.
    EXPECT_TRUE(stream.contains(QByteArray("\x0dT.BorderColor\x04\x56\x34\x12\x00", 19)));
}

TEST(TableDVFTest, BinaryRecordEndsWithTheStreamAsALengthPrefixedBlock)
{
    TableDVFDocument document;
    document.DVFOptions = dvfoSaveBinary;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    table->SetHint("h");

    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    table->SaveDVF(buffer, &document, 0, 0, "name", 0, false);

    // Only the first four lines can be used this way. The stream itself has a 0A byte before its
    // class name, so splitting at line feeds cuts the binary block into pieces. Each line keeps
    // its carriage return.
    const QList<QByteArray> lines = data.split('\n');
    ASSERT_GE(lines.size(), 4);
    const QList<QByteArray> header = lines[0].trimmed().split(' ');
    ASSERT_GE(header.size(), 5);
    EXPECT_EQ(header[0], QByteArray("-60"));
    EXPECT_EQ(header[1], QByteArray("4"));
    EXPECT_EQ(header[4], QByteArray("2"));
    EXPECT_EQ(lines[1], QByteArray("name\r"));
    EXPECT_EQ(lines[2], QByteArray("hint=h\r"));
    EXPECT_EQ(lines[3], QByteArray("1\r"));
    const QByteArray stream = WriteTableStream(*table, WholeTable(*table));
    // The block starts right after the line "1", and adding 3 steps over the digit, the carriage
    // return and the line feed. Four bytes of length come first, then the stream.
    const qsizetype blockStart = data.indexOf("1\r\n") + 3;
    EXPECT_EQ(qFromLittleEndian<quint32>(data.constData() + blockStart), static_cast<quint32>(stream.size()));
    // Without a length argument, mid() runs to the end of the data, so this also proves that
    // nothing follows the block.
    EXPECT_EQ(data.mid(blockStart + 4), stream);

    // The second document starts with its options at zero, so the reader has to learn from the
    // data that the table is stored as a binary block.
    TableDVFDocument loaded;
    ASSERT_TRUE(LoadDocument(loaded, SaveDocument(document)));
    ASSERT_NE(TableAt(loaded, 0), nullptr);
    EXPECT_EQ(TableAt(loaded, 0)->Rows->GetColCount(), 2);
    EXPECT_EQ(TableAt(loaded, 0)->Hint(), QByteArray("h"));
}

TEST(TableDVFTest, PagePartHoldsTheHeadingRowsThenItsRows)
{
    TableDVFDocument document;
    TDVTableItemInfo *table = document.AddTable(8, 1);
    table->HeadingRowCount = 1;
    for (int r = 0; r < 8; ++r)
        SetText(*table->GetCell(r, 0), "r" + QByteArray::number(r));

    TDVTableItemInfo read(&document);
    // Asks for the heading rows plus three rows from row 5 on. With one heading row that makes
    // four rows: r0, then r5, r6 and r7.
    ReadTableStream(WriteTableStream(*table, {true, 5, 3}), read);

    ASSERT_EQ(read.Rows->Count(), 4);
    QList<QByteArray> texts;
    for (int r = 0; r < 4; ++r)
        texts.append(read.GetCell(r, 0)->GetItemTextRaw(0));
    EXPECT_EQ(texts, (QList<QByteArray>{"r0", "r5", "r6", "r7"}));
}

TEST(TableDVFTest, NestedTablesAreReadBackUpToTheNestingLimit)
{
    // Builds depth tables, each inside cell (0, 0) of the one before, and puts text in the
    // innermost. With depth 4 the loop runs three times. The raw pointer stays valid after the
    // move because only ownership passes to the cell; the table object itself does not move.
    const auto nested = [](TableDVFDocument &document, int depth) {
        TDVTableItemInfo *outer = document.AddTable(1, 1);
        TDVTableItemInfo *table = outer;
        for (int level = 1; level < depth; ++level) {
            TDVTableCellData *cell = table->GetCell(0, 0);
            auto inner = std::make_unique<TDVTableItemInfo>(1, 2, cell);
            TDVTableItemInfo *raw = inner.get();
            cell->AddItem(QByteArray(), std::move(inner));
            table = raw;
        }
        SetText(*table->GetCell(0, 0), "deep");
        return outer;
    };
    TableDVFDocument document;
    TDVTableItemInfo read(&document);
    ReadTableStream(WriteTableStream(*nested(document, 4), {false, 0, 1}), read);
    const TDVTableItemInfo *table = &read;
    for (int level = 1; level < 4; ++level) {
        const TDVTableCellData *cell = table->GetCell(0, 0);
        // Item 0 is the empty text the cell started with and item 1 is the nested table.
        ASSERT_EQ(cell->GetItemCount(), 2);
        table = dynamic_cast<const TDVTableItemInfo *>(cell->GetItem(1));
        ASSERT_NE(table, nullptr);
    }
    EXPECT_EQ(table->GetCell(0, 0)->GetItemTextRaw(0), QByteArray("deep"));

    // Binary records: as text every level would double the size of the levels inside it.
    TableDVFDocument deepDocument;
    deepDocument.DVFOptions = dvfoSaveBinary;
    const QByteArray tooDeep = WriteTableStream(*nested(deepDocument, 40), {false, 0, 1});
    TDVTableItemInfo refused(&document);
    // Four levels must be read and forty refused, so the reader's limit has to lie between the
    // two. A missing limit would let the input decide how deep the reader recurses.
    EXPECT_THROW(ReadTableStream(tooDeep, refused), EDocViewError);
}

// An item that records the loading notifications it hears.
class LoadingProbe : public TDVNonTextItemInfo
{
public:
    using TDVNonTextItemInfo::TDVNonTextItemInfo;
    // Keeps every call in order, so a notification that arrives twice would show up as well as a
    // missing one.
    std::vector<int> Heard;
    void AfterLoading(TDVLoadingKind format) override { Heard.push_back(format); }
};

TEST(TableDVFTest, LoadingNotificationReachesTheItemsOfEveryCell)
{
    TableDVFDocument document;
    TDVTableItemInfo *table = document.AddTable(2, 2);
    // The merge leaves slot (0, 1) without a cell, so the table's walk over its cells has to step
    // over an empty slot.
    table->Rows->MergeCells(0, 0, false, true, 1, 2);
    std::vector<LoadingProbe *> probes;
    for (const auto &[row, col] : {std::pair{0, 0}, std::pair{1, 1}}) {
        auto probe = std::make_unique<LoadingProbe>(table->GetCell(row, col));
        // The raw pointer is kept because the cell owns the probe from the next line on; it is
        // valid as long as the table is.
        probes.push_back(probe.get());
        table->GetCell(row, col)->AddItem(QByteArray(), std::move(probe));
    }

    table->AfterLoading(dvlkRTF);

    for (const LoadingProbe *probe : probes)
        EXPECT_EQ(probe->Heard, std::vector<int>{dvlkRTF});
}

// The stream of a one-row table of two default cells with the grid counts replaced.
QByteArray TwoCellStreamWithCounts(TableDVFDocument &document, const QByteArray &counts)
{
    TDVTableItemInfo *table = document.AddTable(1, 2);
    QByteArray stream = WriteTableStream(*table, WholeTable(*table));
    // Only the counts change; the entries for two cells stay. If the pattern were not found, the
    // stream would remain valid and the calling test would report it as accepted.
    stream.replace(QByteArray("\x01"
                              "C\x02\x01\x02\x02",
                              6),
                   QByteArray("\x01"
                              "C",
                              2) +
                       counts);
    return stream;
}

TEST(TableDVFTest, MalformedStreamsAreRefused)
{
    struct Case
    {
        const char *Name;
        QByteArray Counts;
        const char *Message;
    };
    // The stream always has two entries, so 1 x 1 leaves one too many and 1 x 3 lacks one. For
    // 65536 x 65536 the product is 2^32, which becomes 0 in 32 bits, so a size check must not
    // multiply in that width. With no columns the product is 0 for any number of rows, so the row
    // count needs a limit of its own.
    const Case cases[] = {
        {"one entry too many", QByteArray("\x02\x01\x02\x01", 4), "Wrong end of cells list"},
        {"one entry too few", QByteArray("\x02\x01\x02\x03", 4), "Wrong end of cells list"},
        {"negative row count", QByteArray("\x02\xFF\x02\x02", 4), "Invalid table size: -1 rows"},
        {"negative column count", QByteArray("\x02\x01\x02\xFF", 4), "Invalid table size: 1 rows of -1 columns"},
        {"huge grid", QByteArray("\x04\x00\x00\x01\x00\x04\x00\x00\x01\x00", 10),
         "Invalid table size: 65536 rows of 65536 columns"},
        {"very many rows of no columns", QByteArray("\x04\x00\xCA\x9A\x3B\x02\x00", 7),
         "Invalid table size: 1000000000 rows of 0 columns"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TableDVFDocument document;
        TDVTableItemInfo read(&document);
        try {
            ReadTableStream(TwoCellStreamWithCounts(document, c.Counts), read);
            ADD_FAILURE() << "accepted";
        } catch (const EDocViewError &e) {
            // Compares the beginning only, so the message may go on with further details.
            EXPECT_TRUE(QByteArray(e.what()).startsWith(c.Message)) << e.what();
        }
    }
}

// Builds an integer as the stream stores it: tag 04, then four bytes, lowest first. 1000000000
// becomes 04 00 CA 9A 3B, the same bytes as in the row count case above.
QByteArray Int32Value(qint32 value)
{
    QByteArray bytes("\x04", 1);
    bytes.resize(5);
    qToLittleEndian<qint32>(value, bytes.data() + 1);
    return bytes;
}

// A document of one 1 x 2 table whose cell (0, 0) has the hint "h", saved as text or binary, with the table's
// component stream changed by edit (the binary block's count follows the change) and then the whole document
// by editDocument.
QByteArray HostileTableDocument(bool binary, const std::function<void(QByteArray &)> &edit,
                                const std::function<void(QByteArray &, qsizetype)> &editDocument)
{
    TableDVFDocument document;
    document.DVFOptions = binary ? dvfoSaveBinary : 0;
    TDVTableItemInfo *table = document.AddTable(1, 2);
    table->GetCell(0, 0)->SetHint("h");
    // Must match the bytes that SaveDocument writes for this table, since they are searched for in
    // the saved document below.
    const QByteArray stream = WriteTableStream(*table, WholeTable(*table));
    QByteArray changed = stream;
    edit(changed);
    QByteArray data = SaveDocument(document);
    if (!binary) {
        EXPECT_TRUE(data.contains(stream.toHex().toUpper()));
        data.replace(stream.toHex().toUpper(), changed.toHex().toUpper());
        // A text record has no block length to edit, which -1 tells the callback.
        editDocument(data, -1);
        return data;
    }
    // The block length takes the four bytes directly in front of the stream.
    const qsizetype countAt = data.indexOf(stream) - 4;
    EXPECT_GT(countAt, 0);
    // Four zero bytes hold the place of the length until the real size is written over them. The
    // document edit comes last, so a case can still replace that correct length with a false one.
    data.replace(countAt, stream.size() + 4, QByteArray(4, '\0') + changed);
    qToLittleEndian<quint32>(static_cast<quint32>(changed.size()), data.data() + countAt);
    editDocument(data, countAt);
    return data;
}

// Every count the reader takes from a table record (grid counts, spans, string and block lengths) set to
// 0, -1, 2^31 - 1 or 10^9, and the largest grid a long record may claim, in text and binary records, loaded
// and inserted: each is refused or read within 512 MiB of address space and 60 seconds.
void ReadHostileTablesWithinBounds()
{
    // The limit and the alarm hold for the whole process, so this function must run in a child
    // process. An alarm that goes off ends the child by a signal, which the caller does not accept
    // as exit code 0.
    bvtest::LimitAddressSpaceTo(qint64{512} << 20);
    alarm(60);
    const QByteArray grid("\x01"
                          "C\x02\x01\x02\x02\x01",
                          7);
    const QByteArray firstSpans("\x02\x01\x02\x01\x02TD", 7);
    const QByteArray hint("\x06\x01h", 3);
    const auto none = [](QByteArray &, qsizetype) {};
    struct Case
    {
        std::string Name;
        std::function<void(QByteArray &)> Edit;
        std::function<void(QByteArray &, qsizetype)> EditDocument;
        bool BinaryOnly = false;
    };
    std::vector<Case> cases;
    for (const qint32 count : {0, -1, 0x7FFFFFFF, 1000000000}) {
        const std::string n = std::to_string(count);
        // QByteArray::replace changes every occurrence. The grid bytes are found once, but the
        // span bytes open the entries of both cells, so both get the new count.
        const auto replace = [](const QByteArray &what, const QByteArray &with) {
            return [what, with](QByteArray &stream) { stream.replace(what, with); };
        };
        cases.push_back({n + " rows",
                         replace(grid, "\x01"
                                       "C" +
                                           Int32Value(count) + QByteArray("\x02\x02\x01", 3)),
                         none});
        cases.push_back({n + " rows of no columns",
                         replace(grid, "\x01"
                                       "C" +
                                           Int32Value(count) + QByteArray("\x02\x00\x01", 3)),
                         none});
        cases.push_back({n + " columns",
                         replace(grid, "\x01"
                                       "C\x02\x01" +
                                           Int32Value(count) + QByteArray("\x01", 1)),
                         none});
        // The first two bytes are the column span and the next two the row span. This case drops
        // the first pair, and the row span case keeps it and replaces the second.
        cases.push_back({n + " column span", replace(firstSpans, Int32Value(count) + firstSpans.sliced(2)), none});
        cases.push_back({n + " row span",
                         replace(firstSpans, firstSpans.first(2) + Int32Value(count) + firstSpans.sliced(4)), none});
        // The short form has tag 06 and a one-byte length; this one has tag 0C and a four-byte
        // length. It claims count characters although a single h follows.
        QByteArray longString("\x0C\0\0\0\0h", 6);
        qToLittleEndian<qint32>(count, longString.data() + 1);
        cases.push_back({n + " string length", replace(hint, longString), none});
        cases.push_back(
            {n + " block length", [](QByteArray &) {},
             [count](QByteArray &data, qsizetype countAt) { qToLittleEndian<qint32>(count, data.data() + countAt); },
             true});
    }
    // A grid of as many slots as the stream's length lets it claim (a long hint pads the stream), with entries
    // for two cells only: memory must follow the entries read, not the slots claimed.
    cases.push_back({"1100 x 1100 slots in a padded stream",
                     [&grid, &hint](QByteArray &stream) {
                         // The hint grows to 160000 characters, which makes the stream long enough
                         // for the claim of 1100 x 1100, or 1210000, slots.
                         QByteArray padding("\x0C", 1);
                         padding.resize(5);
                         qToLittleEndian<qint32>(160000, padding.data() + 1);
                         stream.replace(hint, padding + QByteArray(160000, 'h'));
                         stream.replace(grid, "\x01"
                                              "C" +
                                                  Int32Value(1100) + Int32Value(1100) + QByteArray("\x01", 1));
                     },
                     none});
    for (const bool binary : {false, true}) {
        const QByteArray unchanged = HostileTableDocument(
            binary, [](QByteArray &) {}, none);
        for (const Case &c : cases) {
            if (c.BinaryOnly && !binary)
                continue;
            const QByteArray data = HostileTableDocument(binary, c.Edit, c.EditDocument);
            // An edit whose pattern was not found would test nothing and still pass. Leaving with
            // code 4 makes the caller's check for code 0 fail.
            if (data == unchanged) {
                std::fprintf(stderr, "%s: the document did not change\n", c.Name.c_str());
                _exit(4);
            }
            for (const bool load : {true, false}) {
                // Printed before the read, so if the child dies the last line names the case that
                // killed it.
                std::fprintf(stderr, "%s, %s, %s\n", c.Name.c_str(), binary ? "binary" : "text",
                             load ? "loaded" : "inserted");
                TableDVFDocument document;
                // Gives the insertion something to follow: item 1 is the place right after this
                // table.
                document.AddTable(1, 1);
                QByteArray bytes = data;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                bv::TColor color = bv::clNone;
                // The results are ignored because a refusal and a successful read are both fine.
                // Only a crash, an exception that escapes, or exceeding the limits fails the test.
                if (load)
                    LoadDVF(document, buffer, color, nullptr, nullptr);
                else
                    ReadDVFAt(document, buffer, 1, false, nullptr, nullptr, color);
            }
        }
    }
    // Reached only after every case has run. The exit is needed because a death test fails when
    // its statement simply returns.
    std::exit(0);
}

TEST(TableDVFTest, HostileCountsAreRefusedOrReadWithinAMemoryBound)
{
    EXPECT_EXIT(ReadHostileTablesWithinBounds(), ::testing::ExitedWithCode(0), "");
}

TEST(TableDVFTest, TruncatedOrDamagedStreamsAreRefusedAndTheRecordReportsIt)
{
    TableDVFDocument document;
    TDVTableItemInfo *table = document.AddTable(2, 2);
    // The merge, the text and the row alignment put more kinds of data into the stream, so the
    // loops below cut and change those parts too.
    table->Rows->MergeCells(1, 0, false, true, 1, 2);
    SetText(*table->GetCell(0, 0), "text");
    table->Rows->GetRow(0)->VAlign = dvcMiddle;
    const QByteArray stream = WriteTableStream(*table, WholeTable(*table));
    // Tries every shorter length, from the empty stream to one that lacks only its last byte, so
    // even the closing bytes are required.
    for (qsizetype n = 0; n < stream.size(); ++n) {
        TDVTableItemInfo read(&document);
        EXPECT_THROW(ReadTableStream(stream.left(n), read), EDocViewError) << n;
    }

    // Any single changed byte is read or refused with a library error, never trusted into a crash.
    for (qsizetype n = 0; n < stream.size(); ++n)
        for (const char value : {'\x00', '\x01', '\x7F', '\xFF'}) {
            // Each change starts from a fresh copy, so exactly one position differs at a time. Any
            // exception of another type escapes the handler and fails the test.
            QByteArray changed = stream;
            changed[n] = value;
            TDVTableItemInfo read(&document);
            try {
                ReadTableStream(changed, read);
            } catch (const EDocViewError &) {
            }
        }

    TDVTableItemInfo read(&document);
    QByteArray name;
    int mode = 0;
    int state = 0;
    // ReadDVFLine reports bad data through its result and not by throwing. The first call gets
    // valid hex of a stream cut after 20 bytes, the second a character that is no hex digit.
    EXPECT_FALSE(read.ReadDVFLine(stream.left(20).toHex().toUpper(), &document, dvfrtText, 2, 3, name, mode, state));
    EXPECT_FALSE(read.ReadDVFLine("5G", &document, dvfrtText, 2, 3, name, mode, state));
    // The same table object is used again, so a refused line must not prevent a later good one
    // from being read.
    EXPECT_TRUE(read.ReadDVFLine(stream.toHex().toUpper(), &document, dvfrtText, 2, 3, name, mode, state));
    EXPECT_EQ(read.GetCell(1, 0)->ColSpan, 2);
}

} // namespace
} // namespace dv
