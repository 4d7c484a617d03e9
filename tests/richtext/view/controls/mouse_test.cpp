// The mouse over a view: hyperlinks lighting up and firing, mouse selection, right clicks, double clicks,
// the cursor and item hints, driven through the view's window offscreen.
#include "doc_view_fixture.h"

#include "platform/screen_cursors.h"
#include "richtext/view/controls/mouse_types.h"

#include <QMouseEvent>

#include <string>
#include <vector>

namespace dv_test {
namespace {

using namespace dv;

constexpr TCursor HandCursor = -21; // crHandPoint
constexpr TCursor CrossCursor = -3; // crCross
constexpr TCursor IBeamCursor = -4; // crIBeam

// A document of three paragraphs: "plain words here", "see <link> now" and "last line"; the link is item 2.
class MouseTest : public DocViewFixture
{
protected:
    MouseTest()
    {
        Style.JumpCursor = HandCursor;
        Style.TextStyles().GetItem(LinkStyle)->JumpCursor = HandCursor;
        Style.LineSelectCursor = CrossCursor;
        View->Cursor = IBeamCursor;
        Data().AddTextItem("plain words here", NormalStyle, 0);
        Data().AddTextItem("see ", NormalStyle, 0);
        // A last argument of 0 starts a paragraph and -1 continues the one before, so items 1 to 3
        // share the second line.
        Data().AddTextItem("link", LinkStyle, -1);
        Data().AddTextItem(" now", NormalStyle, -1);
        Data().AddTextItem("last line", NormalStyle, 0);
        View->OnJump = [this](TCustomDocView *, int id) { Jumps.push_back(id); };
        View->OnDVMouseMove = [this](TCustomDocView *, int id) { Moves.push_back(id); };
        View->OnSelect = [this](TCustomDocView *) { ++Selects; };
        Show(320, 200);
        // The points the tests click come from the draw items, so the layout must exist before At
        // is called.
        View->Format();
    }

    // The view outlives the recorders below: its handlers go first.
    ~MouseTest() override
    {
        View->OnJump = nullptr;
        View->OnDVMouseMove = nullptr;
        View->OnSelect = nullptr;
    }

    // Mouse events go to the viewport, and all points in these tests are in its coordinates.
    QWidget *Window() { return View->viewport(); }

    // The client point inside item itemNo's first draw item, at fraction of its width.
    QPoint At(int itemNo, double fraction = 0.5)
    {
        // Looks at the first draw item only, which is enough while each item fits on one line.
        // Taking off the scroll offsets turns document coordinates into client ones.
        const TDVDrawLineInfo &d = Data().DrawItem(Data().GetFirstDrawItemOfItem(itemNo));
        return {d.Left + static_cast<int>(d.Width * fraction) - Data().GetHOffs(),
                d.Top + d.Height / 2 - Data().GetVOffs()};
    }
    QPoint LinkPoint() { return At(2); }
    // A point under the last line of the 320 x 200 window, where no item lies; the mouse events
    // report item -1 there.
    QPoint Below() { return {200, 190}; }

    // Sends a mouse event to the window; buttons are those held after the event.
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // For a press, buttons holds the pressed button; for a release it is empty. A move names
        // no button of its own, so only buttons tells a drag from a hover.
        QMouseEvent event(type, p, Window()->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Window(), &event);
    }
    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton) { Send(QEvent::MouseButtonPress, p, button, button); }
    void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    }
    void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        Press(p, button);
        Release(p, button);
    }
    // The events of a double click: press, release, the double-click press, release.
    void DoubleClick(QPoint p)
    {
        Click(p);
        // Qt sends the double-click event in place of the second press, so no ordinary press comes
        // before the last release.
        Send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        Release(p);
    }
    // A move with the left button held.
    void Drag(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void Hover(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }

    Qt::CursorShape Shape() { return Window()->cursor().shape(); }
    bool HasSelection() { return Data().SelectionExists(false, true); }

    std::vector<int> Jumps;
    std::vector<int> Moves;
    int Selects = 0;
};

