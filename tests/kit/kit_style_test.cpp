/*
 * Checks that KitStyle paints stock Qt controls in the kit's look when a base colour is set, and
 * leaves them to the base style in Windows style. Most tests set the base through ScopedBaseColor,
 * render a widget into an image and then compare single pixels with palette slots, or whole images
 * with what the plain Fusion style draws. Others call the paint functions directly on a magenta
 * image. A widget does not own the style set on it, so a style local to a test has to be detached
 * or has to outlive the widget.
 */
#include "kit/kit_style.h"

#include "kit/color_math.h"
#include "kit/kit_control_paint.h"
#include "kit/kit_theme_registry.h"
#include "kit/kit_theme_type.h"
#include "kit/noltgray_paint.h"
#include "kit/noltgray_style.h"
#include "kit_pixels.h"
#include "support/double_density.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace kit;
using namespace kit_test;
using bv::TColor;

namespace {

// The same widget drawn by the plain base style and by KitStyle on top of it.
template <typename Widget> std::pair<QImage, QImage> BaseAndKit(Widget &widget)
{
    // Both styles are built on Fusion, so any difference between the two images comes from
    // KitStyle and not from the platform's default style.
    std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
    KitStyle kit(QStyleFactory::create(QStringLiteral("Fusion")));
    widget.setStyle(base.get());
    const QImage plain = GrabImage(&widget);
    widget.setStyle(&kit);
    const QImage kitted = GrabImage(&widget);
    // Both styles end with this function while the widget lives on, so it must not keep a pointer
    // to either.
    widget.setStyle(nullptr);
    return {plain, kitted};
}

QImage Painted(QSize size, const std::function<void(QPainter &)> &paint)
{
    QImage image(size, QImage::Format_RGB32);
    // Magenta is the same colour as clFuchsia, which lets a test recognise a pixel that the paint
    // code left alone.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    paint(painter);
    return image;
}

} // namespace

TEST(KitThemeType, ResolvesTheRequestedLookUnderEachTheme)
{
    const QString gray = QStringLiteral("NoltGray");
    const QString stock = QStringLiteral("Default");
    const QString other = QStringLiteral("Aluminum");
    struct Case
    {
        TSpTBXThemeType requested;
        // A reference to one of the strings above, which therefore have to outlive the table.
        const QString &theme;
        bool windowsStyle;
        bool visualStyles;
        TSpTBXThemeType expected;
    };
    // Under NoltGray the base decides: both requests give thtWindows in Windows style and thtTBX
    // otherwise. The stock theme turns a thtTBX request into thtWindows, and a third theme keeps
    // the request as it is, whatever the base. Where the outcome would be thtWindows but visual
    // styles are off, it drops to thtNone. A request for thtNone stays.
    const Case cases[] = {
        {thtTBX, stock, false, true, thtWindows}, {thtTBX, stock, false, false, thtNone},
        {thtTBX, gray, true, true, thtWindows},   {thtTBX, gray, false, true, thtTBX},
        {thtWindows, gray, false, true, thtTBX},  {thtWindows, gray, true, true, thtWindows},
        {thtWindows, gray, true, false, thtNone}, {thtWindows, stock, false, true, thtWindows},
        {thtTBX, other, true, true, thtTBX},      {thtWindows, other, false, true, thtWindows},
        {thtNone, gray, false, true, thtNone},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KitResolveThemeType(c.requested, c.theme, c.windowsStyle, c.visualStyles), c.expected)
            << c.requested << " " << c.theme.toStdString() << " " << c.windowsStyle << c.visualStyles;
}

TEST(KitThemeType, ControlsTakeTheKitLookOnlyAwayFromWindowsStyle)
{
    {
        // The inner block ends this scope before the next one begins. The destructor goes back to
        // the start-up table, not to the base that was set before, so nested scopes would not
        // restore each other.
        ScopedBaseColor blue(KitDefaultBlue);
        EXPECT_TRUE(KitPaintsControls());
    }
    ScopedBaseColor windows(KitWindowsStyle);
    EXPECT_FALSE(KitPaintsControls());
}

