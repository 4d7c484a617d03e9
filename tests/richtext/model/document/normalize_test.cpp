/*
 * Tests two upkeep jobs of a document: joining neighbouring text items and keeping track of the
 * styles in use. The merging tests first ask CanMergeTextItems about single pairs, then let
 * NormalizeRange apply the same decision to whole ranges and nested cells. The style tests fill a
 * TDVStyleUsage record from the document and the sheet, following references between styles, and
 * finally renumber the items' styles. Style tables come from TestStyleSheet, whose entries each
 * test changes directly.
 */
#include "richtext/model/document/test_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::MakeText;
using testing::TestDocument;
using testing::TestStyleSheet;
using testing::TestTableItem;

// Collects the stored bytes without any conversion, so Unicode items compare as their UTF-16
// bytes.
std::vector<QByteArray> Texts(const TCustomDVData &document)
{
    std::vector<QByteArray> texts;
    for (int i = 0; i < document.GetItemCount(); ++i)
        texts.push_back(document.GetItemTextRaw(i));
    return texts;
}

// The document holds a plain pointer to the sheet, so Sheet is declared first and outlives it.
class TextMerging : public ::testing::Test
{
protected:
    TestStyleSheet Sheet;
    TestDocument Document;
    void SetUp() override { Document.Sheet = &Sheet; }

    // Two items: first (style 0, paragraph start) and second as the case shapes it.
    bool CanMerge(const QByteArray &first, const QByteArray &second, int secondStyle, bool continues, bool force,
                  const std::function<void(TCustomDVItemInfo &)> &shape = {})
    {
        // A fresh document for each question keeps the cases independent, while the shared Sheet
        // lets a test change a style between two calls.
        TestDocument document;
        document.Sheet = &Sheet;
        document.AddText(first, 0, 0);
        document.AddText(second, secondStyle, continues ? -1 : 0);
        // Runs after both items are in place, so nothing done while adding them can undo the
        // change.
        if (shape)
            shape(*document.GetItem(1));
        return document.CanMergeTextItems(0, document.GetItem(0), force, document.GetItem(1));
    }
};

TEST_F(TextMerging, DecidesWhichNeighboursBecomeOneRun)
{
    // Equal styles within one paragraph merge. A paragraph start blocks that unless force is set,
    // and a different style blocks it too.
    EXPECT_TRUE(CanMerge("ab", "cd", 0, true, false));
    EXPECT_FALSE(CanMerge("ab", "cd", 0, false, false));
    EXPECT_TRUE(CanMerge("ab", "cd", 0, false, true));
    EXPECT_FALSE(CanMerge("ab", "cd", 1, true, false));
    // An empty text merges with a continuing neighbour whatever their styles.
    EXPECT_TRUE(CanMerge("", "cd", 1, true, false));
    EXPECT_TRUE(CanMerge("ab", "", 2, true, false));
    // Being empty lifts only the style condition; the paragraph break still counts.
    EXPECT_FALSE(CanMerge("", "cd", 1, false, false));
    // Hints, tags and checkpoints keep runs apart.
    EXPECT_FALSE(CanMerge("ab", "cd", 0, true, false, [](TCustomDVItemInfo &item) { item.SetHint("h"); }));
    EXPECT_FALSE(
        CanMerge("ab", "cd", 0, true, false, [](TCustomDVItemInfo &item) { item.SetTag(TDVTag::FromInteger(3)); }));
    EXPECT_FALSE(CanMerge("ab", "cd", 0, true, false,
                          [](TCustomDVItemInfo &item) { item.Checkpoint = std::make_unique<TDVCPInfo>(); }));
    // A text style protected against joining keeps two non-empty runs apart.
    Sheet.Text[0].JoinProtected = true;
    EXPECT_FALSE(CanMerge("ab", "cd", 0, true, false));
    EXPECT_TRUE(CanMerge("ab", "", 0, true, false));
    EXPECT_TRUE(CanMerge("", "cd", 0, true, false));
    // So do paragraph-default runs that resolve to text styles of different Unicode modes.
    Sheet.Text[0].JoinProtected = false;
    // The second run has no text style of its own: paragraph style 1 sends it to text style 2,
    // which is Unicode, while the first run uses style 0, which is not.
    Sheet.Text[2].Unicode = true;
    Sheet.Para[1].DefStyleNo = 2;
    EXPECT_FALSE(CanMerge("ab", "cd", DVStyleNoParaDefault, true, false, [](TCustomDVItemInfo &item) {
        item.ParaNo = 1;
        item.SetContinuesPara(true);
    }));
    // Non-text items never merge.
    TestDocument document;
    document.AddText("a");
    document.AddItem("", testing::MakeObject(dvsPicture));
    // Force is set in both calls to show that it overrides neither the item type nor a missing
    // neighbour.
    EXPECT_FALSE(document.CanMergeTextItems(0, document.GetItem(0), true, document.GetItem(1)));
    EXPECT_FALSE(document.CanMergeTextItems(0, document.GetItem(0), true, nullptr));
}

