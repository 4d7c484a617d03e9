/*
 * Checks the formatted document against its control: invalidated areas, conversion between client
 * and screen points, the cursor, and the case without a control. Two further tests cover closing a
 * cell editor when another item takes the selection, and who may free a font cache. The widget
 * test needs a running QApplication, because its paint events arrive only when events are
 * processed.
 */
#include "formatted_test_document.h"

#include "platform/screen_cursors.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

// A window that keeps the regions it was asked to paint.
class RecordingWindow : public QWidget
{
public:
    QRegion Painted;

protected:
    void paintEvent(QPaintEvent *event) override { Painted += event->region(); }
};

TEST(FormattedWindow, InvalidatedDrawItemIsMovedToClientCoordinates)
{
    RecordingWindow window;
    window.resize(300, 200);
    window.show();
    // Lets the first full paint happen before Painted is emptied; arriving later, it would cover
    // the whole window and spoil the check for an unpainted point.
    QApplication::processEvents();
    window.Painted = QRegion();

    FormattedTestDocument doc;
    doc.Control = &window;
    doc.AddText("abc");
    doc.Place(0, 1, 3, 40, 50, 30, 12, true);
    doc.HOffs = 10;
    doc.VOffs = 20;
    // The draw item at (40, 50) minus the scroll offsets (10, 20) lands at (30, 30). Widened by 2
    // on each side, 30 x 12 becomes 34 x 16 at (28, 28).
    doc.InvalidateDrawItem(0, 2);
    QApplication::processEvents();
    EXPECT_EQ(doc.Calls, (std::vector<std::string>{"Invalidating"}));
    EXPECT_TRUE(window.Painted.contains(QRect(28, 28, 34, 16)));
    EXPECT_FALSE(window.Painted.contains(QPoint(27, 28)));

    const bv::platform::TPoint global = doc.ClientToScreen({5, 6});
    const QPoint expected = window.mapToGlobal(QPoint(5, 6));
    EXPECT_EQ(global.X, expected.x());
    EXPECT_EQ(global.Y, expected.y());
    const bv::platform::TPoint back = doc.ScreenToClient(global);
    EXPECT_EQ(back.X, 5);
    EXPECT_EQ(back.Y, 6);

    doc.SetControlCursor(-21); // a standard shape
    EXPECT_EQ(window.cursor().shape(), bv::platform::ScreenCursor(-21).shape());
}

TEST(FormattedWindow, WithoutAControlNothingIsInvalidatedAndPointsStay)
{
    FormattedTestDocument doc;
    doc.AddText("abc");
    doc.Place(0, 1, 3, 40, 50, 30, 12, true);
    doc.InvalidateDrawItem(0, 0);
    doc.InvalidateDocView();
    const bv::platform::TPoint point = doc.ClientToScreen({5, 6});
    EXPECT_EQ(point.X, 5);
    EXPECT_EQ(point.Y, 6);
}

TEST(FormattedWindow, TakingTheSelectionClosesAnEditorOpenInAnotherItem)
{
    FormattedTestDocument doc;
    SizedItem *table = doc.AddSized(dvsTable, true);
    SizedItem *other = doc.AddSized(dvsTable, true);
    doc.ChosenItem = table;
    // The item that owns the open editor takes the selection itself, so the editor may stay open.
    doc.ReleaseSelectionHolder(table);
    EXPECT_EQ(doc.State & dvstClosingCellEditor, 0u);
    doc.ReleaseSelectionHolder(other);
    EXPECT_NE(doc.State & dvstClosingCellEditor, 0u);
}

// A prepared-font cache that tells when it is freed.
class CountedCache : public TDVFontInfoCache
{
public:
    CountedCache(TCustomDVFormattedData *owner, bv::platform::Canvas &canvas, const TDVStyle &style, int &freed)
        : TDVFontInfoCache(owner, false, canvas, style), Freed(freed)
    {
    }
    ~CountedCache() override { ++Freed; }
    TDVFontInfoCacheItem *GetItem(int) override { return nullptr; }
    // Refers to the test's own counter, which can still be read after the cache is gone.
    int &Freed;
};

TEST(FormattedWindow, FontCacheIsFreedOnlyByItsOwner)
{
    FormattedTestDocument root;
    FormattedTestDocument cell;
    cell.Parent = &root;
    int freed = 0;
    TDVFontInfoCache *rootCache = new CountedCache(&root, root.Canvas, root.Style, freed);
    TDVFontInfoCache *held = rootCache;
    // The cell does not own the cache: its pointer is reset, but the object lives on and rootCache
    // can still free it.
    cell.DestroyFontInfoCache(held);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(freed, 0);
    // A nested document asks its root, which has no cache of a pass here.
    EXPECT_EQ(cell.GetFontInfoCache(cell.Canvas, &cell), nullptr);
    root.DestroyFontInfoCache(rootCache);
    EXPECT_EQ(rootCache, nullptr);
    EXPECT_EQ(freed, 1);
}

} // namespace
} // namespace dv::testing
