/*
 * Runs the whole theme as a user sees it: a NoltGrayStyle is installed on the application, real Qt
 * widgets are built and shown, and pixels of their pictures are compared with the kit's colours. A
 * typical test gets a window from Window(), adds its widgets, shows it and takes a picture with
 * Grab; the floating tests first drag a toolbar out with FloatingToolbar. The application style
 * and the kit palette are shared by the process, so the fixture sets both before a test and
 * restores them afterwards. Geometry is read after the window is shown, because the layout settles
 * only then.
 */
#include "kit/noltgray_style.h"

#include "image_probe.h"
#include "kit/color_math.h"
#include "kit/kit_draw.h"
#include "kit/kit_form_colors.h"
#include "kit/kit_palette.h"
#include "kit/noltgray_floating_caption.h"
#include "kit/noltgray_paint.h"
#include "kit_test_input.h"
#include "platform/sys_color.h"
#include "qt_print.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace bv;
using namespace kit;
using kit_test::PixelAt;
using kit_test::Rgb;

namespace {

// Handles waiting events first, so that pending layout, show and hover changes are in the picture.
// The widget renders itself and its children into an image of its own, so windows lying above it
// do not matter, and the coordinates are those of the widget. The picture is a snapshot: after a
// change of state it has to be taken again.
QImage Grab(QWidget *widget)
{
    QApplication::processEvents();
    return widget->grab().toImage();
}

// One solid colour, so the centre of a drawn button has a known value. The 16-pixel size is also
// the minimum picture height that the menu item test counts with.
QIcon RedIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// The theme installed on the application for one test, the previous style back afterwards.
class NoltGrayStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name has to be read before the new style goes in, because the application deletes
        // the style it replaces.
        FPreviousStyle = QApplication::style()->name();
        KitSetBaseColor(KitDefaultBlue);
        // The application takes ownership of the style, so nothing here deletes it. The base
        // colour is set beforehand, so the palette is ready while the style is being installed.
        QApplication::setStyle(new NoltGrayStyle);
    }
    void TearDown() override
    {
        // Qt builds a new style from the name and deletes the current one. This also covers a test
        // that has put a different style in place of the fixture's.
        QApplication::setStyle(FPreviousStyle);
        KitResetPalette();
    }

    // A main window in the kit's colours, shown offscreen.
    std::unique_ptr<QMainWindow> Window()
    {
        // The window is returned still hidden. A test adds its bars and panels first and then
        // shows it, so the first layout already contains them. The size matters to
        // FloatingToolbar, whose drop point (320, 200) is the middle of 640 by 400.
        auto window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QWidget);
        KitApplyColorsToForm(window.get());
        window->resize(640, 400);
        return window;
    }

    // A toolbar of the window (a new one with two buttons when none is given), shown and dragged
    // by its handle into the middle of the window, as a user would.
    QToolBar *FloatingToolbar(QMainWindow &window, QToolBar *toolbar = nullptr)
    {
        // The window owns the toolbar that is created here. A toolbar passed in must already
        // belong to the same window.
        if (!toolbar) {
            toolbar = window.addToolBar(QStringLiteral("Navigator Toolbar"));
            toolbar->addAction(RedIcon(), QStringLiteral("Add a new folder"));
            toolbar->addAction(RedIcon(), QStringLiteral("Delete folder"));
        }
        // The toolbar needs its final position and height before the drag, since the handle point
        // is computed from them.
        window.show();
        QApplication::processEvents();
        // Four pixels from the left edge is inside the grip; a press on a button would not start a
        // drag.
        const QPoint handle(4, toolbar->height() / 2);
        const QPoint target = window.mapToGlobal(QPoint(320, 200));
        kit_test::Press(toolbar, handle);
        // The first move only has to exceed Qt's drag distance so that the toolbar comes loose;
        // the second one carries it to the target.
        kit_test::MoveTo(toolbar, handle + QPoint(30, 30), Qt::LeftButton);
        // The target is mapped again for each event, because the toolbar has moved since the
        // previous one and its local coordinates have moved with it.
        kit_test::MoveTo(toolbar, toolbar->mapFromGlobal(target), Qt::LeftButton);
        kit_test::Release(toolbar, toolbar->mapFromGlobal(target));
        QApplication::processEvents();
        // Whether the toolbar really floats is not checked here, so callers assert isFloating()
        // before they rely on it.
        return toolbar;
    }