TEST_F(TextMerging, NormalizingMergesRunsInsideTheRangeAndInNestedDocuments)
{
    Document.AddText("a", 0, 0);
    Document.AddText("b", 0, -1);
    Document.AddText("c", 1, -1);
    Document.AddText("d", 1, -1);
    Document.AddText("e", 1, 0);
    auto table = std::make_unique<TestTableItem>(nullptr);
    TestDocument *cell = table->AddCell(Document);
    cell->AddText("x", 0, 0);
    cell->AddText("y", 0, -1);
    Document.AddItem("", std::move(table));
    Document.AddText("f", 1, -1);
    Document.AddText("g", 1, -1);

    // The negative start is cut to 0. Items 0 to 3 become "ab" and "cd"; "e" shares the style of
    // "cd" but starts a paragraph. The table lies outside the range, so its cell keeps two runs.
    Document.NormalizeRange(-5, 3);
    EXPECT_EQ(Texts(Document), (std::vector<QByteArray>{"ab", "cd", "e", "", "f", "g"}));
    EXPECT_EQ(Texts(*cell), (std::vector<QByteArray>{"x", "y"}));
    // The table is now item 3, and the end is cut to the last item, 5. The cell is normalized
    // along with the table that holds it, and "f" and "g" join.
    Document.NormalizeRange(3, 99);
    EXPECT_EQ(Texts(Document), (std::vector<QByteArray>{"ab", "cd", "e", "", "fg"}));
    EXPECT_EQ(Texts(*cell), (std::vector<QByteArray>{"xy"}));
    // The merged item's checkpoint count and the removed item's hooks stay consistent.
    EXPECT_EQ(Document.GetCheckpointCount(), 0);
}

TEST_F(TextMerging, AnEmptyFirstRunGivesWayToTheSecondWithoutLosingItsFormOrCheckpoint)
{
    Sheet.Text[2].Unicode = true;
    Document.AddText("before", 0, 0);
    Document.AddCheckpoint("cp", false, TDVTag{});
    Document.AddText("", 0, 1);
    auto unicode = MakeText(2, -1);
    unicode->ItemOptions = dvioUnicode;
    // The length is given because the text holds zero bytes, at which a plain literal would end:
    // two UTF-16 characters in four bytes.
    Document.AddItem(QByteArray("c\0d\0", 4), std::move(unicode));

    // Items 1 and 2 merge. The result takes style, Unicode option and bytes from the second run,
    // but paragraph 1 and the checkpoint from the empty first one.
    Document.NormalizeRange(0, 2);
    ASSERT_EQ(Document.GetItemCount(), 2);
    const TCustomDVItemInfo *merged = Document.GetItem(1);
    EXPECT_EQ(merged->StyleNo, 2);
    EXPECT_EQ(merged->ItemOptions, dvioUnicode);
    EXPECT_EQ(merged->ParaNo, 1);
    EXPECT_EQ(Document.GetItemTextRaw(1), QByteArray("c\0d\0", 4));
    ASSERT_NE(merged->Checkpoint, nullptr);
    EXPECT_EQ(merged->Checkpoint->Name, "cp");
    // The checkpoint points back at its item, so this link has to lead to the item that survives.
    EXPECT_EQ(Document.GetFirstCheckpoint()->ItemInfo, merged);
    EXPECT_EQ(Document.GetCheckpointCount(), 1);
}

// An item holds a single checkpoint, so merging two items that each have one would lose a name.
// Even force does not allow it.
TEST_F(TextMerging, AnEmptyRunThatWouldDropACheckpointStaysApart)
{
    Document.AddCheckpoint("a", false, TDVTag{});
    Document.AddText("", 0, 0);
    Document.AddCheckpoint("b", false, TDVTag{});
    Document.AddText("x", 0, -1);
    EXPECT_FALSE(Document.CanMergeTextItems(0, Document.GetItem(0), true, Document.GetItem(1)));
    Document.NormalizeRange(0, 1);
    EXPECT_EQ(Document.GetItemCount(), 2);
    EXPECT_EQ(Document.GetCheckpointCount(), 2);
}

