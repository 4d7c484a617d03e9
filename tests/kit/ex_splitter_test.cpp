#include "kit/ex_splitter.h"

#include "input_events.h"
#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "platform/sys_color.h"
#include "qt_print.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

using namespace kit;

namespace {

void Drag(QWidget *target, QPoint from, QPoint to)
{
    kit_test::Press(target, from);
    kit_test::MoveTo(target, to);
    kit_test::Release(target, to);
}

QPoint ButtonCentre(const TExSplitter *bar)
{
    return bar->GetButtonRect().center();
}

// Two panes around one 9-pixel bar, laid out and shown offscreen.
struct SplitterFixture
{
    explicit SplitterFixture(Qt::Orientation orientation, TAlign align, QSize size)
        : box(orientation), first(new QWidget), second(new QWidget)
    {
        box.setHandleWidth(9);
        box.addWidget(first);
        box.addWidget(second);
        bar = box.Splitter(1);
        bar->SetAlign(align);
        box.resize(size);
        box.show();
        QApplication::processEvents();
    }

    TExSplitterBox box;
    QWidget *first;
    QWidget *second;
    TExSplitter *bar = nullptr;
};

} // namespace

TEST(ExSplitter, ButtonCoversTheLastFifthOfTheBar)
{
    SplitterFixture vertical(Qt::Horizontal, alLeft, QSize(400, 440));
    ASSERT_EQ(vertical.bar->size(), QSize(9, 440));
    EXPECT_EQ(vertical.bar->GetButtonRect(), KitRect(1, 352, 8, 438));
    // The hit area is the button grown by two pixels.
    const auto over = [&](QPoint p) {
        kit_test::MoveTo(vertical.bar, p, Qt::NoButton);
        return vertical.bar->cursor().shape() == Qt::ArrowCursor;
    };
    EXPECT_TRUE(over({0, 350}));
    EXPECT_FALSE(over({4, 349}));
    EXPECT_TRUE(over({8, 439}));
    EXPECT_FALSE(over({4, 200}));

    SplitterFixture horizontal(Qt::Vertical, alTop, QSize(455, 300));
    ASSERT_EQ(horizontal.bar->size(), QSize(455, 9));
    EXPECT_EQ(horizontal.bar->GetButtonRect(), KitRect(364, 1, 453, 8));

    // An alignment across the bar's orientation has neither button nor neighbour.
    horizontal.bar->SetAlign(alLeft);
    EXPECT_TRUE(KitIsRectEmpty(horizontal.bar->GetButtonRect()));
    EXPECT_EQ(horizontal.bar->FindNeighbour(), nullptr);
}

TEST(ExSplitter, NeighbourIsTheControlOnTheBarsOwnSide)
{
    SplitterFixture f(Qt::Horizontal, alLeft, QSize(400, 200));
    EXPECT_EQ(f.bar->FindNeighbour(), f.first);
    f.bar->SetAlign(alRight);
    EXPECT_EQ(f.bar->FindNeighbour(), f.second);
    SplitterFixture g(Qt::Vertical, alBottom, QSize(200, 400));
    EXPECT_EQ(g.bar->FindNeighbour(), g.second);
}