private:
    // A name and not a pointer, since the style object itself does not survive setStyle.
    QString FPreviousStyle;
};

} // namespace

TEST_F(NoltGrayStyleTest, PopupMenuItemsHighlightBesideTheirImageColumn)
{
    QMenu menu;
    QAction *plain = menu.addAction(QStringLiteral("Plain item"));
    QAction *image = menu.addAction(RedIcon(), QStringLiteral("With an image"));
    QAction *checked = menu.addAction(QStringLiteral("Checked"));
    checked->setCheckable(true);
    checked->setChecked(true);
    QAction *separator = menu.addSeparator();
    QAction *disabled = menu.addAction(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    // popup() returns at once, whereas exec() would wait here for the user to choose an item.
    menu.popup(QPoint(20, 20));
    QApplication::processEvents();

    EXPECT_EQ(menu.actionGeometry(separator).height(), 7);
    // An item is as high as the larger of font and picture, plus 6. A font height of 14 gives 16 +
    // 6 = 22, one of 20 gives 26.
    EXPECT_EQ(menu.actionGeometry(plain).height(), std::max(menu.fontMetrics().height(), 16) + 6);

    QImage shot = Grab(&menu);
    EXPECT_EQ(PixelAt(shot, 0, 0), BlendColors(KitColor(kcBtnShadow), clBlack, 127));
    EXPECT_EQ(PixelAt(shot, 1, 1), Rgb(kcMenu));
    // A checked item without image: its column is the checked button, the rest stays menu colour.
    const QRect c = menu.actionGeometry(checked);
    // The three samples are one inside the image column, one on its left frame and one at offset
    // 30, well to the right of the column. The first and last are near the top of the item, away
    // from the text.
    EXPECT_EQ(PixelAt(shot, c.x() + 3, c.y() + 2), Rgb(kcInfoBk));
    EXPECT_EQ(PixelAt(shot, c.x(), c.y() + c.height() / 2), Rgb(kc3DDkShadow));
    EXPECT_EQ(PixelAt(shot, c.x() + 30, c.y() + 2), Rgb(kcMenu));

    // A hot item without image is highlighted across; with one, the column becomes a hot button.
    menu.setActiveAction(plain);
    shot = Grab(&menu);
    const QRect p = menu.actionGeometry(plain);
    EXPECT_EQ(PixelAt(shot, p.x() + 1, p.y() + 2), Rgb(kcHighlight));
    // KitRight is one past the last column, unlike QRect::right(), so this is the last column but
    // one.
    EXPECT_EQ(PixelAt(shot, KitRight(p) - 2, p.y() + 2), Rgb(kcHighlight));
    menu.setActiveAction(image);
    shot = Grab(&menu);
    const QRect i = menu.actionGeometry(image);
    // The image column is 22 pixels wide, offsets 0 to 21. Offset 21 is the right side of the hot
    // button's frame, and the highlight begins at 22.
    EXPECT_EQ(PixelAt(shot, i.x() + 22, i.y() + 2), Rgb(kcHighlight));
    EXPECT_EQ(PixelAt(shot, i.x() + 21, i.y() + i.height() / 2),
              NoltGrayColor(TNoltElement::MenuImageColumn, TNoltPart::Frame, nsHot));
    EXPECT_NE(PixelAt(shot, i.x() + 1, i.y() + 2), Rgb(kcHighlight));

    // Disabled items can be hot, as the theme asks.
    menu.setActiveAction(disabled);
    // Qt leaves it to the style whether a disabled item may become active. Checking the active
    // action first tells a refused activation apart from a highlight that was not painted.
    EXPECT_EQ(menu.activeAction(), disabled);
    shot = Grab(&menu);
    const QRect d = menu.actionGeometry(disabled);
    EXPECT_EQ(PixelAt(shot, d.x() + 1, d.y() + 2), Rgb(kcHighlight));
    menu.close();
}

namespace {

// The pixels of a colour inside a rectangle of a picture.
int SeparatorColorPixels(const QImage &shot, const QRect &r, TColor color)
{
    // Both QRect edges are inclusive here, hence the <= in the loops. An empty rectangle ends
    // before it starts and counts 0. The rectangle has to lie inside the picture.
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += PixelAt(shot, x, y) == color;
    return count;
}

} // namespace

// A separator whose item is disabled is not drawn in a popup menu; an enabled one beside it is.
TEST_F(NoltGrayStyleTest, MenuSeparatorsOfDisabledItemsAreNotDrawn)
{
    QMenu menu;
    menu.addAction(QStringLiteral("First"));
    QAction *shown = menu.addSeparator();
    menu.addAction(QStringLiteral("Second"));
    QAction *hidden = menu.addSeparator();
    hidden->setEnabled(false);
    menu.addAction(QStringLiteral("Third"));
    menu.popup(QPoint(20, 20));
    QApplication::processEvents();
    const QImage menuShot = Grab(&menu);
    const TColor menuLine = Rgb(NoltGrayColor(TNoltElement::MenuSeparator, TNoltPart::Shadow, 0));
    // The length of the dotted line follows the width of the menu, so the test asks for some
    // pixels and not for an exact number. Both separators are counted in the same picture, which
    // makes the visible one the control for the hidden one.
    EXPECT_GT(SeparatorColorPixels(menuShot, menu.actionGeometry(shown), menuLine), 0);
    EXPECT_EQ(SeparatorColorPixels(menuShot, menu.actionGeometry(hidden), menuLine), 0);
    menu.close();
}

// On a toolbar too, the separator of a disabled item leaves only the background: whether its
// action was disabled before it joined the toolbar or while the toolbar is shown; enabled again,
// it is drawn again.
// The picture of a disabled toolbar button keeps its colour, faded to 48 of 255 over the
// toolbar's face; enabled it is whole.
TEST_F(NoltGrayStyleTest, ADisabledButtonsPictureIsFadedToAlpha48)
{
    auto window = Window();
    QToolBar *toolbar = window->addToolBar(QStringLiteral("Main Toolbar"));
    QAction *action = toolbar->addAction(RedIcon(), QStringLiteral("One"));
    window->show();
    QApplication::processEvents();
    QWidget *button = toolbar->widgetForAction(action);
    // The icon is solid red and centred in the button, so this point shows the picture and nothing
    // else.
    const QPoint centre = button->rect().center();
    EXPECT_EQ(Grab(button).pixelColor(centre), QColor(Qt::red));

    // Taken left of the picture but in the same row, because the toolbar's face changes shade from
    // top to bottom and another row would give a different background.
    const QColor face = Grab(button).pixelColor(2, centre.y());
    action->setEnabled(false);
    const QColor faded = Grab(button).pixelColor(centre);
    // Weighs picture and background by 48 and 207 and rounds to the nearest value. Over a face
    // value of 200, red becomes (12240 + 41400 + 127) / 255 = 210 and green (0 + 41400 + 127) /
    // 255 = 162. The checks allow a difference of 2 for rounding while painting.
    const auto blend = [](int red, int under) { return (red * 48 + under * (255 - 48) + 127) / 255; };
    EXPECT_NEAR(faded.red(), blend(255, face.red()), 2);
    EXPECT_NEAR(faded.green(), blend(0, face.green()), 2);
    EXPECT_NEAR(faded.blue(), blend(0, face.blue()), 2);
}

TEST_F(NoltGrayStyleTest, ToolbarSeparatorsOfDisabledItemsAreNotDrawn)
{
    auto window = Window();
    QToolBar *toolbar = window->addToolBar(QStringLiteral("Main Toolbar"));
    toolbar->addAction(RedIcon(), QStringLiteral("One"));
    QAction *enabled = toolbar->addSeparator();
    toolbar->addAction(RedIcon(), QStringLiteral("Two"));
    QAction *disabledLater = toolbar->addSeparator();
    toolbar->addAction(RedIcon(), QStringLiteral("Three"));
    // addSeparator() returns an action that is already on the toolbar, so one that is disabled
    // beforehand has to be built by hand. The toolbar is its parent and deletes it.
    auto *disabledBefore = new QAction(toolbar);
    disabledBefore->setSeparator(true);
    disabledBefore->setEnabled(false);
    toolbar->addAction(disabledBefore);
    toolbar->addAction(RedIcon(), QStringLiteral("Four"));
    window->show();
    QApplication::processEvents();
    // Comes after the window is shown and its events are handled, so the change reaches a toolbar
    // that is already laid out.
    disabledLater->setEnabled(false);

    const TColor line = Rgb(NoltGrayColor(TNoltElement::ToolbarSeparator, TNoltPart::Shadow, 0));
    // The widget that stands for a separator is a child of the toolbar, so its geometry can be
    // used directly on the toolbar's picture.
    const auto linePixels = [&](const QImage &shot, QAction *separator) {
        return SeparatorColorPixels(shot, toolbar->widgetForAction(separator)->geometry(), line);
    };
    QImage shot = Grab(toolbar);
    EXPECT_GT(linePixels(shot, enabled), 0);
    EXPECT_EQ(linePixels(shot, disabledLater), 0);
    EXPECT_EQ(linePixels(shot, disabledBefore), 0);

    disabledLater->setEnabled(true);
    shot = Grab(toolbar);
    // The two separators share one toolbar and so have the same height, which is why their pixel
    // counts can be compared exactly.
    EXPECT_EQ(linePixels(shot, disabledLater), linePixels(shot, enabled));
}

TEST_F(NoltGrayStyleTest, MenuBarRunsItsGradientAndLightsTheHotTitle)
{
    auto window = Window();
    window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Exit"));
    QMenu *edit = window->menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("Copy"));
    window->show();
    QMenuBar *bar = window->menuBar();
    QImage shot = Grab(bar);
    const int right = shot.width() - 1, bottom = shot.height() - 1;
    // The gradient runs downwards, from a blend with the shadow colour in the top row to the plain
    // menu colour in the bottom row. The last column is sampled because the titles are at the
    // other end.
    EXPECT_EQ(PixelAt(shot, right, 0), BlendColors(KitColor(kcMenu), KitColor(kcBtnShadow), 64));
    EXPECT_EQ(PixelAt(shot, right, bottom), Rgb(kcMenu));

    const QRect title = bar->actionGeometry(edit->menuAction());
    // The same pixel is read before and after the mouse arrives, so the highlight can only come
    // from hovering. One pixel in from the corner keeps clear of the text.
    EXPECT_NE(PixelAt(shot, title.x() + 1, title.y() + 1), Rgb(kcHighlight));
    // No button is held: pointing at the title is enough to light it, and its menu is not opened.
    kit_test::MoveTo(bar, title.center(), Qt::NoButton);
    shot = Grab(bar);
    EXPECT_EQ(PixelAt(shot, title.x() + 1, title.y() + 1), Rgb(kcHighlight));
}

