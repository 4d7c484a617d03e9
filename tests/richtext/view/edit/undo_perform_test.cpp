/*
 * Performs undo and redo against test editing data that writes each step to a log, and compares
 * that log as a whole or in part. TestRecord answers the questions asked around Perform from a
 * fixed shape and records its inverse into the list being filled, so undoing a group builds its
 * redo group and the other way round. Later tests use real typing records on real item text. The
 * group is performed from its last record to its first, and the item ranges of its records are
 * joined to decide what is formatted again.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/undo_item_helpers.h"
#include "richtext/view/edit/undo_typing.h"
#include "undo_test_data.h"

#include <gtest/gtest.h>

#include <functional>

namespace dv {
namespace {

using testing::UndoTestEditData;
using Strings = std::vector<std::string>;

// What a record in the tests says about itself.
struct RecordShape
{
    // ItemNo and LastItemNo give the touched range; a LastItemNo of -1 means just the one item,
    // and an ItemNo of -1 names no item, so everything is formatted. Delta is the change in the
    // number of items that performing the record brings.
    int ItemNo = 0;
    int LastItemNo = -1;
    int Delta = 0;
    bool Format = true;
    bool FullAfter = false;
    bool Root = false;
};

// A record that logs what it is asked and, when performed, records its inverse (its own copy with a
// primed name) into the list the editing data records into, as the editing primitives do.
class TestRecord : public TDVUndoItemNoInfo
{
public:
    TestRecord(std::string name, const RecordShape &shape) : Name(std::move(name)), Shape(shape)
    {
        // Copied into the base class fields, because the undo list knows only those and not Shape.
        ItemNo = shape.ItemNo;
        LastItemNo = shape.LastItemNo;
    }

    std::string Name;
    RecordShape Shape;
    std::function<void()> OnPerform;

    // The cast is unchecked, so these records may only be performed on an UndoTestEditData.
    static std::vector<std::string> &Log(TDVUndoEditData &data) { return static_cast<UndoTestEditData &>(data).Log; }

    bool NeedsFullFormatBefore(TDVUndoEditData &data) override
    {
        Log(data).push_back("before " + Name);
        return false;
    }
    bool NeedsFullFormatAfter(TDVUndoEditData &data) override
    {
        Log(data).push_back("after " + Name);
        return Shape.FullAfter;
    }
    bool NeedsFormat() const override { return Shape.Format; }
    bool NeedsRootFormat() const override { return Shape.Root; }
    int ItemCountDelta() const override { return Shape.Delta; }
    void Perform(TDVUndoEditData &data) override
    {
        // The order matters when OnPerform throws: the log already has the entry, but no inverse
        // is recorded.
        Log(data).push_back("perform " + Name);
        if (OnPerform)
            OnPerform();
        // The list is asked for at this moment, since it is the redo list during an undo and the
        // undo list during a redo. If there is none, nothing is recorded.
        if (TDVUndoList *list = static_cast<UndoTestEditData &>(data).RecordingList())
            list->AddRecord(std::make_unique<TestRecord>(Name + "'", Shape));
    }
};

// A bracket around item-property changes: it measures its item when asked before Perform, as the
// item-modification brackets do.
class TestBracket : public TestRecord, public TDVUndoBracket
{
public:
    TestBracket(std::string name, int itemNo, bool opening) : TestRecord(std::move(name), {itemNo}), Opening(opening) {}

    bool Opening;
    // The item's width before the change. It stays -1 until the bracket measures it or receives it
    // from its partner through SetStoredOldWidth.
    int Width = -1;

    bool IsOpening() const override { return Opening; }
    int StoredOldWidth() const override { return Width; }
    void SetStoredOldWidth(int width) override { Width = width; }
    TDVUndoBracket *AsBracket() override { return this; }

    bool NeedsFullFormatBefore(TDVUndoEditData &data) override
    {
        // Must happen before any record between the brackets is performed, because afterwards the
        // old width can no longer be measured.
        Width = data.GetLineMinWidthOnCanvas(ItemNo);
        return TestRecord::NeedsFullFormatBefore(data);
    }
    bool NeedsFullFormatAfter(TDVUndoEditData &data) override
    {
        // Writes its own entry instead of calling the base method, so that the log shows which old
        // width arrived here.
        Log(data).push_back("after " + Name + " old width " + std::to_string(Width));
        return ItemWidthChanged(ItemNo, Width, data);
    }
};

std::vector<std::string> RecordNames(const TDVUndoInfos &group)
{
    std::vector<std::string> names;
    // The cast to a reference throws if a record is of another type, so a wrong record fails the
    // test and is not skipped.
    for (int i = 0; i < group.Count(); ++i)
        names.push_back(dynamic_cast<const TestRecord &>(*group[i]).Name);
    return names;
}

class UndoPerform : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<QByteArray> texts;
        for (int i = 0; i < 10; ++i)
            texts.push_back("t" + QByteArray::number(i));
        Data.Document.Fill(texts);
    }

    TestRecord *AddGroup(uint8_t kind, const QString &caption, const std::vector<RecordShape> &records)
    {
        // Each group gets the caret at item 3, offset 2, which is where "caret 3,2" in the
        // expected log comes from.
        Data.Undo.BeginGroup(kind, caption, 3, 2);
        TestRecord *last = nullptr;
        for (const RecordShape &shape : records) {
            // Records are named by their position in the group: A for the first, B for the second.
            // The list owns them, and the pointer returned to the last one is valid only while its
            // group exists.
            auto record =
                std::make_unique<TestRecord>(std::string(1, static_cast<char>('A' + Data.Undo.Last()->Count())), shape);
            last = record.get();
            Data.Undo.AddRecord(std::move(record));
        }
        return last;
    }

    UndoTestEditData Data;
};

TEST_F(UndoPerform, UndoPerformsLastToFirstAndRedoBringsTheChangeBack)
{
    // A touches item 2 and B item 4. Joined they cover 2 to 4, and one more on each side gives the
    // expected 1 to 5. Spelling starts from the lowest touched item, 2.
    AddGroup(dvugDeletion, "Delete", {{2}, {4}});
    Data.Undo.Undo(Data);
    EXPECT_EQ(Data.Log, (Strings{"open redo 1 Delete", "deselect", "before B", "perform B", "after B", "before A",
                                 "perform A", "after A", "spelling from 2", "reformat 1..5 shift 0", "caret 3,2"}));
    EXPECT_TRUE(Data.Undo.IsEmpty());
    ASSERT_EQ(Data.Redo.Count(), 1);
    EXPECT_EQ(Data.Redo.LastGroupKind(), dvugDeletion);
    EXPECT_EQ(Data.Redo.Last()->GroupCaption, "Delete");
    EXPECT_EQ(RecordNames(*Data.Redo.Last()), (Strings{"B'", "A'"}));

    Data.Log.clear();
    Data.Redo.Redo(Data);
    EXPECT_EQ(Data.Log.front(), "open undo 1 Delete flush");
    EXPECT_TRUE(Data.Redo.IsEmpty());
    ASSERT_EQ(Data.Undo.Count(), 1);
    // The redo group holds B', A' and is performed from its end as well, so A' comes first. This
    // puts the records back in their first order, and another undo would again start with B.
    EXPECT_EQ(RecordNames(*Data.Undo.Last()), (Strings{"A''", "B''"}));
}

struct RangeCase
{
    const char *Name;
    std::vector<RecordShape> Records;
    // These two widths decide about a full format. A record asking for one gets it when they
    // differ, as with 50 and 80, but only its own range when both are 50.
    int DocumentWidth;
    int MinDocumentWidth;
    std::string Formatting;
};

void PrintTo(const RangeCase &c, std::ostream *out)
{
    *out << c.Name;
}

class UndoPerformRange : public UndoPerform, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(UndoPerformRange, ReformatsWhatTheRecordsTouch)
{
    const RangeCase &c = GetParam();
    // In the case EarlierInsertsPushLaterRecords the second record is performed first and inserts
    // 2 items at 4. The end of the other record's range, 5, moves to 7, so items 2 to 7 are
    // touched and 1 to 8 are formatted. Near the end the range is cut: inserting 3 items at 8
    // would reach past the document, so it stops at 9.
    AddGroup(dvugInsertion, "", c.Records);
    Data.Document.DocumentWidth = c.DocumentWidth;
    Data.MinDocumentWidth = c.MinDocumentWidth;
    Data.Undo.Undo(Data);
    std::string formatting;
    // The last matching entry is kept. The text stays empty if nothing was formatted, which is
    // what NoFormatNeeded expects although its record asks for a full format.
    for (const std::string &entry : Data.Log)
        if (entry.rfind("reformat", 0) == 0 || entry == "format")
            formatting = entry;
    EXPECT_EQ(formatting, c.Formatting);
}

// Ten items, one draw item each; the paragraph range adds one draw item on each side.
INSTANTIATE_TEST_SUITE_P(
    UndoPerform, UndoPerformRange,
    ::testing::Values(RangeCase{"OneItem", {{3}}, 50, 50, "reformat 2..4 shift 0"},
                      RangeCase{"RangesJoin", {{1}, {3, 5}}, 50, 50, "reformat 0..6 shift 0"},
                      RangeCase{"InsertedItemsWiden", {{4, -1, 2}}, 50, 50, "reformat 3..7 shift 2"},
                      RangeCase{
                          "EarlierInsertsPushLaterRecords", {{2, 5}, {4, -1, 2}}, 50, 50, "reformat 1..8 shift 2"},
                      RangeCase{"RemovedItemsKeepTheirRange", {{4, 5, -2}}, 50, 50, "reformat 3..7 shift -2"},
                      RangeCase{"RangeStopsAtTheLastItem", {{8, -1, 3}}, 50, 50, "reformat 7..9 shift 3"},
                      RangeCase{"SilentRecordTouchesEverything", {{-1}}, 50, 50, "reformat 0..9 shift 0"},
                      RangeCase{"NoFormatNeeded", {{3, -1, 0, false, true}}, 50, 80, ""},
                      RangeCase{"WidthChangedFormatsAll", {{3, -1, 0, true, true}}, 50, 80, "format"},
                      RangeCase{"SameWidthFormatsPartly", {{3, -1, 0, true, true}}, 50, 50, "reformat 2..4 shift 0"}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return info.param.Name; });

TEST_F(UndoPerform, PerformLockAndCellEditorAndRootFormat)
{
    AddGroup(dvugItemModification, "", {{3, -1, 0, true, false, true}});
    // The record asks for a root format, the data acts as a cell editor and performing is locked.
    // In this combination the log ends with "format root", with neither a partial format nor a
    // caret entry.
    Data.Undo.PerformLock = 1;
    Data.CellEditor = true;
    Data.Undo.Undo(Data);
    EXPECT_EQ(Data.Log, (Strings{"open redo 13 ", "deselect", "before A", "perform A", "after A", "spelling from 3",
                                 "format root"}));
}

TEST_F(UndoPerform, BracketsMeasureTheirItemAroundEverythingBetweenThem)
{
    Data.Document.DocumentWidth = 50;
    Data.MinDocumentWidth = 60;
    // The line is 30 wide when the closing bracket measures it. The inner record then makes it 60,
    // which is more than the document width of 50, so the opening bracket must ask for a full
    // format.
    Data.LineWidths[1] = 30;
    Data.Undo.BeginGroup(dvugItemModification, "", 1, 1);
    Data.Undo.AddRecord(std::make_unique<TestBracket>("open", 1, true));
    auto inner = std::make_unique<TestRecord>("inner", RecordShape{1});
    inner->OnPerform = [this] { Data.LineWidths[1] = 60; };
    Data.Undo.AddRecord(std::move(inner));
    Data.Undo.AddRecord(std::make_unique<TestBracket>("close", 1, false));
    // Undo meets the closing bracket first and the opening one last. The 30 is measured by the
    // first and handed to the second, which compares it with the new width. The inner record is
    // performed without being asked before or after, as the log shows.
    Data.Undo.Undo(Data);
    EXPECT_EQ(Data.Log, (Strings{"open redo 13 ", "deselect", "before close", "perform close", "perform inner",
                                 "perform open", "after open old width 30", "spelling from 1", "format", "caret 1,1"}));
}

TEST_F(UndoPerform, AFailingRecordLeavesItsGroup)
{
    TestRecord *record = AddGroup(dvugDeletion, "", {{2}});
    record->OnPerform = [] { throw EDocViewError("failed"); };
    // The group leaves the list only after its records have been performed, so after the exception
    // it is still there.
    EXPECT_THROW(Data.Undo.Undo(Data), EDocViewError);
    EXPECT_EQ(Data.Undo.Count(), 1);

    UndoTestEditData empty;
    for (TDVUndoList *list : {&empty.Undo, &empty.Redo}) {
        try {
            list == &empty.Undo ? list->Undo(empty) : list->Redo(empty);
            ADD_FAILURE() << "no exception";
        } catch (const EDocViewError &error) {
            EXPECT_STREQ(error.what(), "Undo buffer is empty");
        }
    }
}

// Typing is undone and redone one character at a time, in single-byte and in UTF-16 items.
class UndoTyping : public ::testing::TestWithParam<bool>
{
protected:
    QByteArray Text(const char16_t *text) const
    {
        // Builds the bytes the item should contain in the current mode: two per character for
        // Unicode, one otherwise.
        const QString s = QString::fromUtf16(text);
        return GetParam() ? WideStringToRawUnicode(s) : s.toLatin1();
    }
};

TEST_P(UndoTyping, OneCharacterPerCommand)
{
    const bool unicode = GetParam();
    UndoTestEditData data;
    data.Document.Fill({"", "", "wxyzabc"});
    if (unicode) {
        // The flag and the bytes have to change together. With only one of them changed, the
        // item's text would be read in the wrong width.
        data.Document.GetItem(2)->ItemOptions |= dvioUnicode;
        data.Document.SetItemTextRaw(2, Text(u"wxyzabc"));
    }
    // In "wxyzabc" the letters a, b and c are at offsets 5, 6 and 7, so this records them as if
    // they had just been typed.
    for (int offset : {5, 6, 7})
        data.Undo.AddTyping(2, offset, unicode);
    ASSERT_EQ(data.Undo.Count(), 1);
    EXPECT_EQ(data.Undo.Last()->CaretOffset, 7);

    const std::vector<const char16_t *> afterUndo = {u"wxyzab", u"wxyza", u"wxyz"};
    for (int step = 0; step < 3; ++step) {
        // Each call takes one character off the end of the run, and the group stays in the list
        // until the run is empty. The caret lands where the character was: 7, then 6, then 5.
        data.Undo.Undo(data);
        EXPECT_EQ(data.Document.GetItemTextRaw(2), Text(afterUndo[static_cast<size_t>(step)])) << step;
        EXPECT_EQ(data.CaretOffset, 7 - step) << step;
    }
    EXPECT_TRUE(data.Undo.IsEmpty());
    ASSERT_EQ(data.Redo.Count(), 1);
    EXPECT_EQ(data.Redo.LastGroupKind(), dvugTyping);
    EXPECT_EQ(dynamic_cast<const TDVRedoTypingInfo &>(*data.Redo.Last()->Items(0)).Text, Text(u"cba"));

    const std::vector<const char16_t *> afterRedo = {u"wxyza", u"wxyzab", u"wxyzabc"};
    for (int step = 0; step < 3; ++step) {
        // Redo takes the characters from the end of "cba", so a comes back first. The caret ends
        // up behind each inserted character: 6, 7, 8.
        data.Redo.Redo(data);
        EXPECT_EQ(data.Document.GetItemTextRaw(2), Text(afterRedo[static_cast<size_t>(step)])) << step;
        EXPECT_EQ(data.CaretOffset, 6 + step) << step;
    }
    EXPECT_TRUE(data.Redo.IsEmpty());
    ASSERT_EQ(data.Undo.Count(), 1);
    // The three single steps must have merged again into one run equal to the recorded one, so
    // that another undo works the same way.
    const auto &run = dynamic_cast<const TDVUndoTypingInfo &>(*data.Undo.Last()->Items(0));
    EXPECT_EQ(run.StartOffset, 5);
    EXPECT_EQ(run.CharCount, 3);
    EXPECT_EQ(run.Unicode, unicode);
    EXPECT_EQ(data.Undo.Last()->CaretOffset, 7);
}

INSTANTIATE_TEST_SUITE_P(UndoPerform, UndoTyping, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "Unicode" : "SingleByte";
});

TEST(UndoTypingRecord, ARunThatNoLongerFitsItsItemFails)
{
    UndoTestEditData data;
    data.Document.Fill({"ab"});
    // The item has two characters, but the run claims offsets 3 and 4. The undo has to notice this
    // before it changes anything: the text and the group must both be unchanged after the
    // exception.
    data.Undo.AddTyping(0, 3, false);
    data.Undo.AddTyping(0, 4, false);
    try {
        data.Undo.Undo(data);
        FAIL() << "no exception";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "Undo error");
    }
    EXPECT_EQ(data.Document.GetItemTextRaw(0), QByteArray("ab"));
    EXPECT_EQ(data.Undo.Count(), 1);
}

TEST(ItemWidthChanged, TheLineSetOrNowExceedsTheDocumentWidth)
{
    struct Case
    {
        int OldWidth, NewWidth, DocumentWidth;
        bool Expected;
    };
    // A changed width matters if the old one reached the document width or the new one goes beyond
    // it. With a document width of 100, going from 100 to 80 or from 80 to 120 counts, while 80 to
    // 90 stays below it and 100 to 100 is no change.
    for (const Case &c : {Case{100, 80, 100, true}, Case{80, 120, 100, true}, Case{80, 90, 100, false},
                          Case{100, 100, 100, false}, Case{120, 90, 100, true}}) {
        SCOPED_TRACE(std::to_string(c.OldWidth) + " " + std::to_string(c.NewWidth));
        UndoTestEditData data;
        data.Document.Fill({"a"});
        data.Document.DocumentWidth = c.DocumentWidth;
        // The function is given only the old width; it gets the new one by measuring the line
        // through data.
        data.LineWidths[0] = c.NewWidth;
        EXPECT_EQ(ItemWidthChanged(0, c.OldWidth, data), c.Expected);
    }
}

} // namespace
} // namespace dv
