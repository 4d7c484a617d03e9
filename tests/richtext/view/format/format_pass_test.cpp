#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/text/item_text.h"
#include "test_formatted_document.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dv {
namespace {

using testing::DrawBoxes;
using testing::TestFormattedDocument;

// An item that reports where formatting moves it, as an embedded control follows its item.
class TestControl : public TDVRectItemInfo
{
public:
    // placed: whether the item says it has something on screen to move (a control does).
    explicit TestControl(TestFormattedDocument *document, bool placed = true)
        : TDVRectItemInfo(document), Doc(document), Placed(placed)
    {
        StyleNo = dvsComponent;
        Spacing = 0;
    }
    TestFormattedDocument *Doc;
    bool Placed;
    int GetWidth() const override { return 30; }
    int GetHeight() const override { return 20; }
    bool IsPlacedOnScreen() const override { return Placed; }
    void MoveTo(int x, int y) override { Doc->Moves.push_back({Doc->GetItemNo(this), x, y}); }
};

// An item whose sizing fails.
class FailingItem : public TDVRectItemInfo
{
public:
    using TDVRectItemInfo::TDVRectItemInfo;
    void UpdateSize(int, TDVDrawLineInfo &, uint8_t, uint8_t, int &, int &, const TDVDeviceResolution *,
                    TCustomDVData *, bv::platform::Canvas *, bool) override
    {
        throw std::runtime_error("sizing failed");
    }
};

void AddLines(TestFormattedDocument &doc, int count)
{
    for (int i = 0; i < count; ++i)
        doc.AddText("line", 0);
}

TEST(FormatPass, WidthsAndHeightOfAnEmptyAndAFilledDocument)
{
    TestFormattedDocument doc;
    doc.FormatAll();
    EXPECT_EQ(doc.DrawItemCount(), 0);
    EXPECT_EQ(doc.DocumentHeight, 10);
    EXPECT_EQ(doc.DocumentWidth, 190);
    EXPECT_EQ(doc.WrapWidth, 190);
    ASSERT_EQ(doc.ScrollBarCalls.size(), 1u);
    EXPECT_EQ(doc.ScrollBarCalls[0], std::make_pair(200, 10));
    EXPECT_EQ(doc.AfterFormattingCalls, 1);

    AddLines(doc, 3);
    doc.FormatAll();
    EXPECT_EQ(doc.DocumentHeight, 5 + 3 * 15 + 5);
    EXPECT_EQ(doc.LastFormattedItem, 2);
    EXPECT_FALSE(doc.IsFormattingLocked());
}

TEST(FormatPass, WrapWidthFollowsTheTextWidthLimits)
{
    struct Case
    {
        int MinTextWidth;
        int MaxTextWidth;
        bool ClientTextWidth;
        int DocumentWidth;
        int WrapWidth;
    };
    const Case cases[] = {
        {0, 0, false, 190, 190},   {300, 0, false, 300, 300}, // at least the minimal text width
        {0, 100, false, 190, 100}, {0, 250, false, 190, 190}, // at most the maximal text width
        {0, 100, true, 190, 190},  {300, 0, true, 300, 300},  // the client width, at least the minimal width
    };
    for (const Case &c : cases) {
        TestFormattedDocument doc;
        doc.MinTextWidth = c.MinTextWidth;
        doc.MaxTextWidth = c.MaxTextWidth;
        doc.Options = c.ClientTextWidth ? dvoClientTextWidth : 0;
        doc.AddText("x");
        doc.FormatAll();
        EXPECT_EQ(doc.DocumentWidth, c.DocumentWidth) << c.MinTextWidth << " " << c.MaxTextWidth;
        EXPECT_EQ(doc.WrapWidth, c.WrapWidth) << c.MinTextWidth << " " << c.MaxTextWidth;
    }
}

TEST(FormatPass, TheDocumentIsAtLeastAsWideAsItsWidestUnbreakableLine)
{
    TestFormattedDocument doc;
    doc.ClientWidth = 50;
    TParaInfo &noWrap = doc.AddParaStyle();
    noWrap.Options.Include(dvpaoNoWrap);
    noWrap.LeftIndent = 10;
    noWrap.RightIndent = 6;
    doc.AddText("abcdefghijklmn", 2); // 84 pixels
    doc.AddText("short", 0);
    EXPECT_EQ(doc.GetMinDocumentWidth(nullptr, &doc.LayoutCanvas), 10 + 84 + 6);
    doc.FormatAll();
    EXPECT_EQ(doc.DocumentWidth, 100);
    // The line does not wrap and takes its whole text.
    EXPECT_EQ(doc.DrawItem(0).Width, 84);
    EXPECT_EQ(doc.DrawItem(0).Left, 15);
    EXPECT_EQ(doc.ScrollBarCalls.back().first, 5 + 100 + 5);
}

TEST(FormatPass, AScrollBarThatAppearsMakesOneMorePassAtTheNarrowerWidth)
{
    TestFormattedDocument doc;
    doc.ClientHeight = 50;
    doc.ScrollBarWidth = 16;
    AddLines(doc, 5);
    doc.FormatAll();
    ASSERT_EQ(doc.ScrollBarCalls.size(), 2u);
    EXPECT_EQ(doc.DocumentWidth, 200 - 16 - 10);
    EXPECT_EQ(doc.AfterFormattingCalls, 1);
    EXPECT_FALSE(doc.IsFormattingLocked());
}

TEST(FormatPass, AFailingItemLeavesTheDocumentUnlockedAndFinished)
{
    TestFormattedDocument doc;
    AddLines(doc, 2);
    auto failing = std::make_unique<FailingItem>(&doc);
    failing->StyleNo = dvsPicture;
    failing->ParaNo = 0;
    doc.AddItem(QByteArray(), std::move(failing));
    EXPECT_THROW(doc.FormatAll(), std::runtime_error);
    EXPECT_FALSE(doc.IsFormattingLocked());
    EXPECT_EQ(doc.LastFormattedItem, 2);
    EXPECT_EQ(doc.AfterFormattingCalls, 1);
}

TEST(FormatPass, FormattingIsLockedAndSkippedWhileTheScrollBarsAreAdjusted)
{
    TestFormattedDocument doc;
    AddLines(doc, 2);
    doc.SkipNextFormat = true;
    doc.FormatAll();
    EXPECT_EQ(doc.DrawItemCount(), 0);
    EXPECT_FALSE(doc.SkipNextFormat);
    doc.LockFormatting();
    doc.FormatAll();
    EXPECT_EQ(doc.DrawItemCount(), 0);
    doc.UnlockFormatting();
    doc.FormatAll();
    EXPECT_EQ(doc.DrawItemCount(), 2);
}

TEST(FormatPass, AResizeThatKeepsTheWidthsLaysNothingOutAndKeepsScrollAndSelection)
{
    TestFormattedDocument doc;
    doc.ClientHeight = 40;
    doc.AddText("aaaa bbbb cccc dddd", 0); // one line at 190 pixels, two at 60
    AddLines(doc, 9);
    doc.FormatAll();
    doc.SetSelectionBounds(3, 4, 2, 3);
    doc.VOffs = 50;
    TDVDrawLineInfo *first = doc.DrawItemList[0];
    doc.ClientHeight = 60;
    doc.Format(true, false, false, 0, nullptr, false, false, false);
    EXPECT_EQ(doc.DrawItemList[0], first);
    EXPECT_EQ(doc.VOffs, 50);

    // A narrower window lays the document out again. The window kept its place relative to the last item
    // of the screen line above its top (item 2 at 35, 15 pixels above the top), which has moved down by the
    // second line of item 0; the selection stays on the same characters.
    doc.ClientWidth = 70;
    doc.Format(true, false, false, 0, nullptr, false, false, false);
    EXPECT_EQ(doc.DocumentWidth, 60);
    EXPECT_EQ(doc.DrawItem(doc.GetFirstDrawItemOfItem(2)).Top, 50);
    EXPECT_EQ(doc.VOffs, 65);
    int startItem = -1;
    int endItem = -1;
    int startOffs = -1;
    int endOffs = -1;
    doc.GetSelectionBoundsItems(startItem, endItem, startOffs, endOffs, false);
    EXPECT_EQ(std::vector<int>({startItem, endItem, startOffs, endOffs}), std::vector<int>({3, 4, 2, 3}));
}

TEST(FormatPass, OnlyTheTailIsLaidOutAfterAppending)
{
    TestFormattedDocument doc;
    doc.Style.ParaStyles().GetItem(0)->SpaceAfter = 4;
    doc.Options = dvoScrollToEnd;
    AddLines(doc, 2);
    doc.FormatAll();
    TDVDrawLineInfo *first = doc.DrawItemList[0];
    AddLines(doc, 2);
    doc.Format(false, false, false, 0, nullptr, true, false, false);
    EXPECT_EQ(doc.DrawItemList[0], first);
    ASSERT_EQ(doc.DrawItemCount(), 4);
    // The appended lines continue exactly where a full pass would put them.
    const auto tail = DrawBoxes(doc);
    doc.FormatAll();
    EXPECT_EQ(DrawBoxes(doc), tail);
    EXPECT_EQ(doc.LastFormattedItem, 3);

    AddLines(doc, 1);
    doc.Format(false, false, false, 0, nullptr, true, false, false);
    EXPECT_EQ(doc.VOffs, doc.DocumentHeight);
    doc.Options = 0;
    doc.VOffs = 7;
    AddLines(doc, 1);
    doc.Format(false, false, false, 0, nullptr, true, false, false);
    EXPECT_EQ(doc.VOffs, 7);
}

// A short text and, in the same paragraph, an embedded control behind it.
void AddTextAndControl(TestFormattedDocument &doc)
{
    doc.AddText("ab");
    auto control = std::make_unique<TestControl>(&doc);
    control->ParaNo = -1;
    doc.AddItem(QByteArray(), std::move(control));
}

TEST(FormatPass, EmbeddedControlsFollowTheirItemsUnlessPlacementIsOff)
{
    TestFormattedDocument doc;
    AddTextAndControl(doc);
    doc.VOffs = 3;
    doc.FormatAll();
    // Client coordinates: the draw item (17, 5) less the scroll offsets.
    ASSERT_EQ(doc.Moves.size(), 1u);
    EXPECT_EQ(doc.Moves[0], (std::array<int, 3>{1, 17, 2}));

    doc.Flags |= dvflNoControlPlacement;
    doc.FormatAll();
    doc.Flags &= static_cast<uint16_t>(~dvflNoControlPlacement);
    doc.State |= dvstNoControlPlacement;
    doc.FormatAll();
    EXPECT_EQ(doc.Moves.size(), 1u);
    doc.State &= ~dvstNoControlPlacement;
    doc.PlaceControls();
    EXPECT_EQ(doc.Moves.size(), 2u);

    // A document whose items have nothing on screen is not walked at all; once such an item is gone, the
    // next one's document is not walked either.
    TestFormattedDocument plain;
    plain.AddText("ab");
    plain.AddItem(QByteArray(), std::make_unique<TestControl>(&plain, false));
    plain.FormatAll();
    plain.PlaceControls();
    EXPECT_TRUE(plain.Moves.empty());
    doc.DeleteItems(1, 1);
    doc.AddItem(QByteArray(), std::make_unique<TestControl>(&doc, false));
    doc.FormatAll();
    EXPECT_EQ(doc.Moves.size(), 2u);
}

TEST(FormatPass, AfterAScrollEveryControlMovesWhateverRangeIsPlaced)
{
    TestFormattedDocument doc;
    AddTextAndControl(doc);
    doc.FormatAll();
    ASSERT_EQ(doc.Moves.size(), 1u);
    EXPECT_EQ(doc.Moves[0], (std::array<int, 3>{1, 17, 5}));

    // Not scrolled since: placing the text's draw item alone leaves the control where it is.
    doc.PlaceControls(0, 0);
    EXPECT_EQ(doc.Moves.size(), 1u);
    // Scrolled: the control follows although its draw item is outside the range.
    doc.VOffs = 4;
    doc.PlaceControls(0, 0);
    ASSERT_EQ(doc.Moves.size(), 2u);
    EXPECT_EQ(doc.Moves[1], (std::array<int, 3>{1, 17, 1}));
    doc.PlaceControls(0, 0);
    EXPECT_EQ(doc.Moves.size(), 2u);
}

TEST(FormatPass, EveryWayOfPreparingFontsGivesTheSameLayout)
{
    const auto layOut = [](int cacheKind) {
        TestFormattedDocument doc;
        doc.FontCacheKind = cacheKind;
        doc.ClientWidth = 70;
        const int big = doc.AddTextStyle(18);
        doc.AddText("aaaa bbbb");
        doc.AddText("CC", -1, big);
        doc.AddText("dd ee ff", -1);
        doc.AddText("gg", 0, big);
        doc.FormatAll();
        return DrawBoxes(doc);
    };
    const auto plain = layOut(0);
    EXPECT_EQ(plain.size(), 5u);
    EXPECT_EQ(layOut(1), plain);
    EXPECT_EQ(layOut(2), plain);
}

TEST(FormatPass, UnicodeTextFitsAlikeOnScreenAndThroughThePrinterCall)
{
    const auto layOut = [](bool printer) {
        TestFormattedDocument doc;
        doc.ClientWidth = 70;
        if (printer)
            doc.Flags |= dvflPrinter;
        doc.Style.TextStyles().GetItem(0)->Unicode = true;
        doc.AddText(WideStringToRawUnicode(QStringLiteral("aaaa bbbbbbbbbbbbbb cc\u00ADdd eeeeeee")));
        doc.FormatAll();
        return DrawBoxes(doc);
    };
    const auto screen = layOut(false);
    EXPECT_EQ(screen.size(), 4u);
    EXPECT_EQ(layOut(true), screen);
}

TEST(FormatPass, HyperlinksGetOneIdPerItemAndAnAreaPerDrawItem)
{
    TestFormattedDocument doc;
    doc.ClientWidth = 70;
    doc.AddText("plain");
    doc.AddText("link", -1, 4);              // "Jump 1"
    doc.AddText("a longer link here", 0, 5); // "Jump 2", wraps over two lines
    doc.FormatAll();
    EXPECT_EQ(doc.GetItem(1)->JumpId, 0);
    EXPECT_EQ(doc.GetItem(2)->JumpId, 1);
    EXPECT_EQ(doc.JumpCount, 2);
    ASSERT_EQ(doc.Interaction().JumpList.Count(), 3);
    for (int j = 0; j < 3; ++j) {
        const TDVJumpInfo &jump = *doc.Interaction().JumpList.Items(j);
        const TDVDrawLineInfo &drawItem = doc.DrawItem(jump.DrawItemNo);
        EXPECT_EQ(jump.Id, j == 0 ? 0 : 1);
        EXPECT_EQ(std::vector<int>({jump.Left, jump.Top, jump.Width, jump.Height}),
                  std::vector<int>({drawItem.Left, drawItem.Top, drawItem.Width, drawItem.Height}));
    }
    // Without collecting areas the ids are still given.
    doc.Flags &= static_cast<uint16_t>(~dvflUseJumps);
    doc.FormatAll();
    EXPECT_EQ(doc.Interaction().JumpList.Count(), 0);
    EXPECT_EQ(doc.GetItem(2)->JumpId, 1);
}

TEST(FormatPass, PrinterResolutionScalesStyleValues)
{
    TestFormattedDocument doc;
    doc.DevicePpi = 192;
    doc.Style.ParaStyles().GetItem(0)->LeftIndent = 10;
    doc.Style.ParaStyles().GetItem(0)->SpaceBefore = 4;
    doc.AddText("ab");
    doc.FormatAll();
    // Margins 5 (left and top) and indent 10 double; the canvas font is the canvas's own (the fixed metrics
    // follow the pixel height, which the style's 9 points give at the canvas resolution).
    ASSERT_EQ(doc.DrawItemCount(), 1);
    EXPECT_EQ(doc.DrawItem(0).Left, 30);
    EXPECT_EQ(doc.DrawItem(0).Top, 10 + 8);
    EXPECT_EQ(doc.DocumentWidth, 200 - 20);
}

} // namespace
} // namespace dv