TEST_F(NoltGrayStyleTest, ToolbarFramesGripAndButtons)
{
    auto window = Window();
    QToolBar *toolbar = window->addToolBar(QStringLiteral("Main Toolbar"));
    QAction *plain = toolbar->addAction(RedIcon(), QStringLiteral("Plain"));
    QAction *checked = toolbar->addAction(RedIcon(), QStringLiteral("List"));
    checked->setCheckable(true);
    checked->setChecked(true);
    toolbar->addSeparator();
    window->show();
    const QImage shot = Grab(toolbar);
    const int right = shot.width() - 1, bottom = shot.height() - 1;

    // A raised one-pixel border around the face gradient.
    EXPECT_EQ(PixelAt(shot, 0, 0), Rgb(kcBtnHighlight));
    // The bottom left and top right corners are shared by a light and a dark side. Both are
    // expected dark, so the shadow sides win there.
    EXPECT_EQ(PixelAt(shot, 0, bottom), Rgb(kcBtnShadow));
    EXPECT_EQ(PixelAt(shot, right, 0), Rgb(kcBtnShadow));
    // Inside it the face darkens from top to bottom.
    EXPECT_GT(ColorIntensity(PixelAt(shot, right - 1, 1)), ColorIntensity(PixelAt(shot, right - 1, bottom - 1)));

    // The drag handle inside the border: the first dot's darkest pixel at (1 + 1 + 1, 1 + 4 + 1).
    EXPECT_EQ(PixelAt(shot, 3, 6), NoltGripDot(TNoltElement::ToolbarGrip)[3].color);

    const QRect list = toolbar->widgetForAction(checked)->geometry();
    // Three pixels in from the corner lies inside the frame but outside the picture, so the face
    // colour is visible. The frame is sampled halfway along the top edge because its corners are
    // cut.
    EXPECT_EQ(PixelAt(shot, list.x() + 3, list.y() + 3), Rgb(kcInfoBk));
    EXPECT_EQ(PixelAt(shot, list.x() + list.width() / 2, list.y()), Rgb(kc3DDkShadow));
    const QRect button = toolbar->widgetForAction(plain)->geometry();
    EXPECT_NE(PixelAt(shot, button.x() + button.width() / 2, button.y()), Rgb(kc3DDkShadow));
    EXPECT_NE(PixelAt(shot, button.x() + 3, button.y() + 3), Rgb(kcInfoBk));
}