TEST(KitControlPaint, ButtonFaceGradientFollowsHotAndPressed)
{
    ScopedBaseColor blue(KitDefaultBlue);
    const QRect face(0, 0, 40, 20);
    struct Case
    {
        bool hot, pressed;
        TColor top, bottom;
    };
    // The gradient runs from light to dark, pressing swaps its two ends, and hovering shifts both
    // ends by 32, also while pressed.
    const TColor light = Rgb(kcBtnHighlight), dark = Rgb(kcBtnFaceDark);
    const Case cases[] = {
        {false, false, light, dark},
        {true, false, ShiftColor(light, 32), ShiftColor(dark, 32)},
        {false, true, dark, light},
        {true, true, ShiftColor(dark, 32), ShiftColor(light, 32)},
    };
    for (const Case &c : cases) {
        const QImage image =
            Painted(face.size(), [&](QPainter &p) { KitPaintButtonFace(p, face, c.hot, c.pressed, false); });
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(bv::clFuchsia)) << "rounded corner left as it was";
        EXPECT_EQ(PixelAt(image, 1, 0), Rgb(kcBtnShadow));
        EXPECT_EQ(PixelAt(image, 0, 10), Rgb(kcBtnShadow));
        // The outline takes up rows 0 and 19, so the gradient's first and last rows are 1 and 18.
        EXPECT_EQ(PixelAt(image, 20, 1), c.top) << c.hot << c.pressed;
        EXPECT_EQ(PixelAt(image, 20, 18), c.bottom) << c.hot << c.pressed;
    }
}

// The focus rectangle is dotted, every other pixel, at 100 % and at 200 % (where a dot is two
// device pixels square), so it never reads as a frame like the default button's.
TEST(KitControlPaint, FocusRectangleIsDottedAtEveryScale)
{
    for (const int ratio : {1, 2}) {
        QImage image(QSize(20, 12) * ratio, QImage::Format_RGB32);
        // Set before the painter is made, so that painting uses logical coordinates while the
        // image is read back in device pixels. That is why the probes below multiply by ratio.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished before the pixels are
            // read.
            QPainter painter(&image);
            KitPaintFocusRect(painter, QRect(2, 2, 16, 8), bv::clBlack);
        }
        const auto inked = [&](int x, int y) { return PixelAt(image, x * ratio, y * ratio) == bv::clBlack; };
        // The rectangle covers x 2 to 17 and y 2 to 9. A dot falls where x + y is even, so the
        // pattern runs on round the corners: on the top row (y = 2) at even x, on the bottom row
        // (y = 9) at odd x.
        for (int x = 2; x < 18; ++x) {
            EXPECT_EQ(inked(x, 2), x % 2 == 0) << "top, x " << x << " at " << ratio * 100 << " %";
            EXPECT_EQ(inked(x, 9), x % 2 == 1) << "bottom, x " << x << " at " << ratio * 100 << " %";
            // A dot fills its whole square of device pixels.
            EXPECT_EQ(PixelAt(image, x * ratio + ratio - 1, 2 * ratio + ratio - 1) == bv::clBlack, x % 2 == 0);
        }
        for (int y = 2; y < 10; ++y) {
            EXPECT_EQ(inked(2, y), y % 2 == 0) << "left, y " << y;
            EXPECT_EQ(inked(17, y), y % 2 == 1) << "right, y " << y;
        }
        EXPECT_FALSE(inked(1, 1));
        EXPECT_FALSE(inked(10, 5)) << "nothing inside";
    }
}

TEST(KitControlPaint, ComboArrowFaceIsSquareWithATriangleThatMovesWhenPressed)
{
    ScopedBaseColor blue(KitDefaultBlue);
    const QRect face(0, 0, 15, 20);
    for (bool pressed : {false, true}) {
        const QImage image =
            Painted(face.size(), [&](QPainter &p) { KitPaintButtonFace(p, face, false, pressed, true); });
        EXPECT_EQ(PixelAt(image, 0, 0), Rgb(kcBtnShadow));
        EXPECT_EQ(PixelAt(image, 14, 19), Rgb(kcBtnShadow));
        // Inside the outline (1, 1, 14, 19): x = 7, y = 9, one lower and to the right when pressed.
        const int shift = pressed ? 1 : 0;
        // The triangle's base reaches three pixels to each side and its tip is three rows down: x
        // 4 to 10 on row 9 with the tip at (7, 12), or x 5 to 11 on row 10 with the tip at (8, 13)
        // when pressed. The two EXPECT_NE checks make sure that it ends there.
        const int x = 7 + shift, y = 9 + shift;
        EXPECT_EQ(PixelAt(image, x - 3, y), Rgb(kcBtnText));
        EXPECT_EQ(PixelAt(image, x + 3, y), Rgb(kcBtnText));
        EXPECT_EQ(PixelAt(image, x, y + 3), Rgb(kcBtnText));
        EXPECT_NE(PixelAt(image, x, y + 4), Rgb(kcBtnText));
        EXPECT_NE(PixelAt(image, x - 4, y), Rgb(kcBtnText));
    }
}