TEST(StyleUsage, PreparingMarksStandardStylesAndTheDefaultUnicodeStyle)
{
    TestStyleSheet sheet;
    sheet.Text[1].Standard = true;
    sheet.Para[0].Standard = true;
    // Style 2 is marked because it is the default Unicode style, style 1 because it is standard,
    // and style 0 stays 0.
    sheet.DefUnicode = 2;
    TDVStyleUsage usage;
    usage.CheckTextStyles = true;
    usage.CheckParaStyles = false;
    PrepareStyleUsage(usage, sheet);
    EXPECT_EQ(usage.TextStyles.Values(), (std::vector<int32_t>{0, 1, 1}));
    // Paragraph styles are not to be checked, so all of them count as used and none could be taken
    // for removable.
    EXPECT_EQ(usage.ParaStyles.Values(), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(usage.ListStyles.Count(), 0);
    EXPECT_TRUE(usage.Initialized);

    // A second call leaves an initialised record alone.
    usage.TextStyles.Put(0, 5);
    PrepareStyleUsage(usage, sheet);
    EXPECT_EQ(usage.TextStyles.Get(0), 5);

    // The sheet has text styles 0 to 2, so 3 points past the end and is reset to -1 in the sheet
    // itself.
    sheet.DefUnicode = 3;
    TDVStyleUsage fresh;
    fresh.CheckTextStyles = true;
    PrepareStyleUsage(fresh, sheet);
    EXPECT_EQ(sheet.DefUnicode, -1);
}

TEST(StyleUsage, MarksWhatTheDocumentNeedsAndRepairsBrokenReferences)
{
    TestStyleSheet sheet;
    sheet.Text.resize(6);
    sheet.Para.resize(4);
    sheet.List.resize(3);
    // Text: 1 based on 2, whose next style is 3; 4 points past the end.
    sheet.Text[1].References = {2, -1};
    sheet.Text[2].References = {-1, 3};
    sheet.Text[4].References = {9, -1};
    // Paragraphs: 1 has next paragraph 2, which uses text style 5 by default; 3 is based on a missing one.
    sheet.Para[1].References = {-1, 2};
    sheet.Para[2].DefStyleNo = 5;
    sheet.Para[3].References = {7, -1};
    sheet.List[1].References = {0, -1};
    sheet.List[2].References = {8, -1};

    TestDocument document;
    document.Sheet = &sheet;
    document.AddText("a", 1, 1);
    document.AddText("b", 4, -1);

    TDVStyleUsage usage;
    usage.CheckTextStyles = usage.CheckParaStyles = usage.CheckListStyles = true;
    // Text 1 leads to 2 and on to 3, and text 4 is used by "b". Paragraph 1 leads to 2, whose
    // default adds text 5. Nothing reaches text 0, paragraph 0 or paragraph 3.
    document.MarkStylesInUse(usage);
    EXPECT_EQ(usage.TextStyles.Values(), (std::vector<int32_t>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(usage.ParaStyles.Values(), (std::vector<int32_t>{0, 1, 1, 0}));
    EXPECT_EQ(usage.ListStyles.Values(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(sheet.Text[4].References[0], -1);
    // Unused styles are not visited, so their broken references stay.
    EXPECT_EQ(sheet.Para[3].References[0], 7);

    // A used list style pulls in its base; a broken base of a used list is repaired.
    TDVStyleUsage lists;
    lists.CheckListStyles = true;
    PrepareStyleUsage(lists, sheet);
    // The record is already initialised, so marks set by hand survive and serve as starting
    // points: list 1 pulls in its base 0, while list 2 has the missing base 8.
    lists.ListStyles.Put(1, 1);
    lists.ListStyles.Put(2, 1);
    document.MarkStylesInUse(lists);
    EXPECT_EQ(lists.ListStyles.Values(), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(sheet.List[2].References[0], -1);
}

TEST(StyleUsage, RenumberingReachesEveryItem)
{
    TestDocument document;
    document.AddText("a", 3, 2);
    document.AddText("b", 1, -1);
    TDVStyleRenumbering renumbering;
    renumbering.TextStyles = TDVIntegerList::CreateFilled(4, 1);
    renumbering.TextStyles.Put(3, 2);
    renumbering.ParaStyles = TDVIntegerList::CreateFilled(3, 2);
    // The results fit one rule, new = old - (entry - 1): text 3 with entry 2 becomes 2, text 1
    // with entry 1 stays 1, and paragraph 2 with entry 2 becomes 1.
    document.RenumberItemStyles(renumbering);
    EXPECT_EQ(document.GetItem(0)->StyleNo, 2);
    EXPECT_EQ(document.GetItem(1)->StyleNo, 1);
    EXPECT_EQ(document.GetItemPara(0), 1);
    EXPECT_EQ(document.GetItemPara(1), 1);
}

} // namespace
} // namespace dv