// Guards the geometry the other tests rest on: if LinkPoint missed the link, the cases that expect
// no jump would pass for the wrong reason.
TEST_F(MouseTest, TheJumpListHoldsTheLink)
{
    ASSERT_EQ(Data().Interaction().JumpList.Count(), 1);
    EXPECT_EQ(Data().FindDrawItemAtPoint(LinkPoint().x(), LinkPoint().y()), Data().GetFirstDrawItemOfItem(2));
}

// A jump fires only when the left button goes down and up over the same link with no selection dragged.
TEST_F(MouseTest, AJumpFiresOnlyForAClickOnTheLink)
{
    struct Case
    {
        const char *name;
        bool pressOnLink;
        bool dragAcross;
        bool releaseOnLink;
        Qt::MouseButton button;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"click on the link", true, false, true, Qt::LeftButton, {7}},
        {"press on the link, release elsewhere", true, false, false, Qt::LeftButton, {}},
        {"press elsewhere, release on the link", false, false, true, Qt::LeftButton, {}},
        {"selection dragged across the link", false, true, true, Qt::LeftButton, {}},
        {"right click on the link", true, false, true, Qt::RightButton, {}},
    };
    // Jump events add this number to the link's place in the jump list: the only link is number 0,
    // so its click reports 7 + 0 = 7.
    View->SetFirstJumpNo(7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Jumps.clear();
        // A selection left by the case before would itself keep a jump from firing.
        Data().Deselect(nullptr, false);
        // The other starting point lies in "see ", on the same line and left of the link, so the
        // drag case selects text up to the link before it is released there.
        const QPoint start = c.pressOnLink ? LinkPoint() : At(1, 0.1);
        Press(start, c.button);
        if (c.dragAcross)
            Drag(LinkPoint());
        Release(c.releaseOnLink ? LinkPoint() : Below(), c.button);
        EXPECT_EQ(Jumps, c.expected);
    }
}

TEST_F(MouseTest, HoveringALinkLightsItAndLeavingPutsItOut)
{
    View->SetFirstJumpNo(3);
    Hover(At(0));
    EXPECT_EQ(Shape(), Qt::IBeamCursor);
    Hover(LinkPoint());
    EXPECT_EQ(Shape(), Qt::PointingHandCursor);
    Hover(At(2, 0.8)); // still the same link: no second event
    EXPECT_EQ(Data().Interaction().CaptureData, &Data());
    // The stored id counts from 0 without the first jump number, while the event reports 3 + 0 =
    // 3.
    EXPECT_EQ(Data().Interaction().HotJumpId, 0);
    Hover(At(3));
    EXPECT_EQ(Shape(), Qt::IBeamCursor);
    // Entering the link reports its number and leaving it reports -1; the second hover over the
    // same link adds nothing.
    EXPECT_EQ(Moves, (std::vector<int>{3, -1}));
    EXPECT_EQ(Data().Interaction().CaptureData, nullptr);

    Hover(LinkPoint());
    QEvent leave(QEvent::Leave);
    // The leave event goes to the view itself, unlike the mouse events, which go to its viewport.
    // It must put the link out without any further move.
    QApplication::sendEvent(View.get(), &leave);
    EXPECT_EQ(Moves, (std::vector<int>{3, -1, 3, -1}));
    EXPECT_EQ(Data().Interaction().HotJumpId, -1);
}

TEST_F(MouseTest, JumpsAreNotLiveWithoutTheJumpFlag)
{
    // Only the document flag changes; the link keeps its style and its place, so the missing hand
    // cursor and events come from the flag alone.
    Data().SetDocumentFlags(Data().GetDocumentFlags() & ~dvflUseJumps);
    Hover(LinkPoint());
    EXPECT_EQ(Shape(), Qt::IBeamCursor);
    EXPECT_TRUE(Moves.empty());
}

TEST_F(MouseTest, TheLeftMarginShowsTheLineSelectCursorUnlessSwitchedOff)
{
    const QPoint margin(1, At(0).y());
    Hover(margin);
    EXPECT_EQ(Shape(), Qt::CrossCursor);
    Style.LineSelectCursor = -1;
    // Goes back over the text first, so that the next hover enters the margin anew under the
    // changed setting.
    Hover(At(0));
    Hover(margin);
    EXPECT_EQ(Shape(), Qt::IBeamCursor);
    // A press there starts a character selection, not a line selection.
    Press(margin);
    EXPECT_EQ(Data().State & dvstLineSelection, 0u);
    Release(margin);
}

