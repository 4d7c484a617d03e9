#include "caret_test_fixture.h"
#include "item_shape.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace dv {
namespace {

using dv_test::BoldStyle;
using dv_test::NormalStyle;

// Three paragraphs "abc", "def", "ghi" in the normal style.
class SelectionDeleteTest : public dv_test::CaretFixture
{
protected:
    static constexpr const char *Original = "0:abc | 0:def | 0:ghi";

    void FillThree() { Fill({"abc", "def", "ghi"}); }
    std::string Shape() { return dv_test::ItemShape(Edit()); }
    void Select(int startItem, int startOffs, int endItem, int endOffs)
    {
        Edit().SetSelectionBounds(startItem, endItem, startOffs, endOffs);
    }
    // Adds a text style protected with option and answers its number.
    int ProtectedStyle(TDVProtectOption option)
    {
        TFontInfo &font = *Style.TextStyles().Add();
        font.Assign(*Style.TextStyles()[NormalStyle]);
        font.Protection.Include(option);
        return Style.TextStyles().Count() - 1;
    }
    void PutPersistentCheckpoint(int itemNo)
    {
        PutCheckpoint(itemNo, "pin");
        Edit().GetItemCheckpoint(itemNo)->Persistent = true;
    }
};

struct DeletionCase
{
    const char *Name;
    int StartItem;
    int StartOffs;
    int EndItem;
    int EndOffs;
    const char *Shape;
    std::pair<int, int> Caret;
};

TEST_F(SelectionDeleteTest, DeletedRangesLeaveConsistentParagraphsAndUndoRestoresThem)
{
    const DeletionCase cases[] = {
        {"inside one item", 0, 2, 0, 3, "0:ac | 0:def | 0:ghi", {0, 2}},
        {"into the next paragraph joins its rest", 0, 2, 1, 3, "0:af | 0:ghi", {0, 2}},
        {"whole text of a paragraph keeps an empty item", 1, 1, 1, 4, "0:abc | 0: | 0:ghi", {1, 1}},
        {"a paragraph with its break goes", 0, 1, 1, 1, "0:def | 0:ghi", {0, 1}},
        {"over three paragraphs", 0, 3, 2, 2, "0:abhi", {0, 3}},
        {"backwards selection", 1, 3, 0, 2, "0:af | 0:ghi", {0, 2}},
        {"everything leaves one empty paragraph", 0, 1, 2, 4, "0:", {0, 1}},
    };
    for (const DeletionCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        FillThree();
        Select(c.StartItem, c.StartOffs, c.EndItem, c.EndOffs);
        ASSERT_TRUE(Edit().DeleteSelection());
        EXPECT_EQ(Shape(), c.Shape);
        EXPECT_EQ(Caret(), c.Caret);
        EXPECT_FALSE(Edit().SelectionExists(false, false));
        EXPECT_EQ(Edit().UndoList().LastGroupKind(), dvugDeletion);
        Undo();
        EXPECT_EQ(Shape(), Original);
        Redo();
        EXPECT_EQ(Shape(), c.Shape);
    }
}

TEST_F(SelectionDeleteTest, SelectionStartingAtAContinuingItemStartsAtTheEndOfTheItemBefore)
{
    Edit().AddTextItem("abc", NormalStyle, 0);
    Edit().AddTextItem("XY", BoldStyle, -1);
    Edit().AddTextItem("z", NormalStyle, -1);
    Show();
    View->Format();
    Select(1, 1, 1, 3);
    ASSERT_TRUE(Edit().DeleteSelection());
    // The bold item went whole and the two normal texts around it were joined.
    EXPECT_EQ(Shape(), "0:abcz");
    EXPECT_EQ(Caret(), std::make_pair(0, 4));
}

// The first line of a paragraph deleted up to the start of the next line: that line starts the paragraph, with
// the deleted line's line break or none, instead of becoming a line of the paragraph before (or a line break at
// the document's start). Undo gives the line break back.
TEST_F(SelectionDeleteTest, TheLineAfterADeletedFirstLineStartsTheParagraph)
{
    struct Case
    {
        const char *Name;
        bool ParagraphBefore;
        const char *Original;
        const char *Result;
    };
    const Case cases[] = {
        {"in the document's second paragraph", true, "0:xyz | 0:abc / 0:def", "0:xyz | 0:def"},
        {"at the document's start", false, "0:abc / 0:def", "0:def"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        if (c.ParagraphBefore)
            Edit().AddTextItem("xyz", NormalStyle, 0);
        const int first = Edit().GetItemCount();
        Edit().AddTextItem("abc", NormalStyle, 0);
        Edit().AddTextItem("def", NormalStyle, 0);
        Edit().GetItem(first + 1)->SetLineBreakBefore(true);
        Show();
        View->Format();
        ASSERT_EQ(Shape(), c.Original);
        Select(first, 1, first + 1, 1);
        ASSERT_TRUE(Edit().DeleteSelection());
        EXPECT_EQ(Shape(), c.Result);
        EXPECT_FALSE(Edit().GetItem(first)->GetLineBreakBefore());
        Undo();
        EXPECT_EQ(Shape(), c.Original);
    }
}

TEST_F(SelectionDeleteTest, EmptiedParagraphKeepsTheTagOfTheTextInTheCurrentStyle)
{
    FillThree();
    Edit().GetItem(1)->SetTag(TDVTag::FromInteger(7));
    Select(1, 1, 1, 4);
    ASSERT_TRUE(Edit().DeleteSelection());
    EXPECT_EQ(Shape(), "0:abc | 0: | 0:ghi");
    EXPECT_EQ(Edit().GetItem(1)->Tag().Value, 7);
}

TEST_F(SelectionDeleteTest, NothingSelectedDeletesNothing)
{
    FillThree();
    PutCaret(1, 2);
    EXPECT_TRUE(Edit().CanDeleteSelection());
    EXPECT_TRUE(Edit().DeleteSelection());
    EXPECT_EQ(Shape(), Original);
    EXPECT_EQ(Host.Changes, 0);
}

TEST_F(SelectionDeleteTest, TheEditorIsToldOfTheChange)
{
    FillThree();
    Select(0, 1, 0, 2);
    ASSERT_TRUE(Edit().DeleteSelection());
    EXPECT_EQ(Host.Changes, 1);
}

struct ProtectionCase
{
    const char *Name;
    TDVProtectOption Option;
    int StartOffs;
    int EndOffs;
    bool Allowed;
};

TEST_F(SelectionDeleteTest, ProtectedTextRefusesWhatItsProtectionForbids)
{
    const ProtectionCase cases[] = {
        {"modify-protected text cut partly", dvprModifyProtect, 2, 3, false},
        {"modify-protected text covered whole", dvprModifyProtect, 1, 4, true},
        {"delete-protected text covered whole", dvprDeleteProtect, 1, 4, false},
        {"delete-protected text cut partly", dvprDeleteProtect, 2, 3, true},
    };
    for (const ProtectionCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        const int styleNo = ProtectedStyle(c.Option);
        Edit().AddTextItem("abc", NormalStyle, 0);
        Edit().AddTextItem("pqr", styleNo, 0);
        Show();
        View->Format();
        const std::string before = Shape();
        Select(1, c.StartOffs, 1, c.EndOffs);
        EXPECT_EQ(Edit().CanDeleteSelection(), c.Allowed);
        EXPECT_EQ(Edit().DeleteSelection(), c.Allowed);
        EXPECT_EQ(Shape() == before, !c.Allowed);
    }
}

TEST_F(SelectionDeleteTest, ReadOnlyParagraphGoesOnlyWhole)
{
    TParaInfo &readOnly = *Style.ParaStyles().Add();
    readOnly.Options.Include(dvpaoReadOnly);
    Edit().AddTextItem("abc", NormalStyle, 0);
    Edit().AddTextItem("locked", NormalStyle, 1);
    Edit().AddTextItem("ghi", NormalStyle, 0);
    Show();
    View->Format();
    Select(0, 2, 1, 3);
    EXPECT_FALSE(Edit().DeleteSelection());
    EXPECT_EQ(Shape(), "0:abc | 0:locked | 0:ghi");
    Select(1, 1, 1, 7);
    EXPECT_TRUE(Edit().DeleteSelection());
    EXPECT_EQ(Shape(), "0:abc | 0: | 0:ghi");
}

TEST_F(SelectionDeleteTest, PersistentCheckpointStaysInItsParagraph)
{
    Edit().AddTextItem("abc", NormalStyle, 0);
    Edit().AddTextItem("XY", BoldStyle, -1);
    Edit().AddTextItem("def", NormalStyle, 0);
    Show();
    View->Format();
    PutPersistentCheckpoint(1);
    // The pinned item goes: its checkpoint moves onto the item that stays.
    Select(0, 3, 1, 3);
    ASSERT_TRUE(Edit().DeleteSelection());
    EXPECT_EQ(Shape(), "0:ab | 0:def");
    EXPECT_EQ(CheckpointName(0), "pin");
    // A deletion that would merge a pinned paragraph into the one before is refused.
    PutPersistentCheckpoint(1);
    Select(0, 2, 1, 2);
    EXPECT_FALSE(Edit().DeleteSelection());
    EXPECT_EQ(Shape(), "0:ab | 0:def");
}

TEST_F(SelectionDeleteTest, NextItemThatMayNotStartAParagraphJoinsThePreviousOne)
{
    const int styleNo = ProtectedStyle(dvprParaStartProtect);
    Edit().AddTextItem("abc", NormalStyle, 0);
    Edit().AddTextItem("XY", BoldStyle, 0);
    Edit().AddTextItem("tail", styleNo, -1);
    Show();
    View->Format();
    Select(1, 1, 1, 3);
    ASSERT_TRUE(Edit().DeleteSelection());
    EXPECT_EQ(Shape(), "0:abc 3:tail");
}

// A table takes a whole line, so what follows one starts a paragraph: a selection from the end of a table into
// the next paragraph leaves the rest of that paragraph a paragraph of its own, in its own style, whether the
// selection ends inside an item or takes the paragraph's first item whole; the table keeps its style. Undo
// gives the document back and redo the same deletion.
TEST_F(SelectionDeleteTest, TheRestOfAParagraphAfterATableStaysAParagraphOfItsOwn)
{
    struct Case
    {
        const char *Name;
        int EndItem;
        int EndOffs;
        const char *Result;
    };
    const Case cases[] = {
        {"ending inside the first item", 2, 3, "0:abc | #-60 | 0:f 1:ghi (0100)"},
        {"taking the first item whole", 2, 4, "0:abc | #-60 | 1:ghi (010)"},
    };
    Style.ParaStyles().Add()->Alignment = dvaCenter;
    const auto shapeAndStyles = [this] {
        std::string paraStyles;
        for (int i = 0; i < Edit().GetItemCount(); ++i)
            paraStyles += std::to_string(Edit().GetItemPara(i));
        return Shape() + " (" + paraStyles + ")";
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        Edit().AddTextItem("abc", NormalStyle, 0);
        auto table = std::make_unique<TDVTableItemInfo>(1, 1, &Edit());
        table->ParaNo = 1;
        Edit().AddItem(QByteArray(), std::move(table));
        Edit().AddTextItem("def", NormalStyle, 0);
        Edit().AddTextItem("ghi", BoldStyle, -1);
        Show();
        View->Format();
        const std::string original = shapeAndStyles();
        ASSERT_EQ(original, "0:abc | #-60 | 0:def 1:ghi (0100)");

        Select(1, 1, c.EndItem, c.EndOffs);
        ASSERT_TRUE(Edit().DeleteSelection());
        EXPECT_EQ(shapeAndStyles(), c.Result);
        Undo();
        EXPECT_EQ(shapeAndStyles(), original);
        Redo();
        EXPECT_EQ(shapeAndStyles(), c.Result);
    }
}

} // namespace
} // namespace dv
