#include "inplace_bars.h"
#include "kit/kit_palette.h"
#include "kit/nolt_doc_view.h"
#include "kit/nolt_doc_view_edit.h"
#include "kit/nolt_print_preview.h"
#include "kit/range_bar.h"
#include "kit_test_input.h"
#include "platform/selection_clipboard.h"
#include "platform/service_slot.h"
#include "platform/sys_color.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <gtest/gtest.h>

using namespace kit;
using namespace kit_test;
using bv::platform::ToQColor;

namespace {

QColor Kit(TKitColor color)
{
    return ToQColor(KitColor(color));
}

// The control as it shows without the keyboard focus (a window shown alone gives it the focus).
QImage UnfocusedShot(QWidget &control)
{
    control.clearFocus();
    QApplication::processEvents();
    return control.grab().toImage();
}

class RichTextHostTest : public ::testing::Test
{
protected:
    RichTextHostTest()
    {
        bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
        KitSetBaseColor(KitDefaultBlue);
    }
    ~RichTextHostTest() override { KitResetPalette(); }

    // A view or editor of count lines in a window of the given size, formatted.
    template <class Host> void ShowLines(Host &view, int count, QSize size)
    {
        view.SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        view.SetStyle(&Style);
        for (int i = 0; i < count; ++i)
            view.DVData().AddTextItem("Line " + QByteArray::number(i), 0, 0);
        view.resize(size);
        view.show();
        view.HandleNeeded();
        view.Format();
        QApplication::processEvents();
    }

    dv::TDVStyle Style;
};

} // namespace

TEST_F(RichTextHostTest, ViewBarShowsPixelsOfStepsAndDrivesTheView)
{
    TnoltDocView view;
    ShowLines(view, 200, QSize(240, 150));
    TnoltInplaceScrollBar *vertical = VBar(view);
    ASSERT_NE(vertical, nullptr);
    ASSERT_TRUE(vertical->isVisible());
    const int step = view.VSmallStep();
    ASSERT_GT(step, 1);
    const int client = view.viewport()->height();
    TRangeBar *bar = vertical->Bar();
    EXPECT_EQ(bar->Range(), view.GetVScrollMax() * step + client);
    EXPECT_EQ(bar->Window(), client);
    // An arrow steps a line of text: whole steps, as close to the line as they come.
    EXPECT_EQ(bar->Increment(), view.verticalScrollBar()->singleStep() * step);

    // The view scrolled by its own means: the bar follows in pixels.
    view.ScrollToY(12, true);
    EXPECT_EQ(bar->Position(), 12 * step);

    // Dragging the bar scrolls the view to the step the bar's position lies in.
    const QPoint grip = bar->HandleBounds().center() + QPoint(bar->FrameWidth(), bar->FrameWidth());
    Press(bar, grip);
    MoveTo(bar, grip + QPoint(0, 9));
    EXPECT_GT(bar->Position(), 12 * step);
    EXPECT_EQ(view.VPos(), int(bar->Position()) / step);
    Release(bar, grip + QPoint(0, 9));
}

TEST_F(RichTextHostTest, MiddleButtonPansTheViewByItsSteps)
{
    TnoltDocView view;
    ShowLines(view, 200, QSize(240, 150));
    TnoltSubScrollBar *pair = view.SubScrollBar();
    const int step = view.VSmallStep();
    const QPoint start(60, 40);
    Press(view.viewport(), start, Qt::MiddleButton);
    ASSERT_TRUE(pair->Panning());
    MoveTo(view.viewport(), start + QPoint(0, 3 * step + step / 2), Qt::MiddleButton);
    pair->PanTimer();
    EXPECT_EQ(view.VPos(), 3);
    pair->PanTimer();
    EXPECT_EQ(view.VPos(), 6);
    Release(view.viewport(), start, Qt::MiddleButton);
    EXPECT_FALSE(pair->Panning());
}

TEST_F(RichTextHostTest, FramesInPaletteColoursOverTheControlsOwnBorder)
{
    TnoltDocView view;
    ShowLines(view, 3, QSize(160, 100));
    QImage image = UnfocusedShot(view);
    EXPECT_EQ(image.pixelColor(0, 0), Kit(kcBtnShadow));
    EXPECT_EQ(image.pixelColor(159, 99), Kit(kcBtnHighlight));
    EXPECT_EQ(image.pixelColor(1, 1), Kit(kcBtnFace)); // a free-standing view
    EXPECT_EQ(image.pixelColor(158, 98), Kit(kcBtnFace));

    // A view that fills its parent shows a dark inner edge at the top-left.
    QWidget pane;
    auto *layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    TnoltDocView filling(&pane);
    layout->addWidget(&filling);
    filling.SetStyle(&Style);
    pane.resize(160, 100);
    pane.show();
    QApplication::processEvents();
    image = UnfocusedShot(filling);
    EXPECT_EQ(image.pixelColor(1, 1), Kit(kc3DDkShadow));
    EXPECT_EQ(image.pixelColor(158, 98), Kit(kcBtnFace));

    // No border, no frame: the border style stays the view's own.
    view.SetBorderStyle(dv::bsNone);
    QApplication::processEvents();
    EXPECT_EQ(view.frameWidth(), 0);
    image = view.grab().toImage();
    EXPECT_NE(image.pixelColor(0, 0), Kit(kcBtnShadow));

    TnoltDVPrintPreview preview;
    preview.resize(160, 100);
    preview.show();
    QApplication::processEvents();
    image = UnfocusedShot(preview);
    EXPECT_EQ(image.pixelColor(0, 0), Kit(kcBtnShadow));
    EXPECT_EQ(image.pixelColor(1, 1), Kit(kcBtnFace));
    EXPECT_EQ(image.pixelColor(159, 99), Kit(kcBtnHighlight));
}