TEST(KitStyle, PushButtonsTakeTheKitFaceAwayFromWindowsStyle)
{
    QPushButton button(QStringLiteral("OK"));
    button.resize(80, 26);
    {
        ScopedBaseColor windows(KitWindowsStyle);
        const auto [plain, kitted] = BaseAndKit(button);
        // In Windows style the kit must not change a single pixel, so whole images are compared.
        EXPECT_EQ(plain, kitted);
    }
    ScopedBaseColor blue(KitDefaultBlue);
    const auto [plain, kitted] = BaseAndKit(button);
    EXPECT_EQ(PixelAt(kitted, 1, 0), Rgb(kcBtnShadow));
    EXPECT_EQ(PixelAt(kitted, 4, 1), Rgb(kcBtnHighlight));
    // Row 24 is the last one inside the outline of a button 26 pixels high, where the gradient
    // reaches its dark end.
    EXPECT_EQ(PixelAt(kitted, 4, 24), Rgb(kcBtnFaceDark));

    // Inside a toolbar a button belongs to the toolbar theme: the base style draws it.
    QToolBar bar;
    auto *barButton = new QPushButton(QStringLiteral("Bar"), &bar);
    bar.addWidget(barButton);
    barButton->resize(80, 26);
    const auto [barPlain, barKitted] = BaseAndKit(*barButton);
    EXPECT_EQ(barPlain, barKitted);
}

// Help, OK (the default button) and Cancel on a shown dialog, walked with Tab as a keyboard user
// walks them. OK's four looks (default or not, with the focus or without) must all differ, at 100 %
// and at 200 %, in the Windows look and in the kit's own: tabbing onto the default button changes
// pixels, and a focused button is never mistaken for the default one or the other way round.
TEST(KitStyle, ButtonFocusShowsApartFromTheDefaultButton)
{
    for (const TColor base : {KitWindowsStyle, KitDefaultBlue}) {
        SCOPED_TRACE(base == KitWindowsStyle ? "Windows look" : "kit look");
        ScopedBaseColor colors(base);
        // Declared before the dialog, so it is destroyed after the buttons that use it. This
        // matters when an ASSERT returns early and the setStyle(nullptr) calls at the end are
        // skipped.
        KitStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        QDialog dialog;
        auto *layout = new QHBoxLayout(&dialog);
        auto *help = new QPushButton(QStringLiteral("&Help"), &dialog);
        auto *ok = new QPushButton(QStringLiteral("&OK"), &dialog);
        auto *cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
        for (QPushButton *button : {help, ok, cancel}) {
            button->setStyle(&style);
            // Push buttons in a dialog are auto-default unless told otherwise, and such a button
            // becomes the default one when it gets the focus. Cancel would then take that state
            // from OK and the looks would no longer be separate.
            button->setAutoDefault(false);
            layout->addWidget(button);
        }
        ok->setDefault(true);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Index 0 holds the image at 100 % and index 1 the one at 200 %. The comparison at the end
        // relies on this order.
        const auto looks = [](QWidget *button) {
            return std::vector<QImage>{bvtest::RenderedAt(*button, 1), bvtest::RenderedAt(*button, 2)};
        };
        const auto tab = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
        };

        // The focus starts on Help so that OK and Cancel are both first recorded without it.
        help->setFocus();
        QApplication::processEvents();
        const std::vector<QImage> defaultLook = looks(ok);
        const std::vector<QImage> cancelLook = looks(cancel);
        tab(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), ok);
        const std::vector<QImage> defaultFocused = looks(ok);
        tab(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cancel);
        EXPECT_EQ(looks(ok), defaultLook) << "the focus left the default button entirely";
        EXPECT_NE(looks(cancel), cancelLook) << "Cancel shows that it has the focus";
        // Cleared while Cancel has the focus, so the plain look is taken without a focus mark.
        // Going back with Backtab then gives the plain look with focus.
        ok->setDefault(false);
        const std::vector<QImage> plainLook = looks(ok);
        tab(Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), ok);
        const std::vector<QImage> plainFocused = looks(ok);

        const std::vector<QImage> *states[] = {&defaultLook, &defaultFocused, &plainLook, &plainFocused};
        const char *names[] = {"default", "default with focus", "plain", "plain with focus"};
        // Four looks make six pairs, each compared at both scales.
        for (size_t ratio = 0; ratio < 2; ++ratio)
            for (size_t a = 0; a < 4; ++a)
                for (size_t b = a + 1; b < 4; ++b)
                    EXPECT_NE((*states[a])[ratio], (*states[b])[ratio])
                        << names[a] << " looks like " << names[b] << " at " << (ratio + 1) * 100 << " %";
        for (QPushButton *button : {help, ok, cancel})
            button->setStyle(nullptr);
    }
}