TEST_F(MouseTest, APressInTheLeftMarginSelectsWholeLines)
{
    // One pixel from the left edge lies before the text, and the height is that of the first line.
    const QPoint margin(1, At(0).y());
    Press(margin);
    Release(margin);
    // A press and a release without a move between them select the whole first line, and the
    // selection is reported once.
    EXPECT_EQ(Data().GetSelText(false), QByteArray("plain words here"));
    EXPECT_EQ(Selects, 1);
}

TEST_F(MouseTest, DraggingSelectsAndTheReleaseReportsTheSelection)
{
    // Selects by character, so the ends stay exactly where the mouse was and do not depend on the
    // sheet's default mode.
    Style.SelectionMode = dvsmChar;
    Press(At(0, 0.0));
    EXPECT_NE(Data().State & dvstMakingSelection, 0u);
    // The drag ends before the first character of "last line", so the selection takes in the line
    // break before it but none of its letters.
    Drag(At(4, 0.0));
    Release(At(4, 0.0));
    EXPECT_EQ(Data().State & dvstMakingSelection, 0u);
    EXPECT_EQ(Data().Interaction().SelectingInfo, nullptr);
    // Items 1 to 3 belong to one paragraph and join without a break; each of the two paragraph
    // ends passed gives "\r\n".
    EXPECT_EQ(Data().GetSelText(false), QByteArray("plain words here\r\nsee link now\r\n"));
    EXPECT_EQ(Selects, 1);
}

TEST_F(MouseTest, AMoveWithoutTheLeftButtonEndsASelection)
{
    Press(At(0, 0.0));
    // A move with no button held means the release never reached the view. The selection ends
    // there and does not stretch to item 4.
    Hover(At(4));
    EXPECT_EQ(Data().State & dvstMakingSelection, 0u);
    EXPECT_FALSE(HasSelection());
}