TEST_F(NoltGrayStyleTest, ToolbarEditItemsHaveTheEditBorderAndAButtonAtTheRight)
{
    auto window = Window();
    QToolBar *toolbar = window->addToolBar(QStringLiteral("Item Search Toolbar"));
    auto *combo = new QComboBox(toolbar);
    combo->addItems({QStringLiteral("All types of items"), QStringLiteral("Banking")});
    toolbar->addWidget(combo);
    auto *spin = new QSpinBox(toolbar);
    toolbar->addWidget(spin);
    auto *edit = new QLineEdit(toolbar);
    toolbar->addWidget(edit);
    window->show();
    QApplication::processEvents();

    QStyleOptionComboBox comboOption;
    // initFrom copies the general widget data, including the rectangle that the style computes
    // from. The widget's own initStyleOption is protected and cannot be called from a test.
    comboOption.initFrom(combo);
    const int w = combo->width(), h = combo->height();
    // For a combo 100 wide, the arrow covers columns 84 to 99 and the edit field columns 2 to 84,
    // so the two share column 84.
    EXPECT_EQ(combo->style()->subControlRect(QStyle::CC_ComboBox, &comboOption, QStyle::SC_ComboBoxArrow, combo),
              KitRect(w - 16, 0, w, h));
    EXPECT_EQ(combo->style()->subControlRect(QStyle::CC_ComboBox, &comboOption, QStyle::SC_ComboBoxEditField, combo),
              KitRect(2, 2, w - 15, h - 2));
    QStyleOptionSpinBox spinOption;
    spinOption.initFrom(spin);
    const int sw = spin->width(), sh = spin->height();
    // The halves meet without a gap for both parities. With a height of 22 the upper one ends
    // before row 11 and the lower one starts at 11; with 21 the upper one still reaches row 10,
    // where the lower one starts, so they overlap by one row.
    EXPECT_EQ(spin->style()->subControlRect(QStyle::CC_SpinBox, &spinOption, QStyle::SC_SpinBoxUp, spin),
              KitRect(sw - 13, 2, sw - 2, (sh + 1) / 2));
    EXPECT_EQ(spin->style()->subControlRect(QStyle::CC_SpinBox, &spinOption, QStyle::SC_SpinBoxDown, spin),
              KitRect(sw - 13, sh / 2, sw - 2, sh - 2));

    const QImage shot = Grab(toolbar);
    for (QWidget *item : {static_cast<QWidget *>(combo), static_cast<QWidget *>(spin), static_cast<QWidget *>(edit)}) {
        const QRect r = item->geometry();
        // Adds the class name to a failure message, since the three kinds of widget go through the
        // same checks.
        SCOPED_TRACE(item->metaObject()->className());
        // From outside to inside: the dark edge, a ring in the face colour, then the window colour
        // from (2, 2). The bottom edge is light. Row 4 is used for the sides so that the corners
        // do not interfere.
        EXPECT_EQ(PixelAt(shot, r.x(), r.y() + 4), Rgb(kcBtnShadow));
        EXPECT_EQ(PixelAt(shot, r.x() + 1, r.y() + 4), Rgb(kcBtnFace));
        EXPECT_EQ(PixelAt(shot, r.x() + 2, r.y() + 2), Rgb(kcWindow));
        EXPECT_EQ(PixelAt(shot, r.x() + 3, KitBottom(r) - 1), Rgb(kcBtnHighlight));
    }
    // The combo's button draws its own raised frame one pixel inside its rectangle.
    const QRect c = combo->geometry();
    EXPECT_EQ(PixelAt(shot, KitRight(c) - 15, c.y() + 4), Rgb(kcBtnShadow));
    EXPECT_EQ(PixelAt(shot, KitRight(c) - 1, c.y() + 4), Rgb(kcBtnHighlight));
}

