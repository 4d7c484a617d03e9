/*
 * Exercises how a formatted document takes, hands over and drops its selection, focus, mouse
 * capture and draw items, then checks save ranges, scrolling to a rectangle, palette copies and
 * style renumbering. The FilledDocument tests start from three items whose draw items are placed
 * by hand, so the expected coordinates come straight from SetUp. Results are read from the
 * document's fields, its event counter and the call counters of the picture item.
 */
#include "formatted_test_document.h"

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/graphic.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

// Draw item i shows item i here, which lets the tests use one index for both. "alpha" and the
// picture share the line at top 5, "beta" stands below at top 17. Text offsets run from 1 to
// length + 1, so "beta" ends at 5, while the picture has only 0 before it and 1 after it.
class FilledDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Items have to be added before Place is called, because Place looks up the item by its
        // number.
        doc.AddText("alpha");
        picture = doc.AddSized(dvsPicture);
        doc.AddText("beta");
        doc.Place(0, 1, 5, 5, 5, 30, 12, true);
        doc.Place(1, 0, 1, 35, 5, 10, 10, false);
        doc.Place(2, 1, 4, 5, 17, 24, 12, true);
    }
    FormattedTestDocument doc;
    // Points into the document, which owns the item; it dangles once a test deletes item 1.
    SizedItem *picture = nullptr;
};

TEST_F(FilledDocument, SelectAllSpansFromFirstStartToLastEnd)
{
    // A holder is set by hand so that SelectAll has one to release; the picture must be told once
    // to drop its own selection.
    doc.SelectionHolder = picture;
    ASSERT_TRUE(doc.SelectAll());
    EXPECT_EQ((std::vector<int>{doc.SelStartDrawItem, doc.SelStartOffs, doc.SelEndDrawItem, doc.SelEndOffs}),
              (std::vector<int>{0, 1, 2, 5}));
    EXPECT_EQ(doc.SelectEvents, 1);
    EXPECT_EQ(doc.SelectionHolder, nullptr);
    EXPECT_EQ(picture->ClearOwnSelectionCalls, 1);

    FormattedTestDocument empty;
    EXPECT_FALSE(empty.SelectAll());
    EXPECT_EQ(empty.SelectEvents, 0);
}

TEST_F(FilledDocument, DeselectDropsAnchorsFocusAndHolderOnce)
{
    doc.SelectAll();
    doc.FocusedItemNo = 1;
    doc.SelectionHolder = picture;
    doc.State |= dvstMakingSelection | dvstLineSelection;
    // A handler that deselects again while Deselect runs does not recurse.
    doc.OnSelect = [&] { doc.Deselect(nullptr, true); };
    // SelectAll has already raised an event, so the count restarts to cover Deselect alone.
    doc.SelectEvents = 0;
    doc.Deselect(nullptr, true);
    EXPECT_EQ(doc.SelStartDrawItem, -1);
    EXPECT_EQ(doc.SelEndDrawItem, -1);
    EXPECT_EQ(doc.FocusedItemNo, -1);
    EXPECT_EQ(picture->LeaveFocusCalls, 1);
    EXPECT_EQ(picture->ClearOwnSelectionCalls, 1);
    // The handler calls Deselect with makeEvent set, so a nested run that got through would raise
    // the count above 1.
    EXPECT_EQ(doc.SelectEvents, 1);
    EXPECT_EQ(doc.State & (dvstMakingSelection | dvstLineSelection | dvstInsideDeselect), 0u);

    // A focused index outside the items is only reset; no event without makeEvent.
    doc.OnSelect = nullptr;
    // Items are numbered 0 to 2, so 7 names none of them and there is no item to send LeaveFocus
    // to.
    doc.FocusedItemNo = 7;
    doc.Deselect(nullptr, false);
    EXPECT_EQ(doc.FocusedItemNo, -1);
    EXPECT_EQ(doc.SelectEvents, 1);
}

TEST_F(FilledDocument, SelectionHolderSwitchesWithOneEvent)
{
    doc.SelectAll();
    doc.SelectEvents = 0;
    doc.SetSelectionHolder(picture);
    EXPECT_EQ(doc.SelectionHolder, picture);
    EXPECT_EQ(doc.SelStartDrawItem, -1);
    // Deselect keeps the new holder; SetSelectionHolder reports once more.
    EXPECT_EQ(doc.SelectEvents, 2);
    // Setting the same holder again changes nothing: the count stays at 2 and the picture's own
    // selection is not cleared.
    doc.SetSelectionHolder(picture);
    EXPECT_EQ(doc.SelectEvents, 2);
    EXPECT_EQ(picture->ClearOwnSelectionCalls, 0);
    // With nullptr no item is spared, so the current holder is cleared and forgotten.
    doc.ReleaseSelectionHolder(nullptr);
    EXPECT_EQ(doc.SelectionHolder, nullptr);
    EXPECT_EQ(picture->ClearOwnSelectionCalls, 1);
}