TEST_F(MouseTest, ARightClickCollapsesTheSelectionOnlyOutsideIt)
{
    struct Case
    {
        const char *name;
        QPoint point;
        bool keeps;
        int selects;
    };
    const std::vector<Case> cases = {
        {"inside", At(0, 0.5), true, 0},
        {"outside", At(4, 0.5), false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Selects item 0 from offset 1 to 17, which is all 16 characters of "plain words here",
        // since an end offset lies one past the last character.
        Data().SetSelectionBounds(0, 0, 1, 17);
        // Zeroed after the selection is set, so only what the click reports is counted.
        Selects = 0;
        Press(c.point, Qt::RightButton);
        Release(c.point, Qt::RightButton);
        EXPECT_EQ(HasSelection(), c.keeps);
        EXPECT_EQ(Selects, c.selects);
    }
}

TEST_F(MouseTest, ARightClickKeepsTheSelectionWithoutTheOption)
{
    // The click is the same as in the "outside" case above, where the selection collapses; without
    // this option it must stay.
    View->Options &= ~dvoRClickDeselects;
    Data().SetSelectionBounds(0, 0, 1, 17);
    Press(At(4), Qt::RightButton);
    Release(At(4), Qt::RightButton);
    EXPECT_TRUE(HasSelection());
}

TEST_F(MouseTest, ARightClickReportsTheWordAtTheScreenPoint)
{
    QByteArray word;
    QPoint reported;
    View->OnDVRightClick = [&](TCustomDocView *, const QByteArray &w, int, int x, int y) {
        word = w;
        reported = {x, y};
    };
    // A tenth of the way into "last line" is still inside its first word.
    const QPoint p = At(4, 0.1);
    Press(p, Qt::RightButton);
    Release(p, Qt::RightButton);
    EXPECT_EQ(word, QByteArray("last"));
    // The event carries screen coordinates, so the client point is mapped before comparing.
    EXPECT_EQ(reported, Window()->mapToGlobal(p));
}

TEST_F(MouseTest, ADoubleClickSelectsTheWordAndReportsIt)
{
    struct Case
    {
        const char *name;
        double fraction;
        QByteArray word;
        QByteArray selected;
    };
    // The fractions count on characters of equal width. 0.45 of 16 characters is 7.2, inside
    // "words", which spans 6 to 11 counted from 0; 5.5 / 16 is the middle of the sixth character,
    // the blank after "plain".
    const std::vector<Case> cases = {
        {"a word", 0.45, "words", "words"},
        {"a delimiter", 5.5 / 16, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QByteArray> words;
        View->OnDVDblClick = [&](TCustomDocView *, const QByteArray &w, int) { words.push_back(w); };
        Data().Deselect(nullptr, false);
        const QPoint p = At(0, c.fraction);
        DoubleClick(p);
        // The event fires exactly once for each double click, with an empty word when the point is
        // on a delimiter.
        EXPECT_EQ(words, std::vector<QByteArray>{c.word});
        EXPECT_EQ(Data().GetSelText(false), c.selected);
        // The flag lasts only until the closing release; left set, it would carry over into the
        // next click.
        EXPECT_EQ(Data().State & dvstDblClickedWord, 0u);
    }
}

TEST_F(MouseTest, SingleClickModeReportsTheWordOnEveryPress)
{
    std::vector<QByteArray> words;
    View->OnDVDblClick = [&](TCustomDocView *, const QByteArray &w, int) { words.push_back(w); };
    // Selecting the word on a double click is switched off too, so the reports alone are checked.
    View->Options = (View->Options | dvoSingleClick) & ~dvoDblClickSelectsWord;
    Click(At(4, 0.1));
    EXPECT_EQ(words, std::vector<QByteArray>{"last"});
    // The double-click hook does not report again; only the two presses do.
    words.clear();
    DoubleClick(At(4, 0.1));
    EXPECT_EQ(words, (std::vector<QByteArray>{"last", "last"}));
}

TEST_F(MouseTest, MouseDownAndUpEventsCarryTheItemUnderThePoint)
{
    std::vector<std::string> events;
    View->OnDVMouseDown = [&](TCustomDocView *, int button, int shift, int itemNo, int, int) {
        events.push_back("down " + std::to_string(button) + " " + std::to_string(itemNo) + " " +
                         std::to_string((shift & ssLeft) != 0));
    };
    View->OnDVMouseUp = [&](TCustomDocView *, int button, int, int itemNo, int, int) {
        events.push_back("up " + std::to_string(button) + " " + std::to_string(itemNo));
    };
    Click(At(3));
    Click(Below(), Qt::RightButton);
    // Button 0 is the left and 1 the right one. The last number of a "down" text tells whether the
    // shift state holds the left button, so it is 0 for the right click below the text, where the
    // item is -1.
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 3 1", "up 0 3", "down 1 -1 0", "up 1 -1"}));
}

TEST_F(MouseTest, ItemHintsChangeTheControlHintOnlyWhenSwitchedOn)
{
    Data().GetItem(0)->SetHint("first hint");
    View->setToolTip(QStringLiteral("kept"));
    Hover(At(0));
    EXPECT_EQ(View->toolTip(), QStringLiteral("kept"));

    View->Options |= dvoShowItemHints;
    // The text arrives by reference and may be replaced. The handler changes it for item 3 only,
    // so item 0 still shows its own hint.
    View->OnItemHint = [](TCustomDocView *, TCustomDVData *, int itemNo, QByteArray &text) {
        if (itemNo == 3)
            text = "from the event";
    };
    Hover(At(0, 0.3));
    EXPECT_EQ(View->toolTip(), QStringLiteral("first hint"));
    Hover(At(3));
    EXPECT_EQ(View->toolTip(), QStringLiteral("from the event"));
    Hover(At(4));
    // An item without a hint empties the tooltip; the text "kept" from before does not come back.
    EXPECT_EQ(View->toolTip(), QString());
}

TEST_F(MouseTest, AnEmptyDocumentToleratesTheMouse)
{
    Data().Clear();
    // Lays out the emptied document, so the clicks meet a layout without any items rather than the
    // old one.
    View->Format();
    Click({10, 10});
    DoubleClick({10, 10});
    Hover({20, 20});
    EXPECT_TRUE(Jumps.empty());
    EXPECT_FALSE(HasSelection());
    // Hovering and clicking must also work with no style sheet at all, where there are no cursors
    // or text styles to look up.
    View->SetStyle(nullptr);
    Hover({30, 30});
    Click({10, 10});
}

} // namespace
} // namespace dv_test
