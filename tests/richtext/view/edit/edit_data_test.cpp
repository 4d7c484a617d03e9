/*
 * Exercises the low-level changes of the editor's document data: inserting, deleting, joining and
 * restyling items, editing their text and moving checkpoints. Fill builds and lays out a document
 * with no undo group open, so nothing is recorded. Command then opens a group, runs the change and
 * formats, and Undo and Redo replay the recorded group in either direction. The tests compare
 * texts, styles, options and checkpoints after each of these steps, and also check when nothing is
 * recorded and when a change calls for formatting the whole document.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/style_usage.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/undo_records_items.h"

#include "edit_data_fixture.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

using dv::TDVEditDVData;
using Texts = std::vector<QByteArray>;

class EditDataTest : public EditDataFixture
{
};

// Changes are recorded in whichever list the last opened group belongs to: none before the first
// opening, then the undo list, then the redo list. MaxGroups can override that choice, since 0
// turns recording off.
TEST_F(EditDataTest, GroupOpeningsChooseTheRecordingList)
{
    Fill({"abc"});
    TDVEditDVData &edit = Edit();
    EXPECT_EQ(edit.GetRecordingList(), nullptr);

    // The group stores the caret it was opened at: the draw item's offset in its item plus the stop's.
    PlaceCaret(0, 2);
    EXPECT_TRUE(edit.OpenUndoGroup(dv::dvugDeletion, QString(), true));
    EXPECT_EQ(edit.GetRecordingList(), &edit.UndoList());
    EXPECT_EQ(edit.UndoList().Last()->CaretItem, 0);
    EXPECT_EQ(edit.UndoList().Last()->CaretOffset, 2);

    EXPECT_TRUE(edit.OpenRedoGroup(dv::dvugDeletion, QString()));
    EXPECT_EQ(edit.GetRecordingList(), &edit.RedoList());

    // Recording off: the opening refuses and the primitives record nowhere.
    edit.UndoList().MaxGroups = 0;
    EXPECT_FALSE(edit.OpenUndoGroup(dv::dvugDeletion, QString(), true));
    EXPECT_EQ(edit.GetRecordingList(), nullptr);
    // A target set while recording was on stops recording when it is switched off.
    edit.UndoList().MaxGroups = -1;
    edit.OpenUndoGroup(dv::dvugDeletion, QString(), true);
    edit.UndoList().MaxGroups = 0;
    EXPECT_EQ(edit.GetRecordingList(), nullptr);
}

TEST_F(EditDataTest, ClearEmptiesDocumentListsAndCurrentStyles)
{
    Fill({"abc", "def"});
    // Puts a step into the undo list, as the check for an empty list after Clear would otherwise
    // prove nothing.
    Command([](TDVEditDVData &edit) { edit.DoDeleteSubstring(0, 1, 1); });
    Edit().CurTextStyleNo = BoldStyle;
    Edit().AutoSwitchTextStyleNo = BoldStyle;
    Edit().Clear();
    EXPECT_EQ(Edit().GetItemCount(), 0);
    EXPECT_TRUE(Edit().UndoList().IsEmpty());
    EXPECT_EQ(Edit().CurTextStyleNo, 0);
    EXPECT_EQ(Edit().AutoSwitchTextStyleNo, 0);
    EXPECT_NE(Edit().State & dv::dvstJustCleared, 0u);
}

// The caret and its stops refer to draw items, which go away with the formatting, so they are
// reset with them: -1 stands for no caret. The fields are filled by hand first so that each reset
// shows.
TEST_F(EditDataTest, DropFormattingForgetsCaretAndCurrentTag)
{
    Fill({"abc"});
    Edit().CaretDrawIndex = 0;
    Edit().CaretStop = 1;
    Edit().CaretStops.Add(std::make_unique<dv::TDVCharPos>());
    Edit().CurrentTag = dv::TDVTag::FromInteger(5);
    Edit().DropFormatting();
    EXPECT_EQ(Edit().CaretDrawIndex, -1);
    EXPECT_EQ(Edit().CaretStop, -1);
    EXPECT_EQ(Edit().CaretStops.Count(), 0);
    EXPECT_TRUE(dv::CompareTags(Edit().CurrentTag, dv::TDVTag{}, false));
    EXPECT_EQ(Edit().DrawItemCount(), 0);
}

// Item 1 continues the paragraph and item 2 starts a new line inside it, so the paragraph of item
// 0 runs to 2. Only item 3, a real paragraph start, ends it.
TEST_F(EditDataTest, ParaEndStopsBeforeTheNextParagraph)
{
    Fill({"a", "b", "c", "d"});
    Edit().GetItem(1)->SetContinuesPara(true);
    Edit().GetItem(2)->SetLineBreakBefore(true);
    EXPECT_EQ(Edit().GetParaEnd(0), 2);
    EXPECT_EQ(Edit().GetParaEnd(1), 2);
    EXPECT_EQ(Edit().GetParaEnd(3), 3);
}

TEST_F(EditDataTest, CreatedTextItemsTakeUnicodeFromTheirStyle)
{
    Style.TextStyles().GetItem(BoldStyle)->Unicode = true;
    Fill({"a"});
    struct Case
    {
        int StyleNo;
        bool LineBreak;
        bool ContinuesPara;
        uint8_t Options;
    };
    // Only the style decides the Unicode bit; the line break and continuation bits come from the
    // arguments. The last row combines both sources: the bold style gives Unicode and the argument
    // gives continues-paragraph.
    const Case cases[] = {
        {NormalStyle, false, false, 0},
        {BoldStyle, false, false, dv::dvioUnicode},
        {NormalStyle, true, false, dv::dvioLineBreakBefore},
        {BoldStyle, false, true, dv::dvioUnicode | dv::dvioContinuesPara},
    };
    for (const Case &c : cases) {
        auto item = Edit().CreateTextItem(dv::TDVTag::FromInteger(7), 0, c.LineBreak, c.ContinuesPara, c.StyleNo);
        EXPECT_EQ(item->ItemOptions, c.Options) << c.StyleNo << c.LineBreak << c.ContinuesPara;
        EXPECT_EQ(item->StyleNo, c.StyleNo);
        EXPECT_EQ(item->Tag().Value, 7);
    }
    // A copy keeps only the continues-paragraph and Unicode bits of its source, and no checkpoint.
    dv::TCustomDVItemInfo &source = *Edit().GetItem(0);
    source.ItemOptions = dv::dvioContinuesPara | dv::dvioUnicode | dv::dvioPageBreakBefore;
    source.SetTag(dv::TDVTag::FromInteger(3));
    PutCheckpoint(0, "cp");
    auto copy = Edit().CreateTextItemLike(source);
    EXPECT_EQ(copy->ItemOptions, dv::dvioContinuesPara | dv::dvioUnicode);
    EXPECT_EQ(copy->Tag().Value, 3);
    EXPECT_EQ(copy->Checkpoint, nullptr);
}

TEST_F(EditDataTest, DeletedItemsComeBackInOrderWithCheckpointsAndStyles)
{
    Fill({"i0", "i1", "i2", "i3", "i4", "i5", "i6"});
    Style.ParaStyles().Add();
    // The middle item differs in paragraph style from its neighbours, so an undo that put the
    // items back in the wrong order or with the wrong style would show in ParaNos.
    Edit().GetItem(4)->ParaNo = 1;
    PutCheckpoint(3, "three");
    PutCheckpoint(5, "five");
    const Texts before = ItemTexts();
    const std::vector<int> paraNos = ParaNos();

    bool fullFormat = false;
    // Both ends of the range are included: items 3, 4 and 5 go, and the checkpoints on 3 and 5 go
    // with them.
    Command([&](TDVEditDVData &edit) { edit.DoDeleteItems(3, 5, fullFormat); });
    EXPECT_EQ(ItemTexts(), (Texts{"i0", "i1", "i2", "i6"}));
    EXPECT_EQ(Edit().GetCheckpointCount(), 0);

    Undo();
    EXPECT_EQ(ItemTexts(), before);
    EXPECT_EQ(ParaNos(), paraNos);
    EXPECT_EQ(CheckpointName(3), "three");
    EXPECT_EQ(CheckpointName(5), "five");
    EXPECT_EQ(Edit().GetCheckpointCount(), 2);

    // A second round trip shows that undoing did not use the records up: redo must take both
    // checkpoints out again, and the next undo must bring both back, neither lost nor doubled.
    Redo();
    EXPECT_EQ(ItemTexts(), (Texts{"i0", "i1", "i2", "i6"}));
    EXPECT_EQ(Edit().GetCheckpointCount(), 0);
    Undo();
    EXPECT_EQ(ItemTexts(), before);
    EXPECT_EQ(Edit().GetCheckpointCount(), 2);
}

TEST_F(EditDataTest, WithoutRecordingPrimitivesStillChangeTheDocument)
{
    Fill({"a", "b", "c", "d"});
    PutCheckpoint(1, "one");
    Edit().UndoList().MaxGroups = 0;
    bool fullFormat = false;
    // Each call sees the item numbers left by the one before. Deleting "b" leaves a, c, d; the
    // insertion turns "a" into "axy"; items 1 and 2 are then "c" and "d". The checkpoint on "b"
    // disappears with its item.
    Command([&](TDVEditDVData &edit) {
        edit.DoDeleteItem(1, fullFormat);
        edit.DoInsertSubstring(0, 2, "xy");
        edit.DoDeleteItems(1, 2, fullFormat);
    });
    EXPECT_EQ(ItemTexts(), (Texts{"axy"}));
    EXPECT_EQ(Edit().GetCheckpointCount(), 0);
    EXPECT_TRUE(Edit().UndoList().IsEmpty());
}

// The width of the line of a deleted item decides whether the whole document must be formatted: the
// document is made exactly as wide as that line, or one pixel wider.
TEST_F(EditDataTest, DeletingAnItemAsWideAsTheDocumentAsksForFullFormatting)
{
    Fill({"one", "two", "three", "four"});
    for (const bool asWide : {true, false}) {
        // Starts as the opposite of the expected result, so DoDeleteItem has to write the flag in
        // both cases and not merely raise it. Command's formatting afterwards replaces the forced
        // DocumentWidth, and the second round deletes "three", which is item 1 by then.
        bool fullFormat = !asWide;
        Command([&](TDVEditDVData &edit) {
            edit.DocumentWidth = edit.GetLineMinWidthOnCanvas(1) + (asWide ? 0 : 1);
            edit.DoDeleteItem(1, fullFormat);
        });
        EXPECT_EQ(fullFormat, asWide);
    }
}

TEST_F(EditDataTest, ReformatAfterEditFormatsAllOnlyWhenTheWidthChanged)
{
    Fill({"abc", "de"});
    const int realWidth = Edit().DocumentWidth;
    struct Case
    {
        bool FullFormat;
        bool WidthChanged;
        bool Formatted;
    };
    // A complete pass needs both conditions: the edit asks for it, and the stored width differs
    // from GetMinDocumentWidth. In the first row the width is 1000 too large and returns to the
    // real one; in the others the stored width stays as it was set.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case &c : cases) {
        // A stale width that only a complete pass replaces.
        Edit().DocumentWidth = c.WidthChanged ? realWidth + 1000 : Edit().GetMinDocumentWidth();
        const int stale = Edit().DocumentWidth;
        Edit().ReformatAfterEdit(c.FullFormat, 0, 1, 0);
        EXPECT_EQ(Edit().DocumentWidth, c.Formatted ? realWidth : stale) << c.FullFormat << c.WidthChanged;
        Edit().FormatForced();
    }
}

TEST_F(EditDataTest, InsertingAParagraphStartGivesTheContinuingRunItsStyle)
{
    Style.ParaStyles().Add();
    Fill({"a", "b", "c", "d"});
    Edit().GetItem(2)->SetContinuesPara(true);
    Edit().GetItem(3)->SetContinuesPara(true);
    bool fullFormat = false;
    // An item of paragraph style 1 goes in front of the continuing item 2 (items 1..3 are one paragraph).
    Command([&](TDVEditDVData &edit) {
        // The new item does not continue a paragraph, so it cuts the one made of items 1 to 3 in
        // two. "c" and "d" now belong to its paragraph and must take style 1, because a paragraph
        // has one style; undo has to give them style 0 again.
        edit.DoInsertTextItem(2, "new", false, false, NormalStyle, 1, dv::TDVTag{}, fullFormat);
    });
    EXPECT_EQ(ItemTexts(), (Texts{"a", "b", "new", "c", "d"}));
    EXPECT_EQ(ParaNos(), (std::vector<int>{0, 0, 1, 1, 1}));
    Undo();
    EXPECT_EQ(ItemTexts(), (Texts{"a", "b", "c", "d"}));
    EXPECT_EQ(ParaNos(), (std::vector<int>{0, 0, 0, 0}));
}

// Style 1 is protected and style 2 is a plain target. A continuing item follows the head of its
// paragraph instead of being judged by its own style, so item 1 keeps or loses the protected style
// together with item 0.
TEST_F(EditDataTest, ProtectedParagraphStylesStay)
{
    dv::TParaInfo &protectedStyle = *Style.ParaStyles().Add();
    protectedStyle.Options.Include(dv::dvpaoStyleProtect);
    Style.ParaStyles().Add();
    Fill({"head", "middle", "next"});
    for (int i = 0; i < 2; ++i)
        Edit().GetItem(i)->ParaNo = 1;
    Edit().GetItem(1)->SetContinuesPara(true);

    bool fullFormat = false;
    // The head keeps the protected style, so the continuing item does not follow it either.
    EXPECT_FALSE(Edit().SetParaRangeRaw(0, 1, 2, fullFormat));
    EXPECT_EQ(ParaNos(), (std::vector<int>{1, 1, 0}));
    // Once the head has the new style, the middle of its paragraph follows.
    Edit().GetItem(0)->ParaNo = 2;
    EXPECT_TRUE(Edit().SetParaRangeRaw(0, 2, 2, fullFormat));
    EXPECT_EQ(ParaNos(), (std::vector<int>{2, 2, 2}));
}

TEST_F(EditDataTest, SplittingAndJoiningParagraphsUndo)
{
    Style.ParaStyles().Add();
    Fill({"a", "b", "c"});
    Edit().GetItem(1)->SetContinuesPara(true);
    Edit().GetItem(2)->SetContinuesPara(true);
    bool fullFormat = false;
    // The second argument is the continues-paragraph state, so false starts a paragraph at item 1,
    // and the last argument is its style. Item 2 continues item 1 and therefore gets style 1 as
    // well.
    Command([&](TDVEditDVData &edit) { edit.DoSetParaStart(1, false, fullFormat, 1); });
    EXPECT_TRUE(Edit().GetItem(1)->IsParaStart());
    EXPECT_EQ(ParaNos(), (std::vector<int>{0, 1, 1}));
    Undo();
    EXPECT_TRUE(Edit().GetItem(1)->GetContinuesPara());
    EXPECT_EQ(ParaNos(), (std::vector<int>{0, 0, 0}));
    Redo();
    EXPECT_EQ(ParaNos(), (std::vector<int>{0, 1, 1}));

    // Joining takes the previous paragraph's style and drops a page break.
    Edit().GetItem(1)->SetPageBreakBefore(true);
    // With -1 no style is named, and the joined items take style 0 from item 0. The page break was
    // set directly, without a record, so it is this command that must remember it for the undo.
    Command([&](TDVEditDVData &edit) { edit.DoSetParaStart(1, true, fullFormat, -1); });
    EXPECT_TRUE(Edit().GetItem(1)->GetContinuesPara());
    EXPECT_FALSE(Edit().GetItem(1)->GetPageBreakBefore());
    EXPECT_EQ(ParaNos(), (std::vector<int>{0, 0, 0}));
    Undo();
    EXPECT_TRUE(Edit().GetItem(1)->GetPageBreakBefore());
    EXPECT_EQ(ParaNos(), (std::vector<int>{0, 1, 1}));
}

TEST_F(EditDataTest, JoiningAnEmptyItemWithAUnicodeItemKeepsTheUnicodeItem)
{
    Style.TextStyles().GetItem(BoldStyle)->Unicode = true;
    Fill({"", "x"});
    // The length is given because the text contains zero bytes, and a plain literal would end at
    // the first one.
    Edit().SetItemTextRaw(1, QByteArray("u\0v\0", 4));
    Edit().GetItem(1)->StyleNo = BoldStyle;
    Edit().GetItem(1)->ItemOptions = dv::dvioUnicode | dv::dvioContinuesPara;
    Edit().GetItem(0)->SetLineBreakBefore(true);
    PutCheckpoint(0, "cp");
    View->Format();

    // Item 0 is empty, so the joined item keeps the Unicode bytes of item 1, while its place in
    // the document comes from item 0: the line break in front and the checkpoint. Undo must
    // separate the two again.
    Command([](TDVEditDVData &edit) { edit.DoJoinItems(0); });
    ASSERT_EQ(Edit().GetItemCount(), 1);
    EXPECT_EQ(Edit().GetItemTextRaw(0), QByteArray("u\0v\0", 4));
    EXPECT_TRUE(Edit().GetItem(0)->GetLineBreakBefore());
    EXPECT_EQ(CheckpointName(0), "cp");
    Undo();
    EXPECT_EQ(ItemTexts(), (Texts{"", QByteArray("u\0v\0", 4)}));
    EXPECT_TRUE(Edit().GetItem(1)->GetContinuesPara());
    EXPECT_EQ(CheckpointName(0), "cp");
    EXPECT_EQ(CheckpointName(1), "-");
}

TEST_F(EditDataTest, JoiningAnEmptyItemTakesTheSecondItemsStyleAndTag)
{
    Fill({"", "tail"});
    Edit().GetItem(1)->StyleNo = BoldStyle;
    Edit().GetItem(1)->SetTag(dv::TDVTag::FromInteger(9));
    Edit().GetItem(1)->SetContinuesPara(true);
    PutCheckpoint(1, "cp");
    View->Format();

    // The opposite direction for properties: the empty item contributes nothing of its own, so
    // style, tag 9 and the checkpoint all come from item 1. Undo returns the checkpoint to item 1
    // and gives item 0 its normal style and tag 0.
    Command([](TDVEditDVData &edit) { edit.DoJoinItems(0); });
    ASSERT_EQ(ItemTexts(), (Texts{"tail"}));
    EXPECT_EQ(Edit().GetItem(0)->StyleNo, BoldStyle);
    EXPECT_EQ(Edit().GetItem(0)->Tag().Value, 9);
    EXPECT_EQ(CheckpointName(0), "cp");
    Undo();
    EXPECT_EQ(ItemTexts(), (Texts{"", "tail"}));
    EXPECT_EQ(Edit().GetItem(0)->StyleNo, NormalStyle);
    EXPECT_EQ(Edit().GetItem(0)->Tag().Value, 0);
    EXPECT_EQ(CheckpointName(1), "cp");
}

TEST_F(EditDataTest, UnchangedValuesRecordNothing)
{
    Fill({"abc"});
    Edit().GetItem(0)->SetTag(dv::TDVTag::FromInteger(4));
    // The group is opened directly, and each call below passes the value the item already has, a
    // zero length or an empty text. The group itself stays in the list, but it must hold no
    // records.
    Edit().OpenUndoGroup(dv::dvugItemModification, QString(), true);
    Edit().DoSetTag(0, dv::TDVTag::FromInteger(4), false);
    Edit().DoSetStyleNo(0, NormalStyle);
    Edit().DoChangeText(0, "abc");
    Edit().DoDeleteSubstring(0, 2, 0);
    Edit().DoInsertSubstring(0, 2, QByteArray());
    Edit().DoSetAssociatedTextStyleNo(0, -1);
    bool fullFormat = false;
    Edit().DoSetLineBreak(0, false, fullFormat);
    Edit().DoSetPageBreak(0, false);
    Edit().DoSetParaStart(0, false, fullFormat, 0);
    // The last index lies before the first, which makes an empty range.
    Edit().DoDeleteItems(1, 0, fullFormat);
    EXPECT_TRUE(Edit().UndoList().Last()->IsEmpty());
}

TEST_F(EditDataTest, TextChangesUndoAndRedo)
{
    Fill({"abcdef"});
    struct Case
    {
        const char *Name;
        std::function<void(TDVEditDVData &)> Change;
        QByteArray After;
    };
    // Positions count from 1. Start 2 with count 3 takes "bcd" out of "abcdef", a count of -1
    // deletes to the end, and inserting at 7, one past the last character, appends.
    const Case cases[] = {
        {"delete", [](TDVEditDVData &edit) { edit.DoDeleteSubstring(0, 2, 3); }, "aef"},
        {"delete to end", [](TDVEditDVData &edit) { edit.DoDeleteSubstring(0, 4, -1); }, "abc"},
        {"insert", [](TDVEditDVData &edit) { edit.DoInsertSubstring(0, 7, "gh"); }, "abcdefgh"},
        {"change", [](TDVEditDVData &edit) { edit.DoChangeText(0, "xyz"); }, "xyz"},
    };
    for (const Case &c : cases) {
        Command(c.Change);
        EXPECT_EQ(Edit().GetItemTextRaw(0), c.After) << c.Name;
        Undo();
        EXPECT_EQ(Edit().GetItemTextRaw(0), "abcdef") << c.Name;
        Redo();
        EXPECT_EQ(Edit().GetItemTextRaw(0), c.After) << c.Name;
        // Returns to "abcdef", the text the next case starts from.
        Undo();
    }
}

TEST_F(EditDataTest, InsertingIntoAnItemThatDoesNotFitFails)
{
    Fill({"abc"});
    bool fullFormat = false;
    auto picture = dv::CreateItem(dv::dvsBreak, &Edit());
    picture->ParaNo = 0;
    Edit().DoInsertItem(1, QByteArray(), std::move(picture), false, fullFormat);
    Edit().OpenUndoGroup(dv::dvugInsertion, QString(), true);
    // In order: an item number below zero, one past the last item, the break item, which holds no
    // text, index 0 below the first position, and index 5 beyond the append position 4 of "abc".
    // Each must throw before the text or the undo group is touched.
    const struct
    {
        int ItemNo;
        int Index;
    } cases[] = {{-1, 1}, {2, 1}, {1, 1}, {0, 0}, {0, 5}};
    for (const auto &c : cases) {
        try {
            Edit().DoInsertSubstring(c.ItemNo, c.Index, "x");
            ADD_FAILURE() << "no error for item " << c.ItemNo << " index " << c.Index;
        } catch (const dv::EDocViewError &error) {
            EXPECT_STREQ(error.what(), "Undo error");
        }
    }
    EXPECT_EQ(Edit().GetItemTextRaw(0), "abc");
    EXPECT_TRUE(Edit().UndoList().Last()->IsEmpty());
}

TEST_F(EditDataTest, CheckpointsMoveAndFailOnWrongPlaces)
{
    Fill({"a", "b"});
    PutCheckpoint(0, "zero");
    Command([](TDVEditDVData &edit) { edit.DoMoveCheckpoint(0, 1); });
    EXPECT_EQ(CheckpointName(0), "-");
    EXPECT_EQ(CheckpointName(1), "zero");
    EXPECT_EQ(Edit().GetCheckpointCount(), 1);
    Undo();
    EXPECT_EQ(CheckpointName(0), "zero");
    EXPECT_EQ(CheckpointName(1), "-");
    EXPECT_EQ(Edit().GetCheckpointCount(), 1);

    // The document end holds a pending checkpoint of its own.
    Command([](TDVEditDVData &edit) { edit.DoAddCheckpoint(-1, std::make_unique<dv::TDVCPInfo>()); });
    EXPECT_NE(Edit().GetPendingCheckpoint(), nullptr);
    Undo();
    EXPECT_EQ(Edit().GetPendingCheckpoint(), nullptr);
    EXPECT_EQ(Edit().GetCheckpointCount(), 1);

    // Three misplaced calls: item 0 already has a checkpoint, item 1 has none to delete, and
    // neither has the document end, as its pending one was just undone. None may leave a record
    // behind.
    Edit().OpenUndoGroup(dv::dvugItemModification, QString(), true);
    EXPECT_THROW(Edit().DoAddCheckpoint(0, std::make_unique<dv::TDVCPInfo>()), dv::EDocViewError);
    EXPECT_THROW(Edit().DoDeleteCheckpoint(1), dv::EDocViewError);
    EXPECT_THROW(Edit().DoDeleteCheckpoint(-1), dv::EDocViewError);
    EXPECT_TRUE(Edit().UndoList().Last()->IsEmpty());
    EXPECT_EQ(Edit().GetCheckpointCount(), 1);
}

TEST_F(EditDataTest, TagUndoNeedsNoFormatting)
{
    Fill({"a"});
    Command([](TDVEditDVData &edit) { edit.DoSetTag(0, dv::TDVTag::FromInteger(3), false); });
    EXPECT_EQ(Edit().GetItem(0)->Tag().Value, 3);
    // A tag does not affect the layout, so its record asks for no formatting when it is undone.
    EXPECT_FALSE(Edit().UndoList().Last()->Items(0)->NeedsFormat());
    Undo();
    EXPECT_EQ(Edit().GetItem(0)->Tag().Value, 0);
}

TEST_F(EditDataTest, CurrentStylesCountAsUsedAndFollowRenumbering)
{
    Style.ParaStyles().Add();
    // Only what is referenced counts as used.
    for (int i = 0; i < Style.TextStyles().Count(); ++i)
        Style.TextStyles().GetItem(i)->Standard = false;
    Style.ParaStyles().GetItem(1)->Standard = false;
    Fill({"abc"});
    Edit().CurTextStyleNo = LinkStyle;
    Edit().AutoSwitchTextStyleNo = LinkStyle;
    Edit().CurParaStyleNo = 1;
    dv::TDVStyleUsage usage;
    usage.CheckTextStyles = true;
    usage.CheckParaStyles = true;
    Edit().MarkStylesInUse(usage);
    // Normal is used by the item and link only by the current and auto-switch styles, while bold
    // stays 0. Paragraph style 1 counts only because it is the current one.
    EXPECT_EQ(usage.TextStyles.Values(), (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(usage.ParaStyles.Values(), (std::vector<int32_t>{1, 1}));

    // Bold goes: the link style moves down like an item of that style does.
    dv::TDVStyleRenumbering renumbering;
    renumbering.TextStyles = usage.TextStyles;
    // The table becomes 1, 0, 2. A value is one more than the number of places a style moves down,
    // not its new number: link goes from 2 to 1 with value 2, and paragraph style 1 stays 1 with
    // value 1. No style is actually deleted here; only the references are renumbered.
    renumbering.TextStyles.Put(2, 2);
    renumbering.ParaStyles = usage.ParaStyles;
    Edit().GetItem(0)->StyleNo = LinkStyle;
    Edit().RenumberItemStyles(renumbering);
    Edit().AfterDeleteStyles(renumbering);
    EXPECT_EQ(Edit().GetItem(0)->StyleNo, 1);
    EXPECT_EQ(Edit().CurTextStyleNo, 1);
    EXPECT_EQ(Edit().AutoSwitchTextStyleNo, 1);
    EXPECT_EQ(Edit().CurParaStyleNo, 1);
}

} // namespace
} // namespace dv_test
