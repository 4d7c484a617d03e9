/*
 * Builds small documents in memory and checks the rules TCustomDVData keeps while items are added,
 * inserted, deleted, moved, borrowed and searched. Items enter through AddItem, AddText or
 * InsertItem, and the tests read back style, paragraph number and options, because adding may
 * change the values an item came with. Later tests nest documents in table cells, where a cell
 * passes questions about settings, pictures and palettes up to its root. Expected item numbers
 * follow from the order of the add calls, counting items the document puts in by itself.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/test_document.h"

#include <QObject>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::MakeObject;
using testing::MakeText;
using testing::TestDocument;
using testing::TestTableItem;

// Snapshot of the values that the paragraph rules may rewrite. The defaulted comparison lets a
// whole document be checked with one EXPECT_EQ on vectors.
struct ItemShape
{
    int StyleNo;
    int ParaNo;
    uint8_t Options;
    bool operator==(const ItemShape &) const = default;
};

// Takes StyleNo from the item itself, so a negative style shows up as stored and not as the text
// style it resolves to.
std::vector<ItemShape> Shapes(const TCustomDVData &document)
{
    std::vector<ItemShape> shapes;
    for (int i = 0; i < document.GetItemCount(); ++i)
        shapes.push_back({document.GetItem(i)->StyleNo, document.GetItemPara(i), document.GetItemOptions(i)});
    return shapes;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ItemShape. The cast matters because a uint8_t would be streamed as a character.
void PrintTo(const ItemShape &shape, std::ostream *out)
{
    *out << "{" << shape.StyleNo << "," << shape.ParaNo << "," << int(shape.Options) << "}";
}

TEST(TCustomDVData, AddingAppliesTheParagraphRule)
{
    TestDocument document;
    document.AddItem("a", MakeText(0, -1)); // first item: starts paragraph 0
    document.AddItem("b", MakeText(1, 3));  // paragraph start with its own ParaNo
    document.AddItem("c", MakeText(2, -1)); // continues paragraph 3
    auto lineBreak = MakeText(0, -1);
    lineBreak->ItemOptions = dvioLineBreakBefore;
    document.AddItem("d", std::move(lineBreak)); // -1 wins: continues, break dropped
    auto broken = MakeText(0, 1);
    broken->ItemOptions = dvioLineBreakBefore | dvioContinuesPara;
    document.AddItem("e", std::move(broken)); // keeps its line break, option 1 cleared
    auto table = std::make_unique<TestTableItem>(nullptr);
    table->ParaNo = 0;
    document.AddItem("", std::move(table));
    document.AddItem("f", MakeText(0, -1)); // after a full line: new paragraph 0
    auto fullWithBreak = std::make_unique<TestTableItem>(nullptr);
    fullWithBreak->ParaNo = 2;
    fullWithBreak->ItemOptions = dvioLineBreakBefore;
    document.AddItem("", std::move(fullWithBreak)); // a full line drops its line break

    // Paragraph number 3 comes from "b" and is handed on through the continuations: "c" takes it
    // from "b", and "d" from "c".
    const std::vector<ItemShape> expected = {
        {0, 0, 0},        {1, 3, 0}, {2, 3, dvioContinuesPara}, {0, 3, dvioContinuesPara}, {0, 1, dvioLineBreakBefore},
        {dvsTable, 0, 0}, {0, 0, 0}, {dvsTable, 2, 0},
    };
    EXPECT_EQ(Shapes(document), expected);
    EXPECT_EQ(document.GetItemTextRaw(6), "f");
}

// Starting paragraph 2 while the marker of paragraph 1 stands alone makes the document put an
// empty text item between them. The marker is item 0, the filler item 1 and "x" item 2.
TEST(TCustomDVData, AParagraphNeverEndsWithAListMarker)
{
    TestDocument document;
    document.AddItem("", MakeObject(dvsListMarker, 1));
    document.AddItem("x", MakeText(0, 2));
    const std::vector<ItemShape> expected = {{dvsListMarker, 1, 0}, {0, 1, dvioContinuesPara}, {0, 2, 0}};
    EXPECT_EQ(Shapes(document), expected);
    EXPECT_EQ(document.GetItemTextRaw(1), "");
    // A continuation after a marker joins its paragraph directly.
    document.AddItem("", MakeObject(dvsListMarker, 2));
    document.AddItem("y", MakeText(0, -1));
    // Three items from above, the marker and "y" make 5; a needless filler would make 6.
    EXPECT_EQ(document.GetItemCount(), 5);
    EXPECT_EQ(document.GetItemTextRaw(4), "y");
}

// Covers two conversions on adding: tabs become spaces, and the Unicode option follows the text
// style in force. The same tab gives two spaces under the test style sheet and eight in a document
// without a sheet.
TEST(TCustomDVData, AddedTextTakesTheFormOfItsParagraphsTextStyle)
{
    testing::TestStyleSheet sheet;
    sheet.Text[2].Unicode = true;
    sheet.Para[1].DefStyleNo = 2;
    TestDocument document;
    document.Sheet = &sheet;
    document.AddText("a\tb", 0, 0);
    // The explicit length is needed because the UTF-16 bytes contain zeros, which would end a
    // plain C string early.
    document.AddText(QByteArray("\t\0x\0", 4), -5, 1);
    // Paragraph -1 continues paragraph 1, so the default style is looked up there and "y" becomes
    // Unicode as well.
    document.AddText(QByteArray("y\0", 2), DVStyleNoParaDefault, -1);
    EXPECT_EQ(document.GetItemTextRaw(0), "a  b");
    EXPECT_EQ(document.GetItemOptions(0), 0);
    // A negative style stands for the paragraph's default text style, here a Unicode one.
    EXPECT_EQ(document.GetItem(1)->StyleNo, DVStyleNoParaDefault);
    // The tab turns into two spaces of two bytes each, and "x" takes two more, which gives 6
    // bytes.
    EXPECT_EQ(document.GetItemTextRaw(1), QByteArray(" \0 \0x\0", 6));
    EXPECT_EQ(document.GetItemOptions(1), dvioUnicode);
    EXPECT_EQ(document.GetItemOptions(2), dvioUnicode | dvioContinuesPara);

    TestDocument bare;
    bare.AddText("\t", 0, 0);
    EXPECT_EQ(bare.GetItemTextRaw(0), QByteArray(8, ' '));
}

// Actions records a number and a text for each report. An arrival gives 0 with the text as passed
// in, then 1 with no text; a departure gives 3 with the text the item holds at that time. Hence
// "typed" arrives but "changed" leaves.
TEST(TCustomDVData, ReportsEveryItemArrivingAndLeaving)
{
    TestDocument document;
    document.ChangedInsertText = "changed";
    document.AddItem("typed", MakeText(0));
    EXPECT_EQ(document.GetItemTextRaw(0), "changed");
    // Must be emptied before the insertion below, or "first" would be replaced too.
    document.ChangedInsertText.clear();
    int itemNo = 0;
    QByteArray text = "first";
    // Starts at 7, and flag at true, so that the checks after InsertItem prove both were
    // overwritten.
    int listNo = 7;
    bool flag = true;
    std::unique_ptr<TCustomDVItemInfo> item = MakeText(1, 0);
    item->ItemOptions = dvioContinuesPara;
    EXPECT_TRUE(document.InsertItem(itemNo, text, listNo, flag, true, item));
    EXPECT_EQ(listNo, -1);
    EXPECT_FALSE(flag);
    // Insertion leaves the options to the caller.
    EXPECT_EQ(document.GetItemOptions(0), dvioContinuesPara);
    EXPECT_EQ(document.GetItemTextRaw(1), "changed");
    document.DeleteItems(0, 1);
    document.Clear();
    const std::vector<std::string> expected = {"0:typed", "1:", "0:first", "1:", "3:first", "3:changed"};
    EXPECT_EQ(document.Actions, expected);
    EXPECT_EQ(document.GetItemCount(), 0);
}

// A first item at or past the end deletes nothing, a count that is too large is cut, and a count
// of 0 does nothing. With four items, DeleteItems(2, 10) removes items 2 and 3.
TEST(TCustomDVData, DeletingIsCutToTheItemsThatExist)
{
    TestDocument document;
    for (const char *text : {"0", "1", "2", "3"})
        document.AddText(text);
    document.DeleteItems(4, 2);
    EXPECT_EQ(document.GetItemCount(), 4);
    document.DeleteItems(2, 10);
    ASSERT_EQ(document.GetItemCount(), 2);
    EXPECT_EQ(document.GetItemTextRaw(1), "1");
    document.DeleteItems(0, 0);
    EXPECT_EQ(document.GetItemCount(), 2);
    EXPECT_THROW(document.GetItem(2), EListError);
}

// Item 2 continues the paragraph that starts at marker 1, so asking about item 2 gives the
// marker's option. Valid numbers here are 0 to 2; both 3 and -1 raise.
TEST(TCustomDVData, PageBreakOfAListParagraphIsHeldByItsMarker)
{
    TestDocument document;
    document.AddText("intro", 0, 0);
    auto marker = MakeObject(dvsListMarker, 1);
    marker->ItemOptions = dvioPageBreakBefore;
    document.AddItem("", std::move(marker));
    document.AddText("item", 0, -1);
    EXPECT_TRUE(document.GetPageBreakBefore(2));
    EXPECT_FALSE(document.GetPageBreakBefore(0));
    EXPECT_THROW(document.GetPageBreakBefore(3), EDocViewError);
    EXPECT_THROW(document.SetPageBreakBefore(-1, true), EDocViewError);

    // Setting it on a continuation starts a new paragraph there.
    document.SetPageBreakBefore(2, true);
    EXPECT_TRUE(document.IsParaStart(2));
    // Equality with this one option also proves that dvioContinuesPara was cleared.
    EXPECT_EQ(document.GetItemOptions(2), dvioPageBreakBefore);
    document.SetPageBreakBefore(2, false);
    // Taking the break away does not join the item to the marker's paragraph again; it stays a
    // paragraph start.
    EXPECT_EQ(document.GetItemOptions(2), 0);
}

// Text offsets run from 1 to the character count plus 1, so an empty text has the single place 1.
// Other items have 0 before them and 1 after.
TEST(TCustomDVData, CaretOffsetsCountCharacters)
{
    TestDocument document;
    document.AddText("");
    document.AddText("hello");
    auto unicode = MakeText(0);
    unicode->ItemOptions = dvioUnicode;
    document.AddItem(QByteArray("h\0e\0l\0l\0o\0", 10), std::move(unicode));
    document.AddItem("", MakeObject(dvsPicture));
    // The third entry holds 10 bytes of UTF-16, that is 5 characters, and ends at 6 just like the
    // one-byte "hello".
    const int expected[][2] = {{1, 1}, {1, 6}, {1, 6}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(document.GetItemStartOffset(i), expected[i][0]) << i;
        EXPECT_EQ(document.GetItemEndOffset(i), expected[i][1]) << i;
    }
}

TEST(TCustomDVData, FindsAndWidensLinesAndParagraphs)
{
    TestDocument document;
    document.AddText("a", 0, 0);  // 0 paragraph
    document.AddText("b", 0, -1); // 1
    auto br = MakeText(0, 0);
    br->ItemOptions = dvioLineBreakBefore;
    document.AddItem("c", std::move(br)); // 2 line in the same paragraph
    document.AddText("d", 0, -1);         // 3
    document.AddText("e", 0, 1);          // 4 paragraph
    document.AddText("f", 0, -1);         // 5

    EXPECT_EQ(document.FindParaStart(3), 0);
    EXPECT_EQ(document.FindLineStart(3), 2);
    EXPECT_EQ(document.FindParaStart(5), 4);
    int first = -1;
    int last = -1;
    // Item 1 lies on the line of items 0 and 1, item 2 on the line of items 2 and 3, so the range
    // 1 to 2 widens to 0 to 3.
    document.ExpandToLines(1, 2, first, last);
    EXPECT_EQ(std::pair(first, last), std::pair(0, 3));
    // Paragraphs ignore the line break at item 2: item 3 leads back to 0 and item 4 forward to 5.
    document.ExpandToParas(3, 4, first, last);
    EXPECT_EQ(std::pair(first, last), std::pair(0, 5));

    // Item 2 was added with its own ParaNo; spreading gives the whole paragraph the first item's.
    document.GetItem(2)->ParaNo = 7;
    // May be called with an item in the middle of a paragraph; the number still comes from the
    // paragraph's first item.
    document.SpreadParaNo(3);
    EXPECT_EQ(document.GetItemPara(2), 0);
    EXPECT_EQ(document.GetItemPara(3), 0);
    // A number past the end is accepted and changes nothing.
    document.SpreadParaNo(99);
    EXPECT_EQ(document.GetItemPara(5), 1);

    int itemNo = 42;
    document.ClampItemNo(itemNo);
    EXPECT_EQ(itemNo, 5);
    itemNo = -3;
    // An empty document also gives 0, although it has no item 0, so a clamped number still needs a
    // count check before use.
    TestDocument().ClampItemNo(itemNo);
    EXPECT_EQ(itemNo, 0);
}

TEST(TCustomDVData, ResolvesTheParagraphDefaultStyleAndChecksItemClasses)
{
    testing::TestStyleSheet sheet;
    sheet.Para[1].DefStyleNo = 2;
    TestDocument document;
    document.Sheet = &sheet;
    document.AddItem("x", MakeText(DVStyleNoParaDefault, 1));
    document.AddItem("", std::make_unique<TestTableItem>(nullptr));
    EXPECT_EQ(document.GetItemStyle(0), 2);
    // The test sets no default style for paragraph 0, and the placeholder then resolves to style
    // 0.
    EXPECT_EQ(document.ResolveStyleNo(DVStyleNoParaDefault, 0), 0);
    // A style number that is not the placeholder comes back unchanged, whatever the paragraph's
    // default is.
    EXPECT_EQ(document.ResolveStyleNo(5, 1), 5);
    EXPECT_EQ(document.GetItemStyle(1), dvsTable);

    // The table item passes as a full-line item, so a match with a base class is enough.
    EXPECT_TRUE(document.CheckItemClass(1, &TDVFullLineItemInfo::ClassInfo));
    EXPECT_TRUE(document.CheckItemClass(0, &TDVTextItemInfo::ClassInfo));
    // A try block is used instead of EXPECT_THROW because the message is checked as well as the
    // type.
    try {
        document.CheckItemClass(0, &TDVRectItemInfo::ClassInfo);
        FAIL() << "a text item passed as a rectangle item";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "Can't get or set this kind of information for this item");
    }
}

// Items that start paragraphs keep their own numbers when moved: "s1" stays in 1 and does not take
// 4 from "t".
TEST(TCustomDVData, MovingItemsJoinsContinuationsToTheLastParagraph)
{
    TestDocument target;
    target.AddText("t", 0, 4);
    TestDocument source;
    source.AddText("s1", 0, 1);
    source.AddText("s2", 0, -1);
    // Added after the last item, so it belongs to no item yet. The move must carry it over as the
    // target's pending checkpoint.
    source.AddCheckpoint("end", true, TDVTag::FromInteger(3));

    target.MoveItemsFrom(&source);
    const std::vector<ItemShape> expected = {{0, 4, 0}, {0, 1, 0}, {0, 1, dvioContinuesPara}};
    EXPECT_EQ(Shapes(target), expected);
    EXPECT_EQ(source.GetItemCount(), 0);
    EXPECT_EQ(source.GetCheckpointCount(), 0);
    ASSERT_NE(target.GetPendingCheckpoint(), nullptr);
    EXPECT_EQ(target.GetPendingCheckpoint()->Name, "end");
    EXPECT_EQ(target.GetCheckpointCount(), 1);

    // A source item continuing its paragraph joins the target's last paragraph.
    TestDocument second;
    second.AddText("x", 0, 9);
    // Set directly on the item, because adding the first item of a document makes it start a
    // paragraph.
    second.GetItem(0)->SetContinuesPara(true);
    target.MoveItemsFrom(&second);
    // Paragraph 9 gives way to 1, the number of "s2", which was the target's last item.
    EXPECT_EQ(target.GetItemPara(3), 1);
    EXPECT_TRUE(target.GetItem(3)->GetContinuesPara());
}

// The tag kinds are compared before anything moves, so after the error both documents still have
// the counts they began with.
TEST(TCustomDVData, MovingBetweenDocumentsOfDifferentTagKindsMovesNothing)
{
    TestDocument target;
    target.Options = dvoTagsArePChars;
    TestDocument source;
    source.AddText("s");
    try {
        target.MoveItemsFrom(&source);
        FAIL() << "items moved between tag kinds";
    } catch (const EDocViewError &error) {
        EXPECT_STREQ(error.what(), "Can't assign DocView to DocView - tags types mismatch");
    }
    EXPECT_EQ(source.GetItemCount(), 1);
    EXPECT_EQ(target.GetItemCount(), 0);
    // A document moved into itself stays as it is.
    source.MoveItemsFrom(&source);
    EXPECT_EQ(source.GetItemCount(), 1);
}

// Answering true here is what makes ShareItemsFrom take effect, as the plain document at the end
// of the next test shows.
class PrintedCopy : public TestDocument
{
public:
    bool ShareItems() const override { return true; }
};

// The owner is declared outside the inner block, so it outlives the borrower and can be read after
// the borrower's destructor has run.
TEST(TCustomDVData, ABorrowedItemListIsNeitherClearedNorFreedByTheBorrower)
{
    TestDocument cell;
    cell.AddText("shared");
    {
        PrintedCopy copy;
        copy.ShareItemsFrom(&cell);
        EXPECT_EQ(copy.GetItemCount(), 1);
        EXPECT_EQ(copy.GetItemTextRaw(0), "shared");
        // Neither this call nor Clear may touch the borrowed list, which the owner still uses.
        copy.DeleteItems(0, 1);
        copy.Clear();
        EXPECT_EQ(cell.GetItemCount(), 1);
    }
    EXPECT_EQ(cell.GetItemTextRaw(0), "shared");

    // A document that does not share items ignores ShareItemsFrom.
    TestDocument plain;
    plain.ShareItemsFrom(&cell);
    EXPECT_EQ(plain.GetItemCount(), 0);
}

TEST(TCustomDVData, NestedDocumentsForwardSettingsToTheirRoot)
{
    TestDocument root;
    // Set on the root alone; the cell's answer about string tags below can therefore come from
    // nowhere else.
    root.Options = dvoTagsArePChars | dvoShowItemHints;
    auto table = std::make_unique<TestTableItem>(nullptr);
    // The plain pointer stays valid after the table is moved into the root, since moving the
    // unique_ptr does not move the cell.
    TestDocument *cell = table->AddCell(root);
    root.AddItem("", std::move(table));
    EXPECT_EQ(cell->GetRootData(), &root);
    EXPECT_EQ(cell->GetAbsoluteRootData(), &root);
    EXPECT_TRUE(cell->TagsAreStrings());
    EXPECT_EQ(root.GetRootData(), &root);
    // A document that is its own root and answers nothing itself gives the neutral value.
    EXPECT_EQ(root.GetDVFOptions(), 0u);
    EXPECT_FALSE(cell->HasProgressHook());
}

TEST(TCustomDVData, NestedDocumentsAskTheHostThroughTheirRoot)
{
    class HostedDocument : public TestDocument
    {
    public:
        bool HasProgressHook() override { return true; }
        std::unique_ptr<TGraphic> DVFPictureNeeded(const QByteArray &name, const TDVTag &) override
        {
            return name == "logo" ? CreateGraphicOfClass(TBitmap::ClassInfo()) : nullptr;
        }
        void SaveImage(const TGraphic &, int, const QByteArray &, const QByteArray &prefix, int &imageSaveNo,
                       QByteArray &location, bool &doDefault) override
        {
            // The counter is raised before it is used and is passed by reference, so 4 gives
            // "img5.png" and leaves 5 with the caller.
            location = prefix + QByteArray::number(++imageSaveNo) + ".png";
            // Tells the caller that the image is dealt with and its own saving should be skipped.
            doDefault = false;
        }
    };
    HostedDocument root;
    auto table = std::make_unique<TestTableItem>(nullptr);
    TestDocument *cell = table->AddCell(root);
    root.AddItem("", std::move(table));

    EXPECT_TRUE(cell->HasProgressHook());
    EXPECT_NE(cell->DVFPictureNeeded("logo", TDVTag{}), nullptr);
    EXPECT_EQ(cell->DVFPictureNeeded("other", TDVTag{}), nullptr);
    const std::unique_ptr<TGraphic> picture = CreateGraphicOfClass(TBitmap::ClassInfo());
    int imageSaveNo = 4;
    QByteArray location;
    bool doDefault = false;
    cell->SaveImage(*picture, 1, "/tmp", "img", imageSaveNo, location, doDefault);
    EXPECT_EQ(location, "img5.png");
    EXPECT_FALSE(doDefault);

    // Without a host the hooks give nothing and leave the writer's own behaviour in force.
    TestDocument alone;
    // The earlier call left "img5.png" here and doDefault at false; clearing one and keeping the
    // other makes both checks below meaningful.
    location.clear();
    alone.SaveImage(*picture, 1, "/tmp", "img", imageSaveNo, location, doDefault);
    EXPECT_TRUE(doDefault);
    EXPECT_TRUE(location.isEmpty());
    doDefault = false;
    alone.HTMLSaveImage(&alone, 0, "/tmp", 0, location, doDefault);
    EXPECT_TRUE(doDefault);
    EXPECT_EQ(alone.ImportPicture("a.png", 1, 1), nullptr);
    EXPECT_EQ(alone.GetParentControl(), nullptr);
}

TEST(TCustomDVData, SaveRangeOfTheWholeDocument)
{
    // The value -5 marks outputs that GetSaveRange leaves alone, as it does with both offsets for
    // an empty document.
    TestDocument document;
    int startNo = -5;
    int endNo = -5;
    int startOffs = -5;
    int endOffs = -5;
    std::unique_ptr<TDVStoreSubDVData> startStore = std::make_unique<TDVStoreSubDVData>();
    std::unique_ptr<TDVStoreSubDVData> endStore;
    document.GetSaveRange(0, startNo, endNo, startOffs, endOffs, startStore, endStore);
    // An empty document gives the range 0 to -1, over which a loop from first to last runs zero
    // times.
    EXPECT_EQ(std::tuple(startNo, endNo, startOffs, endOffs), std::tuple(0, -1, -5, -5));
    // A store passed in is dropped, not kept from an earlier use.
    EXPECT_EQ(startStore, nullptr);
    document.AddItem("", MakeObject(dvsPicture));
    document.AddText("abc");
    document.GetSaveRange(0, startNo, endNo, startOffs, endOffs, startStore, endStore);
    // The picture starts at 0, and "abc" ends at 3 + 1 = 4.
    EXPECT_EQ(std::tuple(startNo, endNo, startOffs, endOffs), std::tuple(0, 1, 0, 4));
}

TEST(TCustomDVData, ItemsReceiveTheDocumentsPaletteSettings)
{
    class PaletteDocument : public TestDocument
    {
    public:
        TDVLogPalette Palette{0xFF102030};
        const TDVLogPalette *GetLogPalette() const override { return &Palette; }
        TDVPaletteAction GetDoInPaletteMode() const override { return dvpaCreateCopies; }
    };
    class PaletteItem : public testing::TestObjectItem
    {
    public:
        using TestObjectItem::TestObjectItem;
        std::vector<std::pair<TDVPaletteAction, const TDVLogPalette *>> *Calls = nullptr;
        void UpdatePaletteInfo(TDVPaletteAction action, bool, const TDVLogPalette *logPalette) override
        {
            Calls->emplace_back(action, logPalette);
        }
    };
    std::vector<std::pair<TDVPaletteAction, const TDVLogPalette *>> calls;
    PaletteDocument document;
    auto item = std::make_unique<PaletteItem>(nullptr);
    // Must be set before AddItem, because the item can be told its palette on arrival and writes
    // through this pointer.
    item->Calls = &calls;
    document.AddItem("", std::move(item));
    document.UpdateItemsPalette();
    // One AddItem and one UpdateItemsPalette give two calls with the same settings. ASSERT stops
    // the test here, as the next lines index the vector.
    ASSERT_EQ(calls.size(), 2u);
    // The cast makes std::pair deduce the same pointer-to-const type as the recorded entries;
    // otherwise the pairs have different types.
    EXPECT_EQ(calls[0], std::pair(dvpaCreateCopies, static_cast<const TDVLogPalette *>(&document.Palette)));
    EXPECT_EQ(calls[1], calls[0]);
    // A nested document forwards the settings of its root.
    auto table = std::make_unique<TestTableItem>(nullptr);
    TestDocument *cell = table->AddCell(document);
    document.AddItem("", std::move(table));
    EXPECT_EQ(cell->GetDoInPaletteMode(), dvpaCreateCopies);
    EXPECT_EQ(cell->GetLogPalette(), &document.Palette);
    EXPECT_EQ(TestDocument().GetDoInPaletteMode(), dvpaDoNothing);
}

TEST(TCustomDVData, FindsTheItemThatOwnsAControl)
{
    class ControlItem : public testing::TestObjectItem
    {
    public:
        using TestObjectItem::TestObjectItem;
        const QObject *Control = nullptr;
        // Compares addresses alone, so the test needs no real widget.
        bool OwnsControl(const QObject *control) const override { return control == Control; }
    };
    QObject control;
    TestDocument document;
    document.AddText("t");
    auto item = std::make_unique<ControlItem>(nullptr);
    item->StyleNo = dvsComponent;
    item->Control = &control;
    document.AddItem("", std::move(item));
    EXPECT_EQ(document.FindControlItemNo(&control), 1);
    QObject other;
    // No owner is reported as -1, not as an error.
    EXPECT_EQ(document.FindControlItemNo(&other), -1);
}

} // namespace
} // namespace dv
