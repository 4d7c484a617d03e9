#include "kit/nolt_dock.h"

#include "kit/kit_palette.h"
#include "kit/noltgray_paint.h"
#include "kit_pixels.h"
#include "platform/sys_color.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kit;
using namespace kit_test;
using bv::TColor;

namespace {

constexpr TColor kDockParentColor = 0x70A0C0;

} // namespace

// The bound lines run along the edges a dock names: shadow at the top and left, light at the
// bottom and right (top and bottom stop a pixel short of the right edge); each takes a pixel from
// the contents, and the rest of the dock shows its parent's colour.
TEST(NoltDock, BoundLinesAlongTheNamedEdges)
{
    const TColor shadow = Rgb(kcBtnShadow), light = Rgb(kcBtnHighlight), plain = kDockParentColor;
    const struct
    {
        int Edges;
        TColor TopLeft, TopRightButOne, TopRight, BottomLeft, BottomRight, Middle;
        QMargins Contents;
    } cases[] = {
        {0, plain, plain, plain, plain, plain, plain, {}},
        {ndeTop, shadow, shadow, plain, plain, plain, plain, {0, 1, 0, 0}},
        {ndeBottom | ndeRight, plain, plain, light, light, light, plain, {0, 0, 1, 1}},
        {ndeTop | ndeLeft | ndeBottom | ndeRight, shadow, shadow, light, light, light, plain, {1, 1, 1, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Edges);
        QWidget parent;
        QPalette colors = parent.palette();
        colors.setColor(QPalette::Window, bv::platform::ToQColor(kDockParentColor));
        parent.setPalette(colors);
        parent.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *dock = new TnoltDock(&parent);
        layout->addWidget(dock);
        dock->SetBoundLines(c.Edges);
        parent.resize(120, 30);
        parent.show();
        const QImage shot = parent.grab().toImage();
        const int right = dock->width() - 1, bottom = dock->height() - 1;
        EXPECT_EQ(PixelAt(shot, 0, 0), c.TopLeft);
        EXPECT_EQ(PixelAt(shot, right - 1, 0), c.TopRightButOne);
        EXPECT_EQ(PixelAt(shot, right, 0), c.TopRight);
        EXPECT_EQ(PixelAt(shot, 0, bottom), c.BottomLeft);
        EXPECT_EQ(PixelAt(shot, right, bottom), c.BottomRight);
        EXPECT_EQ(PixelAt(shot, right / 2, bottom / 2), c.Middle);
        EXPECT_EQ(dock->contentsMargins(), c.Contents);
    }
}