TEST_F(NoltGrayStyleTest, StatusBarSeparatesItsPanelsAndDrawsTheGrip)
{
    auto window = Window();
    auto *folders = new QLabel(QStringLiteral("Folders: 2"));
    // A fixed width keeps the panel's right edge, and with it the separator, independent of the
    // font.
    folders->setFixedWidth(75);
    window->statusBar()->addWidget(folders);
    window->statusBar()->addWidget(new QLabel(QStringLiteral("Autosave")), 1);
    window->show();
    QStatusBar *bar = window->statusBar();
    const QImage shot = Grab(bar);

    EXPECT_EQ(PixelAt(shot, 5, 0), Rgb(kcBtnShadow));
    EXPECT_EQ(PixelAt(shot, 5, 1), Rgb(kcBtnHighlight));
    // The separator follows two pixels after the panel: if the panel's last column is 76, KitRight
    // is 77, the dark line is at 79 and the light one at 80. The middle row is used because the
    // line stops short of the bar's top and bottom.
    const int x = KitRight(folders->geometry()) + 2, y = shot.height() / 2;
    EXPECT_EQ(PixelAt(shot, x, y), Rgb(kcBtnShadow));
    EXPECT_EQ(PixelAt(shot, x + 1, y), Rgb(kcBtnHighlight));

    const auto *grip = bar->findChild<QSizeGrip *>();
    // Stops the test when the bar has no size grip, since the next line reads its geometry.
    ASSERT_NE(grip, nullptr);
    const QRect g = grip->geometry();
    // The dot in the corner: its darkest pixel is its first.
    EXPECT_EQ(PixelAt(shot, KitRight(g) - 4, KitBottom(g) - 4), NoltGripDot(TNoltElement::StatusGrip)[0].color);
}