TEST(KitStyle, CheckBoxesTakeTheThemesIndicator)
{
    QCheckBox box(QStringLiteral("Remember"));
    box.setChecked(true);
    box.resize(120, 22);
    {
        ScopedBaseColor windows(KitWindowsStyle);
        const auto [plain, kitted] = BaseAndKit(box);
        EXPECT_EQ(plain, kitted);
    }
    ScopedBaseColor blue(KitDefaultBlue);
    KitStyle kit(QStyleFactory::create(QStringLiteral("Fusion")));
    box.setStyle(&kit);
    // initFrom copies the geometry and general state but not the check mark, which is enough to
    // ask where the indicator lies.
    QStyleOptionButton option;
    option.initFrom(&box);
    const QRect indicator = kit.subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
    const QImage shot = GrabImage(&box);
    // Painted at the origin, because the image is only as large as the indicator. A pixel that the
    // theme's painter skipped would stay magenta here and fail the comparison.
    const QImage expected = Painted(
        indicator.size(), [&](QPainter &p) { NoltPaintCheckBox(p, QRect(QPoint(), indicator.size()), nsChecked); });
    // QImage treats images of different formats as unequal even when their pixels match, so the
    // expected one is converted first.
    EXPECT_EQ(shot.copy(indicator), expected.convertToFormat(shot.format()));
    // Needed because kit was declared after box and is destroyed before it.
    box.setStyle(nullptr);
}

TEST(KitStyle, GroupBoxFrameIsEtchedWithAGapForTheCaption)
{
    ScopedBaseColor blue(KitDefaultBlue);
    const TColor face = Rgb(kcBtnFace);
    const TColor dark = ShiftColor(face, -48), light = ShiftColor(face, 32);
    KitStyle kit(QStyleFactory::create(QStringLiteral("Fusion")));
    QGroupBox box(QStringLiteral(" Details "));
    box.setStyle(&kit);
    box.resize(200, 100);
    // The top line of the frame runs through the middle of the caption's height, not along the top
    // of the widget.
    const int middle = box.fontMetrics().height() / 2;
    const QRect caption = KitGroupBoxCaptionRect(box.rect(), box.title(), box.font(), false);

    QImage shot = GrabImage(&box);
    // The etched look comes from a dark frame and a light one set one pixel lower and to the
    // right. In a box of 200 by 100 the dark one ends at (198, 98) and the light one at (199, 99).
    EXPECT_EQ(PixelAt(shot, 1, middle), dark);
    EXPECT_EQ(PixelAt(shot, 2, middle + 1), light);
    EXPECT_EQ(PixelAt(shot, 199, 99), light);
    EXPECT_EQ(PixelAt(shot, 198, 98), dark);
    EXPECT_NE(PixelAt(shot, caption.x() + 1, middle), dark); // the gap behind the caption
    // Smoothed glyph edges are blends of text and background, so the test looks for at least one
    // pixel in the pure text colour instead of probing a fixed place.
    bool captionInk = false;
    for (int x = caption.x(); x < caption.x() + caption.width(); ++x)
        for (int y = 0; y < caption.height(); ++y)
            captionInk = captionInk || PixelAt(shot, x, y) == ShiftColor(face, -128);
    EXPECT_TRUE(captionInk);

    box.setTitle(QString());
    shot = GrabImage(&box);
    // The same pixel as in the gap check above, which shows that the gap came from the caption.
    EXPECT_EQ(PixelAt(shot, caption.x() + 1, middle), dark); // no caption, no gap
    box.setStyle(nullptr);

    // Changes the base inside the blue scope, whose destructor still resets the palette at the
    // end.
    KitSetBaseColor(KitWindowsStyle);
    box.setTitle(QStringLiteral(" Details "));
    const auto [plain, kitted] = BaseAndKit(box);
    EXPECT_EQ(plain, kitted);
}