TEST_F(RichTextHostTest, EditorScrollsByPixelsInAFaceColouredFrame)
{
    TnoltDocViewEdit editor;
    ShowLines(editor, 200, QSize(240, 150));
    EXPECT_EQ(editor.VSmallStep(), 1);
    TRangeBar *bar = VBar(editor)->Bar();
    EXPECT_EQ(bar->Range(), editor.GetVScrollMax() + editor.viewport()->height());
    EXPECT_EQ(bar->Increment(), editor.DVData().DrawItem(0).Height); // a line, not a pixel
    editor.ScrollToY(37, true);
    EXPECT_EQ(bar->Position(), 37);

    const QImage image = UnfocusedShot(editor);
    EXPECT_EQ(image.pixelColor(0, 0), Kit(kcBtnShadow));
    EXPECT_EQ(image.pixelColor(1, 1), Kit(kcBtnFace));
    EXPECT_EQ(image.pixelColor(239, 149), Kit(kcBtnHighlight));
}

// A wheel notch moves three lines of text and an arrow of the kit bar one line, in the editor (one-pixel
// steps) and in the view (ten-pixel steps) alike.
TEST_F(RichTextHostTest, AWheelNotchAndAnArrowClickMoveByLinesOfText)
{
    const int savedLines = QApplication::wheelScrollLines();
    QApplication::setWheelScrollLines(3);
    TnoltDocViewEdit editor;
    TnoltDocView view;
    ShowLines(editor, 200, QSize(240, 150));
    ShowLines(view, 200, QSize(240, 150));
    for (dv::TCustomDocView *host :
         {static_cast<dv::TCustomDocView *>(&editor), static_cast<dv::TCustomDocView *>(&view)}) {
        SCOPED_TRACE(host == &editor ? "editor" : "view");
        const int step = host->VSmallStep();
        const int line = host->DVData().DrawItem(1).Top - host->DVData().DrawItem(0).Top;
        ASSERT_GT(line, 10);
        // Whole steps can come only as close to a line as half a step.
        const int tolerance = std::max(2, step / 2);
        const auto scrolled = [host, step] { return host->VPos() * step; };

        host->ScrollToY(400 / step, true);
        int before = scrolled();
        const QPoint inside(40, 40);
        QWheelEvent notch(QPointF(inside), QPointF(host->viewport()->mapToGlobal(inside)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(host->viewport(), &notch);
        EXPECT_NEAR(scrolled() - before, 3 * line, tolerance);

        TRangeBar *bar = VBar(*host)->Bar();
        const QPoint nextArrow(bar->width() / 2, bar->height() - 4);
        before = scrolled();
        Press(bar, nextArrow);
        Release(bar, nextArrow);
        EXPECT_NEAR(scrolled() - before, line, tolerance);
        const QPoint previousArrow(bar->width() / 2, 3);
        Press(bar, previousArrow);
        Release(bar, previousArrow);
        EXPECT_EQ(scrolled(), before);
    }
    QApplication::setWheelScrollLines(savedLines);
}

namespace {

// A desktop without a selection clipboard (as Windows and the offscreen platform).
class NoSelectionClipboard : public bv::platform::MemorySelectionClipboard
{
public:
    bool Supported() override { return false; }
};

template <class Impl> using ScopedPrimary = bv::platform::ScopedService<bv::platform::SelectionClipboard, Impl>;

} // namespace

TEST_F(RichTextHostTest, AMiddleClickPastesInAnEditorWhereTheDesktopHasASelectionClipboardAndPansElsewhere)
{
    TnoltDocViewEdit editor;
    ShowLines(editor, 200, QSize(240, 150));
    TnoltSubScrollBar *pair = editor.SubScrollBar();
    const QPoint start(2, 2);
    {
        ScopedPrimary<bv::platform::MemorySelectionClipboard> primary(
            &bv::platform::SetAppSelectionClipboard, std::make_unique<bv::platform::MemorySelectionClipboard>());
        primary->Held = QStringLiteral("ZZ");

        // An editor that takes typed text pastes at the click and does not pan.
        Press(editor.viewport(), start, Qt::MiddleButton);
        EXPECT_FALSE(pair->Panning());
        Release(editor.viewport(), start, Qt::MiddleButton);
        EXPECT_EQ(editor.DVData().GetItemTextA(0), QByteArray("ZZLine 0"));

        // A read-only editor pans, as a view does, and pastes nothing.
        editor.SetReadOnly(true);
        Press(editor.viewport(), start, Qt::MiddleButton);
        EXPECT_TRUE(pair->Panning());
        Release(editor.viewport(), start, Qt::MiddleButton);
        EXPECT_FALSE(pair->Panning());
        EXPECT_EQ(editor.DVData().GetItemTextA(0), QByteArray("ZZLine 0"));
        editor.SetReadOnly(false);
    }
    // Where the desktop has no selection clipboard, the middle button pans the editor.
    ScopedPrimary<NoSelectionClipboard> none(&bv::platform::SetAppSelectionClipboard,
                                             std::make_unique<NoSelectionClipboard>());
    Press(editor.viewport(), start, Qt::MiddleButton);
    EXPECT_TRUE(pair->Panning());
    Release(editor.viewport(), start, Qt::MiddleButton);
    EXPECT_EQ(editor.DVData().GetItemTextA(0), QByteArray("ZZLine 0"));
}