TEST_F(NoltGrayStyleTest, DockPanelCaptionBand)
{
    auto window = Window();
    auto *dock = new QDockWidget(QStringLiteral("Navigator"), window.get());
    dock->setWidget(new QLabel(QStringLiteral("Folders")));
    window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    window->show();
    const QImage shot = Grab(dock);
    // The caption is at the top of the dock, so dock coordinates serve for the band too. A light
    // line fills row 0, and the dark frame begins below it, with its left side in column 0.
    EXPECT_EQ(PixelAt(shot, 10, 0), Rgb(kcBtnHighlight));
    EXPECT_EQ(PixelAt(shot, 10, 1), Rgb(kcBtnShadow));
    EXPECT_EQ(PixelAt(shot, 0, 5), Rgb(kcBtnShadow));
}

TEST_F(NoltGrayStyleTest, FloatingToolbarGetsTheFloatingFrame)
{
    auto window = Window();
    QToolBar *toolbar = FloatingToolbar(*window);
    ASSERT_TRUE(toolbar->isFloating());

    const QImage shot = Grab(toolbar);
    const TColor outline = BlendColors(KitColor(kcBtnShadow), clBlack, 127);
    EXPECT_EQ(PixelAt(shot, 0, 0), outline);
    EXPECT_EQ(PixelAt(shot, shot.width() - 1, shot.height() - 1), outline);
    // The frame is two pixels thick. Inside the dark outline it is raised, light at the top left
    // and dark at the bottom right.
    EXPECT_EQ(PixelAt(shot, 1, 1), Rgb(kcBtnHighlight));
    EXPECT_EQ(PixelAt(shot, shot.width() - 2, shot.height() - 2), Rgb(kcBtnShadow));
}