TEST(KitStyle, HeadersAndTheEdgeOfTreesArePaintedFromThePalette)
{
    ScopedBaseColor blue(KitDefaultBlue);
    KitStyle kit(QStyleFactory::create(QStringLiteral("Fusion")));
    QTreeWidget tree;
    tree.setStyle(&kit);
    // A widget's style is not passed on to its children, so the header needs it set as well.
    tree.header()->setStyle(&kit);
    tree.setHeaderLabels({QStringLiteral("Title"), QStringLiteral("User name")});
    // Otherwise the second column would fill the width and leave nothing beyond it to probe. With
    // the edge of 2 and two columns of 80, the empty part starts at x = 162.
    tree.header()->setStretchLastSection(false);
    tree.header()->resizeSection(0, 80);
    tree.header()->resizeSection(1, 80);
    tree.resize(300, 120);
    tree.show();
    EXPECT_EQ(tree.frameWidth(), 2);

    const QImage shot = GrabImage(&tree);
    const TColor face = Rgb(kcBtnFace);
    EXPECT_EQ(PixelAt(shot, 0, 0), Rgb(kcBtnShadow));
    EXPECT_EQ(PixelAt(shot, 299, 119), Rgb(kcBtnHighlight));
    EXPECT_EQ(PixelAt(shot, 1, 1), face);
    // The first column header starts inside the edge: its frame, then the top of its gradient.
    EXPECT_EQ(PixelAt(shot, 2, 2), Rgb(kcBtnHighlight));
    EXPECT_EQ(PixelAt(shot, 40, 3), ShiftColor(face, 32));
    // The first column takes up x 2 to 81.
    EXPECT_EQ(PixelAt(shot, 81, 10), Rgb(kcBtnShadow)); // the right edge of its frame
    // Beyond the last column: the same frame, filled with the face colour.
    const int header = tree.header()->height();
    EXPECT_EQ(PixelAt(shot, 250, 2 + header / 2), face);
    EXPECT_EQ(PixelAt(shot, 250, 2 + header - 1), Rgb(kcBtnShadow));
    tree.setStyle(nullptr);
    tree.header()->setStyle(nullptr);
}

TEST(KitStyle, StacksWithTheToolbarThemeInEitherOrder)
{
    ScopedBaseColor blue(KitDefaultBlue);
    // The name is kept rather than the pointer, because QApplication::setStyle destroys the style
    // it replaces. The last line creates the style again from this name.
    const QString previous = QApplication::style()->name();
    const std::function<void()> installs[] = {
        // Selecting the theme alone brings the kit's painting of stock controls with it.
        [] { KitSelectTheme(QString::fromLatin1(NoltGrayStyle::ThemeName)); },
        [] { KitSelectTheme(QString::fromLatin1(NoltGrayStyle::ThemeName), new KitStyle); },
        [] { QApplication::setStyle(new KitStyle(new NoltGrayStyle)); },
    };
    // Each way of installing has to give both looks at once: the kit's face on a plain button and
    // the theme's background in a popup menu.
    for (const auto &install : installs) {
        install();
        QPushButton button(QStringLiteral("OK"));
        button.resize(80, 26);
        const QImage face = GrabImage(&button);
        EXPECT_EQ(PixelAt(face, 4, 1), Rgb(kcBtnHighlight)); // the kit's button face

        QMenu menu;
        menu.addAction(QStringLiteral("Item"));
        menu.popup(QPoint(20, 20));
        const QImage popup = GrabImage(&menu);
        EXPECT_EQ(PixelAt(popup, 1, 1), Rgb(kcMenu)); // the theme's popup menu
        menu.close();
    }
    QApplication::setStyle(previous);
}