TEST_F(FilledDocument, DropFormattingKeepsTheAnchorsOnly)
{
    // The values below are filled in before the call so that the checks on them show a real reset
    // and not an untouched default.
    doc.SelectAll();
    doc.State |= dvstMouseStates;
    doc.Interaction().SelectingInfo = std::make_unique<TDVSelectingInfo>();
    doc.Interaction().HotDrawItemNo = 2;
    doc.LastFormattedItem = 2;
    doc.SetCurrentItem(picture);
    doc.Interaction().CaptureItem = picture;
    doc.Interaction().JumpList.Add(std::make_unique<TDVJumpInfo>());
    doc.DocumentHeight = 500;
    doc.DropFormatting();
    EXPECT_EQ(doc.DrawItemCount(), 0);
    EXPECT_EQ(doc.Interaction().JumpList.Count(), 0);
    // With no lines left only the margins count: 5 + 6 = 11 replaces the 500 set above.
    EXPECT_EQ(doc.DocumentHeight, doc.GetTopMargin() + doc.GetBottomMargin());
    EXPECT_EQ(doc.State & dvstMouseStates, 0u);
    EXPECT_EQ(doc.Interaction().SelectingInfo, nullptr);
    EXPECT_EQ(doc.Interaction().HotDrawItemNo, -1);
    EXPECT_EQ(doc.Interaction().PressedDrawItemNo, -1);
    EXPECT_EQ(doc.LastFormattedItem, -1);
    EXPECT_EQ(doc.CurrentItem(), nullptr);
    EXPECT_EQ(doc.Interaction().CaptureItem, nullptr);
    // The anchors still read 0 and 2 although no draw items exist now, so they must not be used as
    // indices until the document has draw items again.
    EXPECT_EQ((std::vector<int>{doc.SelStartDrawItem, doc.SelEndDrawItem}), (std::vector<int>{0, 2}));
}

TEST_F(FilledDocument, ClearAndDeleteItemsDeselectFirst)
{
    doc.SelectAll();
    doc.SelectEvents = 0;
    // Removes one item starting at index 2. The selection ended in that item, so the anchors have
    // to go and one event reports it.
    doc.DeleteItems(2, 1);
    EXPECT_EQ(doc.SelStartDrawItem, -1);
    EXPECT_EQ(doc.SelectEvents, 1);
    EXPECT_EQ(doc.GetItemCount(), 2);

    doc.SoftPageBreaks = std::make_unique<std::vector<TDVSoftPageBreakInfo>>(1);
    doc.Clear();
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_EQ(doc.DrawItemCount(), 0);
    EXPECT_EQ(doc.SoftPageBreaks, nullptr);
    EXPECT_EQ(doc.State & dvstClearing, 0u);
    // A clearing already under way stays marked.
    doc.State |= dvstClearing;
    // Clear may lift the clearing mark only if it set the mark itself; otherwise a nested call
    // would end the outer clearing too early.
    doc.Clear();
    EXPECT_NE(doc.State & dvstClearing, 0u);
    // The breaks went with the first Clear, so there is nothing left to remove and the result is
    // false.
    EXPECT_FALSE(doc.ClearSoftPageBreaks());
}

TEST_F(FilledDocument, FreeingTheCaptureItemForgetsIt)
{
    int left = 0;
    int top = 0;
    // Asking for the coordinates also records the picture as the capturing item, as the next check
    // shows.
    ASSERT_TRUE(doc.GetCaptureItemCoords(picture, left, top));
    EXPECT_EQ(doc.Interaction().CaptureItem, picture);
    EXPECT_EQ(left, 35);
    doc.DeleteItems(1, 1);
    // The picture is freed by now, so only the stored pointer is compared and the item itself is
    // not touched.
    EXPECT_EQ(doc.Interaction().CaptureItem, nullptr);
}

// Whatever draw item was hot before, the capturing item's own one is hot while it holds the mouse, and hit
// tests at other points leave it so: moves and the release reach the item.
TEST_F(FilledDocument, TheCapturingItemsDrawItemStaysHot)
{
    doc.Interaction().HotDrawItemNo = 0;
    int left = 0;
    int top = 0;
    ASSERT_TRUE(doc.GetCaptureItemCoords(picture, left, top));
    EXPECT_EQ(doc.Interaction().HotDrawItemNo, 1);
    EXPECT_EQ(top, 5);
    // The point (8, 20) lies inside "beta", which covers x from 5 and y from 17. The hit test
    // would give 2, as it does below once the capture is cleared.
    doc.UpdateHotDrawItem(8, 20);
    EXPECT_EQ(doc.Interaction().HotDrawItemNo, 1);
    doc.ClearCaptureItem(picture);
    doc.UpdateHotDrawItem(8, 20);
    EXPECT_EQ(doc.Interaction().HotDrawItemNo, 2);
    // An item that is not in the document captures nothing.
    SizedItem stranger(&doc, dvsPicture);
    // The item was built for this document but never added to it, so it has no draw item to take
    // coordinates from.
    EXPECT_FALSE(doc.GetCaptureItemCoords(&stranger, left, top));
    EXPECT_EQ(doc.Interaction().CaptureItem, nullptr);
}

