// What a table in an editor control looks like: dotted lines for invisible borders only where the table can
// be edited, and a hatch where a cell is taller than its open cell editor.

#include "table_in_editor_control_fixture.h"

#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_paint.h"
#include "support/pixel_count.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

using bv::platform::TRect;

class TablePaintInEditorTest : public TableInEditorControlFixture
{
protected:
    static int Count(const QImage &image, bv::TColor color, const TRect &area)
    {
        return bv::testing::CountExactly(image, bv::platform::ToQColor(color).rgb(), area.Left, area.Top, area.Right,
                                         area.Bottom);
    }
};

TEST_F(TablePaintInEditorTest, DottedGridLinesShowOnlyInAWritableEditor)
{
    Table->BorderWidth = 0;
    Table->CellBorderWidth = 0;
    Table->SetSizeChanged();
    Editor->Format();
    for (const bool readOnly : {false, true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        Editor->SetReadOnly(readOnly);
        QPixmap pixmap(Editor->viewport()->size());
        Editor->viewport()->render(&pixmap);
        const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        const TRect table{0, Table->OriginY, shown.width(), Table->OriginY + Table->FormattingInfo.Height};
        EXPECT_EQ(Count(shown, dv::DVTableGridLineColor, table) > 0, !readOnly);
    }
}

// A cell 20000 pixels high gets an editor of at most 10000: below the editor the cell is hatched with falling
// lines in the cell border colour on the window colour.
TEST_F(TablePaintInEditorTest, ACellTallerThanItsEditorIsHatchedBelowIt)
{
    Table->CellBorderColor = 0x0000FF;
    Table->GetCell(0, 0)->BestHeight = 20000;
    Table->SetSizeChanged();
    Editor->Format();
    const dv::TDVTableCellData &cell = *Table->GetCell(0, 0);
    const auto paintBelowEditor = [&] {
        QImage image(cell.Width + 20, 64, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        bv::platform::Canvas canvas(&painter, bv::platform::TextMetricsSource::Fixed);
        Table->PaintTo(0, -15000, canvas, 0, TRect{0, 0, image.width(), image.height()}, dv::dvcmColor);
        return image;
    };
    const TRect inside{cell.Left + 2, 0, cell.Left + cell.Width - 2, 64};
    EXPECT_EQ(Count(paintBelowEditor(), 0x0000FF, inside), 0) << "no hatch without an editor";

    Table->EditCell(-1, 0, 0, true, false, false, true, false);
    ASSERT_NE(Table->GetInplaceEdit(), nullptr);
    ASSERT_TRUE(Table->GetInplaceEdit()->Overflow);
    const QImage image = paintBelowEditor();
    const int hatch = Count(image, 0x0000FF, inside);
    EXPECT_GT(hatch, 0);
    EXPECT_GT(Count(image, bv::clWindow, inside), 4 * hatch);
    // Lines falling from left to right, one in every 8 pixels of a row.
    for (int y = inside.Top; y + 1 < inside.Bottom; ++y)
        for (int x = inside.Left; x + 1 < inside.Right; ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) {
                EXPECT_EQ(image.pixel(x + 1, y + 1), qRgb(255, 0, 0)) << x << ", " << y;
                EXPECT_TRUE(x + 8 >= inside.Right || image.pixel(x + 8, y) == qRgb(255, 0, 0)) << x << ", " << y;
            }
    Table->DestroyInplaceEditor(true);
}

} // namespace
} // namespace dv_test