TEST_F(NoltGrayStyleTest, FloatingToolbarCaptionBandWithTitle)
{
    auto window = Window();
    QToolBar *toolbar = window->addToolBar(QStringLiteral("Navigator"));
    for (const char *command : {"Add a new folder", "Add a new sub folder", "Delete folder", "Previous folder"})
        toolbar->addAction(RedIcon(), QString::fromLatin1(command));
    window->show();
    QApplication::processEvents();
    // Docked, the toolbar keeps its grip and has no caption.
    EXPECT_TRUE(NoltFloatingCaption::BandRect(toolbar).isEmpty());
    // The caption object exists even while the toolbar is docked; only its band is empty and its
    // button hidden. The assert guards the call on the next line.
    ASSERT_NE(NoltFloatingCaption::Of(toolbar), nullptr);
    EXPECT_FALSE(NoltFloatingCaption::Of(toolbar)->CloseButton()->isVisible());
    // Has to be read before the drag, because the height of the floating toolbar includes the
    // band.
    const int dockedHeight = toolbar->height();

    FloatingToolbar(*window, toolbar);
    ASSERT_TRUE(toolbar->isFloating());
    const QRect band = NoltFloatingCaption::BandRect(toolbar);
    ASSERT_FALSE(band.isEmpty());
    EXPECT_EQ(band.topLeft(), QPoint(2, 2)); // inside the two-pixel frame
    // Two pixels of frame on both sides account for the 4.
    EXPECT_EQ(band.width(), toolbar->width() - 4);
    EXPECT_GE(toolbar->height(),
              dockedHeight + band.height() - 2); // the band adds to the toolbar, less the grip's room

    // The items sit below the band.
    for (QWidget *item : toolbar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (item->isVisible()) {
            EXPECT_GE(item->y(), KitBottom(band)) << item->objectName().toStdString();
        }

    // Face, then the soft shadow and a face line on the last two rows; the title written on the face.
    const QImage shot = Grab(toolbar);
    // One past the last row of the band, so bottom - 1 is its last row and bottom - 2 the one
    // above.
    const int bottom = KitBottom(band);
    EXPECT_EQ(PixelAt(shot, band.x(), band.y()), Rgb(kcBtnFace));
    EXPECT_EQ(PixelAt(shot, band.x() + 5, bottom - 2),
              platform::ColorToRGB(NoltGrayColor(TNoltElement::FloatingCaption, TNoltPart::Shadow, 0)));
    EXPECT_EQ(PixelAt(shot, band.x() + 5, bottom - 1), Rgb(kcBtnFace));
    const QRect close = NoltCaptionCloseRect(band);
    int titleInk = 0;
    // The two lines at the bottom and the close button are kept out of the count, which leaves the
    // title as the source of pixels that differ from the face.
    for (int y = band.y(); y < bottom - 2; ++y)
        for (int x = band.x() + 2; x < close.x(); ++x)
            titleInk += PixelAt(shot, x, y) != Rgb(kcBtnFace) ? 1 : 0;
    // The exact amount of ink depends on the font, so a small minimum is enough to show that a
    // title was written.
    EXPECT_GT(titleInk, 10);

    // The close button at the right end; the rest of the band is the handle to drag by.
    QAbstractButton *button = NoltFloatingCaption::Of(toolbar)->CloseButton();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->geometry(), close);
    QStyleOptionToolBar option;
    option.initFrom(toolbar);
    // A toolbar starts a drag only from a press inside this rectangle. It ends where the close
    // button begins, so pressing the button does not move the toolbar.
    EXPECT_EQ(toolbar->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, toolbar),
              KitRect(band.x(), band.y(), close.x(), bottom));
}

TEST_F(NoltGrayStyleTest, FloatingCaptionCloseButtonHidesTheToolbar)
{
    auto window = Window();
    QToolBar *toolbar = FloatingToolbar(*window);
    ASSERT_TRUE(toolbar->isFloating());
    QAbstractButton *button = NoltFloatingCaption::Of(toolbar)->CloseButton();

    // Plain: only the cross; pushed: the light face in the shadow frame, the cross one pixel lower.
    const QPoint edge(button->x(), button->y() + button->height() / 2);
    const QImage plain = Grab(toolbar);
    EXPECT_EQ(PixelAt(plain, edge.x(), edge.y()), Rgb(kcBtnFace));
    // setDown changes the look without emitting a click, so the toolbar stays open while the
    // pushed state is pictured.
    button->setDown(true);
    const QImage pushed = Grab(toolbar);
    EXPECT_EQ(PixelAt(pushed, edge.x(), edge.y()), Rgb(kcBtnShadow));
    EXPECT_EQ(PixelAt(pushed, edge.x() + 1, edge.y()), Rgb(kcBtnHighlight));
    button->setDown(false);

    // In the button's own coordinates this time, because the mouse events are sent to the button
    // itself.
    const QPoint centre = button->rect().center();
    kit_test::Press(button, centre);
    kit_test::Release(button, centre);
    EXPECT_TRUE(toolbar->isHidden());
    // The toolbar's menu entry has to follow, or the next trigger would try to hide a toolbar that
    // is already hidden.
    EXPECT_FALSE(toolbar->toggleViewAction()->isChecked());

    // Shown again, it still floats with its caption.
    toolbar->toggleViewAction()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(button->isVisible());
}