TEST(ExSplitter, ButtonCollapsesAndRestoresTheNeighbour)
{
    struct Case
    {
        Qt::Orientation orientation;
        TAlign align;
        int collapsedArrow, restoredArrow;
    } cases[] = {
        {Qt::Vertical, alTop, kadDown, kadUp},
        {Qt::Vertical, alBottom, kadUp, kadDown},
        {Qt::Horizontal, alLeft, kadRight, kadLeft},
        {Qt::Horizontal, alRight, kadLeft, kadRight},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.align);
        SplitterFixture f(c.orientation, c.align, QSize(409, 409));
        const bool vertical = c.orientation == Qt::Horizontal;
        QWidget *neighbour = f.bar->FindNeighbour();
        QWidget *other = neighbour == f.first ? f.second : f.first;
        // The neighbour's own minimum must not stop the collapse, and must come back after.
        if (vertical)
            neighbour->setMinimumWidth(50);
        else
            neighbour->setMinimumHeight(50);
        f.box.setSizes(neighbour == f.first ? QList<int>{120, 280} : QList<int>{280, 120});
        QApplication::processEvents();
        auto size = [vertical](QWidget *w) { return vertical ? w->width() : w->height(); };
        ASSERT_EQ(size(neighbour), 120);

        int moved = 0;
        f.bar->OnMoved = [&moved](TExSplitter *) { ++moved; };
        kit_test::Click(f.bar, ButtonCentre(f.bar));
        QApplication::processEvents();
        EXPECT_TRUE(f.bar->Shrunken());
        EXPECT_EQ(size(neighbour), 1);
        EXPECT_EQ(size(other), 399);
        EXPECT_EQ(f.bar->ArrowDirection(), c.collapsedArrow);

        kit_test::Click(f.bar, ButtonCentre(f.bar));
        QApplication::processEvents();
        EXPECT_FALSE(f.bar->Shrunken());
        EXPECT_EQ(size(neighbour), 120);
        EXPECT_EQ(size(other), 280);
        EXPECT_EQ(f.bar->ArrowDirection(), c.restoredArrow);
        EXPECT_EQ(vertical ? neighbour->minimumWidth() : neighbour->minimumHeight(), 50);
        EXPECT_EQ(moved, 2);
    }
}

TEST(ExSplitter, CollapsingTwiceRemembersTheSizeOnce)
{
    SplitterFixture f(Qt::Vertical, alTop, QSize(300, 409));
    f.box.setSizes({120, 280});
    QApplication::processEvents();
    int moved = 0;
    f.bar->OnMoved = [&moved](TExSplitter *) { ++moved; };
    f.bar->SetShrunken(true);
    f.bar->SetShrunken(true);
    QApplication::processEvents();
    EXPECT_EQ(moved, 1);
    f.bar->SetShrunken(false);
    QApplication::processEvents();
    EXPECT_EQ(f.first->height(), 120);
}

TEST(ExSplitter, CollapsedBarDoesNotDragAndOpenBarDrags)
{
    SplitterFixture f(Qt::Vertical, alTop, QSize(300, 409));
    f.box.setSizes({120, 280});
    QApplication::processEvents();
    int moved = 0;
    f.bar->OnMoved = [&moved](TExSplitter *) { ++moved; };

    Drag(f.bar, {50, 4}, {50, 64});
    QApplication::processEvents();
    EXPECT_EQ(f.first->height(), 180);
    EXPECT_EQ(moved, 1);

    f.bar->SetShrunken(true);
    QApplication::processEvents();
    Drag(f.bar, {50, 4}, {50, 104});
    QApplication::processEvents();
    EXPECT_EQ(f.first->height(), 1);
    EXPECT_TRUE(f.bar->Shrunken());

    f.bar->SetShrunken(false);
    QApplication::processEvents();
    EXPECT_EQ(f.first->height(), 180);
}

TEST(ExSplitter, WithoutNeighbourOnlyTheFlagChanges)
{
    TExSplitterBox box(Qt::Vertical);
    auto *only = new QWidget;
    box.addWidget(only);
    box.resize(200, 200);
    box.show();
    QApplication::processEvents();
    TExSplitter *bar = box.Splitter(0); // the bar before the first control: nothing above it
    ASSERT_NE(bar, nullptr);
    int moved = 0;
    bar->OnMoved = [&moved](TExSplitter *) { ++moved; };
    bar->SetShrunken(true);
    QApplication::processEvents();
    EXPECT_TRUE(bar->Shrunken());
    EXPECT_EQ(bar->FindNeighbour(), nullptr);
    EXPECT_EQ(only->height(), 200);
    EXPECT_EQ(moved, 1);
}