// A document that wants palette copies of pictures, and notes whether the background update is marked as
// running while the background asks for its palette.
class PaletteDocument : public FormattedTestDocument
{
public:
    const TDVLogPalette *GetLogPalette() const override
    {
        // The mark is sampled at the moment of the query, since it is gone again when the update
        // returns. The method is const, hence the mutable field.
        MarkedWhileAsked = IsUpdatingBackgroundPalette();
        return &Palette;
    }
    TDVPaletteAction GetDoInPaletteMode() const override { return dvpaCreateCopies; }

    TDVLogPalette Palette{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    mutable bool MarkedWhileAsked = false;
};

TEST(FormattedPalette, TheBackgroundGetsItsPaletteCopyInAMarkedUpdate)
{
    PaletteDocument doc;
    TDVBackground background(true);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(4, 4);
    // Setting the image with dvpaDoNothing leaves no copy, so one found later must come from
    // UpdateBackgroundPalette.
    background.SetImage(std::move(bitmap), dvpaDoNothing, nullptr);
    ASSERT_EQ(background.PaletteCopy(), nullptr);
    doc.UpdateBackgroundPalette(background);
    EXPECT_TRUE(doc.MarkedWhileAsked);
    EXPECT_NE(background.PaletteCopy(), nullptr);
    EXPECT_FALSE(doc.IsUpdatingBackgroundPalette());
}

TEST_F(FilledDocument, SaveRangeOfTheSelectionIsNormalised)
{
    // The arguments are start item, end item, start offset, end offset. This selection runs
    // backwards from offset 3 of "beta" to offset 2 of "alpha", and the save range must swap the
    // two ends.
    doc.SetSelectionBounds(2, 0, 3, 2);
    int s = 0, e = 0, so = 0, eo = 0;
    std::unique_ptr<TDVStoreSubDVData> startStore, endStore;
    doc.GetSaveRange(TCustomDVData::SaveRangeKind(true), s, e, so, eo, startStore, endStore);
    EXPECT_EQ((std::vector<int>{s, so, e, eo}), (std::vector<int>{0, 2, 2, 3}));
    // Without the selection the range covers the whole document, from offset 1 of item 0 to offset
    // 5 of item 2.
    doc.GetSaveRange(TCustomDVData::SaveRangeKind(false), s, e, so, eo, startStore, endStore);
    EXPECT_EQ((std::vector<int>{s, so, e, eo}), (std::vector<int>{0, 1, 2, 5}));
}

// Horizontal targets lie 50 to the left of the rectangle: 10 - 50 = -40 and 190 - 50 = 140. The
// target is passed on even when negative. When both directions need a scroll, the horizontal one
// comes first.
TEST(FormattedScrolling, ShowRectangleScrollsOnlyWhenNeeded)
{
    struct Case
    {
        int HOffs, VOffs, Left, Top, Width, Height;
        std::vector<std::string> Calls;
    };
    // The window is 200 x 100 with a step of 10.
    const std::vector<Case> cases = {
        {0, 0, 10, 10, 20, 20, {}},                  // visible
        {0, 0, 10, 150, 20, 20, {"ScrollTo 80"}},    // below: bottom + step - height
        {0, 200, 10, 150, 20, 20, {"ScrollTo 150"}}, // above: to its top
        {0, 100, 10, 50, 20, 300, {}},               // taller than the window around it
        {100, 0, 10, 10, 20, 20, {"HScrollTo -40"}}, // left of the view
        {0, 0, 190, 10, 20, 20, {"HScrollTo 140"}},  // reaching past the right edge
        {0, 0, 190, 150, 20, 20, {"HScrollTo 140", "ScrollTo 80"}},
    };
    for (const Case &c : cases) {
        // A new document for each case keeps calls recorded by an earlier case out of the
        // comparison.
        FormattedTestDocument doc;
        doc.HOffs = c.HOffs;
        doc.VOffs = c.VOffs;
        doc.ShowRectangle(c.Left, c.Top, c.Width, c.Height);
        EXPECT_EQ(doc.Calls, c.Calls) << c.Left << "," << c.Top << " at " << c.HOffs << "," << c.VOffs;
    }
}

} // namespace
} // namespace dv::testing

namespace dv::testing {
namespace {

TEST(FormattedStyles, DeletedStylesRenumberTheOpenEditorsDocument)
{
    FormattedTestDocument root;
    FormattedTestDocument cell;
    FormattedTestDocument editor;
    cell.Parent = &root;
    cell.Content = &editor;
    editor.AddTextItem("x", 0, 2);
    TDVStyleRenumbering renumbering;
    renumbering.ParaStyles.InitWith(1, 3);
    renumbering.ParaStyles.Put(2, 2); // paragraph style 1 went: 2 becomes 1
    // The root has no chosen document yet, so nothing leads from it to the editor and paragraph 2
    // stays.
    root.AfterDeleteStyles(renumbering);
    EXPECT_EQ(editor.GetItemPara(0), 2); // no editor open
    // Now the path is complete: the root's chosen document is the cell, and the cell's content is
    // the editor.
    root.Chosen = &cell;
    root.AfterDeleteStyles(renumbering);
    EXPECT_EQ(editor.GetItemPara(0), 1);
}

} // namespace
} // namespace dv::testing