TEST_F(NoltGrayStyleTest, DraggingTheCaptionMovesTheFloatingToolbar)
{
    auto window = Window();
    QToolBar *toolbar = FloatingToolbar(*window);
    ASSERT_TRUE(toolbar->isFloating());
    const QPoint before = toolbar->pos();
    const QRect band = NoltFloatingCaption::BandRect(toolbar);
    // Ten pixels from the left end is on the band and away from the close button. The point is
    // kept in global coordinates, which do not change while the toolbar moves.
    const QPoint grab = toolbar->mapToGlobal(QPoint(band.x() + 10, band.center().y()));
    const QPoint offset(40, 25);

    // The toolbar moves under the mouse, so each point is mapped when it is sent.
    kit_test::Press(toolbar, toolbar->mapFromGlobal(grab));
    // Half of (40, 25) is (20, 13), since QPoint rounds 12.5 up. That already exceeds Qt's usual
    // drag distance, so the first move starts the drag.
    kit_test::MoveTo(toolbar, toolbar->mapFromGlobal(grab + offset / 2), Qt::LeftButton);
    kit_test::MoveTo(toolbar, toolbar->mapFromGlobal(grab + offset), Qt::LeftButton);
    kit_test::Release(toolbar, toolbar->mapFromGlobal(grab + offset));
    EXPECT_TRUE(toolbar->isFloating());
    // The toolbar must travel exactly as far as the mouse, without a jump when the drag begins.
    EXPECT_EQ(toolbar->pos(), before + offset);
}

TEST_F(NoltGrayStyleTest, DockedAgainTheToolbarLosesItsCaption)
{
    auto window = Window();
    QToolBar *toolbar = FloatingToolbar(*window);
    ASSERT_TRUE(toolbar->isFloating());
    // Adding a toolbar that the window already has moves it to the given area, which docks it
    // again.
    window->addToolBar(Qt::TopToolBarArea, toolbar);
    toolbar->show();
    QApplication::processEvents();

    // Docked: no caption, no close button, the items back at the top and the grip before them.
    ASSERT_FALSE(toolbar->isFloating());
    EXPECT_TRUE(NoltFloatingCaption::BandRect(toolbar).isEmpty());
    EXPECT_FALSE(NoltFloatingCaption::Of(toolbar)->CloseButton()->isVisible());
    // A top margin kept from floating would hold the items down where the band used to be.
    EXPECT_EQ(toolbar->contentsMargins(), QMargins());
    for (QToolButton *item : toolbar->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (item->isVisible()) {
            EXPECT_LT(item->y(), 5);
            // The first nine pixels belong to the grip, which is back now that the toolbar is
            // docked.
            EXPECT_GE(item->x(), 9);
        }
}

TEST_F(NoltGrayStyleTest, StacksWithOtherProxyStyles)
{
    // Wrapped by another proxy style, the theme still paints the menus.
    QApplication::setStyle(new QProxyStyle(new NoltGrayStyle));
    {
        QMenu menu;
        menu.addAction(QStringLiteral("Item"));
        menu.popup(QPoint(20, 20));
        const QImage shot = Grab(&menu);
        EXPECT_EQ(PixelAt(shot, 0, 0), BlendColors(KitColor(kcBtnShadow), clBlack, 127));
        menu.close();
    }

    // On top of a base style, what the theme does not paint comes from the base unchanged.
    QStyle *base = QStyleFactory::create(QStringLiteral("Fusion"));
    // A proxy style owns its base, so the theme gets a Fusion style of its own. Sharing the one
    // above would delete it twice.
    NoltGrayStyle themed(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(themed.baseStyle()->name(), base->name());
    QComboBox free;
    free.addItem(QStringLiteral("Outside any toolbar"));
    free.resize(160, 24);
    // QWidget::setStyle does not take ownership, so both styles stay in the hands of this test.
    free.setStyle(base);
    const QImage alone = free.grab().toImage();
    free.setStyle(&themed);
    const QImage stacked = free.grab().toImage();
    // The combo has no toolbar around it, so the theme should leave it to the base. Comparing
    // whole pictures catches a difference in a single pixel.
    EXPECT_EQ(alone, stacked);
    // Returns the combo to the application style, so that it no longer refers to a style that is
    // about to be destroyed.
    free.setStyle(nullptr);
    delete base;
}
