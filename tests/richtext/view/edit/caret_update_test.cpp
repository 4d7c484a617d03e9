/*
 * Checks what the editor tells its caret host when UpdateCaret runs: the order of the drawing
 * calls, the caret's size and place, the current styles and the hyperlink lit under it. The host
 * records drawing calls as strings and styles as plain fields. PutCaret itself ends in an
 * UpdateCaret, so tests that measure a single update clear or reset the record after placing the
 * caret.
 */
#include "../format/formatted_test_document.h"
#include "caret_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv_test {
namespace {

using Calls = std::vector<std::string>;

// The expected strings are worked out from the editor's live stop and draw item, so they hold for
// whatever metrics the view measures with.
class CaretUpdate : public CaretFixture
{
protected:
    // The caret's expected place for the current stop: x at the stop, from 2 pixels above its draw item.
    std::string ExpectedPos()
    {
        const dv::TDVCharPos &stop = *Edit().CaretStops.GetItem(Edit().CaretStop);
        const dv::TDVDrawLineInfo &d = Edit().DrawItem(stop.StopDrawIndex);
        // A shift of 1 leaves x at the stop, 0 puts it one pixel left and 2 one pixel right: stop
        // 10 with shift 2 gives 11 when unscrolled. Subtracting the scroll offsets turns document
        // coordinates into window ones.
        return "Pos " + std::to_string(stop.StopX - 1 + stop.StopShift - Edit().GetHOffs()) + "," +
               std::to_string(d.Top - 2 - Edit().GetVOffs());
    }
    std::string ExpectedCreate()
    {
        const dv::TDVCharPos &stop = *Edit().CaretStops.GetItem(Edit().CaretStop);
        // The two extra pixels make up for the higher start, so the caret ends level with the draw
        // item's bottom.
        return "Create 1x" + std::to_string(Edit().DrawItem(stop.StopDrawIndex).Height + 2);
    }
};

TEST_F(CaretUpdate, TheCaretIsMadeAgainAtEveryUpdateWhileFocused)
{
    Fill({"ab", "cd"});
    PutCaret(1, 2);
    Host.Calls.clear();
    const int moves = Host.CaretMoves;
    Edit().UpdateCaret(false, false, false);
    EXPECT_EQ(Host.Calls, (Calls{"Hide", "Destroy", ExpectedCreate(), ExpectedPos(), "Show"}));
    EXPECT_EQ(Host.CaretMoves, moves + 1);

    // Without the focus nothing is shown, yet the height is remembered.
    Host.Focused = false;
    Host.Calls.clear();
    Edit().UpdateCaret(false, false, false);
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_GT(Edit().CaretHeight, 0);

    // A drag over the control (or a read-only editor hiding its caret): the old caret goes, none comes.
    Host.Focused = true;
    Host.Allowed = false;
    Host.Calls.clear();
    Edit().UpdateCaret(false, false, false);
    EXPECT_EQ(Host.Calls, (Calls{"Hide", "Destroy"}));
}

TEST_F(CaretUpdate, CaretHeightIsLimited)
{
    auto tall = std::make_unique<dv::testing::SizedItem>(&Data(), dv::dvsPicture);
    // Set before the item is moved into the document, since the pointer is empty afterwards.
    tall->Height = 2000;
    Data().AddItem(QByteArray(), std::move(tall));
    Show();
    View->Format();
    // Without a draw item this tall the limit would not come into play; 2000 plus the two extra
    // pixels would otherwise give 2002.
    ASSERT_GE(Edit().DrawItem(0).Height, 2000);
    Edit().UpdateCaret(false, false, false);
    EXPECT_EQ(Edit().CaretHeight, 1000);
}

TEST_F(CaretUpdate, CurrentStylesFollowTheCaretsItem)
{
    Data().AddTextItem("ab", NormalStyle, 0);
    // The -1 continues the paragraph of "ab", so both texts share paragraph style 0.
    Data().AddTextItem("cd", BoldStyle, -1);
    Show();
    View->Format();
    PutCaret(1, 2);
    EXPECT_EQ(Host.CurTextStyle, BoldStyle);
    EXPECT_EQ(Host.CurParaStyle, 0);
    EXPECT_EQ(Edit().AutoSwitchTextStyleNo, BoldStyle);

    // Keeping the styles leaves them alone.
    Host.CurTextStyle = -1;
    PutCaret(0, 2);
    Edit().UpdateCaret(false, true, false);
    EXPECT_EQ(Host.CurTextStyle, NormalStyle); // PutCaret updated without keeping them
    Host.CurTextStyle = -1;
    Edit().UpdateCaret(false, true, false);
    EXPECT_EQ(Host.CurTextStyle, -1);
}

TEST_F(CaretUpdate, TextThatMayNotBeSwitchedToGivesTheLastSwitchableStyle)
{
    Style.TextStyles()[BoldStyle]->Protection.Include(dv::dvprDoNotAutoSwitch);
    Data().AddTextItem("ab", NormalStyle, 0);
    Data().AddTextItem("cd", BoldStyle, -1);
    Show();
    View->Format();
    // This stop makes NormalStyle the last switchable style, which the move into the protected
    // text then falls back to.
    PutCaret(0, 2);
    PutCaret(1, 2);
    EXPECT_EQ(Host.CurTextStyle, NormalStyle);
    EXPECT_EQ(Edit().AutoSwitchTextStyleNo, NormalStyle);
}

TEST_F(CaretUpdate, HyperlinkUnderTheCaretLightsUp)
{
    Style.TextStyles()[LinkStyle]->HoverColor = 0x0000FF;
    Data().AddTextItem("ab", NormalStyle, 0);
    Data().AddTextItem("link", LinkStyle, -1);
    Show();
    View->Format();
    PutCaret(1, 3);
    EXPECT_EQ(Edit().Interaction().HotJumpId, Data().GetItem(1)->JumpId);
    EXPECT_NE(Edit().State & dv::TDVEditDVData::dvstCaretLitJump, 0u);
    // Leaving the link must clear both the hot jump and the state flag.
    PutCaret(0, 2);
    EXPECT_EQ(Edit().Interaction().HotJumpId, -1);
    EXPECT_EQ(Edit().State & dv::TDVEditDVData::dvstCaretLitJump, 0u);

    Host.HighlightJumps = false;
    PutCaret(1, 3);
    EXPECT_EQ(Edit().Interaction().HotJumpId, -1);
}

TEST_F(CaretUpdate, EmptyDocumentGetsATextItemAndACaret)
{
    // Set before formatting, because formatting an empty document adds the text item in this
    // style.
    Edit().CurTextStyleNo = BoldStyle;
    Show();
    View->Format();
    ASSERT_EQ(Data().GetItemCount(), 1);
    EXPECT_EQ(Data().GetItemStyle(0), BoldStyle);
    EXPECT_EQ(Edit().CaretDrawIndex, 0);
    EXPECT_EQ(Edit().CaretStops.Count(), 1);
    EXPECT_EQ(Caret(), std::make_pair(0, 1));
}

TEST_F(CaretUpdate, LockedFormattingLeavesTheCaretAlone)
{
    Fill({"ab"});
    PutCaret(0, 2);
    Host.Calls.clear();
    const int moves = Host.CaretMoves;
    Edit().LockFormatting();
    // The checks come after the unlock, so they also show that the skipped update is not made up
    // for later.
    Edit().UpdateCaret(true, false, true);
    Edit().UnlockFormatting();
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_EQ(Host.CaretMoves, moves);
}

} // namespace
} // namespace dv_test