TEST(ExSplitter, PaintsGradientArrowsAndGripDots)
{
    KitSetBaseColor(KitDefaultBlue);
    SplitterFixture f(Qt::Vertical, alTop, QSize(455, 300));
    QImage image(f.bar->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    f.bar->render(&image);
    const auto at = [&image](int x, int y) { return bv::platform::FromQColor(image.pixelColor(x, y)); };
    // Grown button (363, 0)-(454, 9): gradient from BtnHighlight (top row) to BtnFaceDark.
    EXPECT_EQ(at(362 + 10, 0), KitColor(kcBtnHighlight));
    EXPECT_EQ(at(362 + 10, 8), KitColor(kcBtnFaceDark));
    // m = 4. Arrows point up: tips at (369, 3) and (448, 3), bases on row 5.
    EXPECT_EQ(at(369, 3), bv::platform::ColorToRGB(bv::clBtnShadow));
    EXPECT_EQ(at(448, 3), bv::platform::ColorToRGB(bv::clBtnShadow));
    EXPECT_NE(at(369, 2), bv::platform::ColorToRGB(bv::clBtnShadow));
    // Grip dots every third column from Left + 15: highlight, shadow, dark shadow.
    EXPECT_EQ(at(378, 3), bv::platform::ColorToRGB(bv::clBtnHighlight));
    EXPECT_EQ(at(378, 4), bv::platform::ColorToRGB(bv::clBtnShadow));
    EXPECT_EQ(at(378, 5), bv::platform::ColorToRGB(bv::cl3DDkShadow));
    EXPECT_EQ(at(381, 4), bv::platform::ColorToRGB(bv::clBtnShadow));
    EXPECT_NE(at(379, 4), bv::platform::ColorToRGB(bv::clBtnShadow));

    f.bar->ShrinkButton = false;
    image.fill(Qt::magenta);
    f.bar->render(&image);
    EXPECT_NE(at(378, 5), bv::platform::ColorToRGB(bv::cl3DDkShadow));
    KitResetPalette();
}

// Outside its button the bar is the splitter's plain background: no stock grip in its middle.
TEST(ExSplitter, PaintsNoGripButItsOwn)
{
    for (const auto &[orientation, align] : {std::pair{Qt::Vertical, alTop}, std::pair{Qt::Horizontal, alLeft}}) {
        SCOPED_TRACE(orientation == Qt::Vertical ? "stacked" : "side by side");
        SplitterFixture f(orientation, align, QSize(455, 300));
        const QImage image = f.bar->grab().toImage();
        const QRect button = f.bar->GetButtonRect().adjusted(-1, -1, 1, 1);
        const QRgb background = f.box.palette().color(QPalette::Window).rgb();
        int other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!button.contains(x, y) && image.pixel(x, y) != background)
                    ++other;
        EXPECT_EQ(other, 0);
        EXPECT_NE(image.pixel(button.center()), background);
    }
}

// A collapsed pane leaves its one pixel free of its content, and shows all of it again when restored.
TEST(ExSplitter, ACollapsedPaneShowsNoneOfItsContent)
{
    TExSplitterBox box(Qt::Horizontal);
    box.setHandleWidth(9);
    auto *pane = new QLabel(QStringLiteral("Navigator\nwith text in its middle"));
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setAutoFillBackground(true);
    pane->setBackgroundRole(QPalette::Base);
    QPalette colours = pane->palette();
    colours.setColor(QPalette::Base, Qt::yellow);
    pane->setPalette(colours);
    box.addWidget(pane);
    box.addWidget(new QWidget);
    box.resize(300, 120);
    box.show();
    QApplication::processEvents();
    TExSplitter *bar = box.Splitter(1);
    bar->SetShrunken(true);
    QApplication::processEvents();
    ASSERT_EQ(pane->width(), 1);

    QImage image = box.grab().toImage();
    const QRgb background = box.palette().color(QPalette::Window).rgb();
    for (int y = 0; y < image.height(); ++y)
        ASSERT_EQ(image.pixel(pane->x(), y), background) << "row " << y;

    bar->SetShrunken(false);
    QApplication::processEvents();
    image = box.grab().toImage();
    EXPECT_EQ(image.pixelColor(pane->width() / 2, 3), QColor(Qt::yellow));
}
