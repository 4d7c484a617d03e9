/*
 * Paints Qt widgets into images without showing them and checks single pixels and the bounds of
 * the drawn text. GetControlImage returns a bitmap of one control, DrawControlImage paints a
 * control at an offset on a given painter, and DrawEditFrame paints an edit's frame and shrinks
 * the rectangle it is given. Expected edge colours come from the system palette through Sys. Text
 * is located with InkBounds, so the tests depend on where the ink falls and not on the shapes of
 * the font.
 */
#include "richtext/view/print/control_image.h"

#include "base/color.h"
#include "platform/sys_color.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace dv {
namespace {

// QColor::rgb() sets alpha to 255, as QImage::pixel() does for an opaque pixel, so the two can be
// compared directly.
QRgb Sys(bv::TColor color)
{
    return bv::platform::ToQColor(color).rgb();
}

// The smallest rectangle holding every pixel of image (within area) that differs from background.
QRect InkBounds(const QImage &image, QRgb background, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    // Uniting with a null rectangle gives the other one, so the first differing pixel sets the
    // bounds. An image of background only returns a null rectangle, which the callers rule out
    // with isEmpty() before they use coordinates.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The pixels of the control's printed picture.
QImage ImageOf(QWidget *control)
{
    const std::unique_ptr<TBitmap> bitmap = GetControlImage(control);
    return bitmap == nullptr ? QImage() : bitmap->Image();
}

// A panel of our own: a plain frame container, as the kit's panels are.
class TTestPanel : public QFrame
{
public:
    using QFrame::QFrame;
};

TEST(ControlImage, EditFrameIsASunkenEdgeOrAnOutlineOrNothing)
{
    struct Case
    {
        bool ctl3D;
        bool border;
        // The number of pixels the rectangle loses on each side.
        int inset;
    };
    const Case cases[] = {{true, true, 3}, {false, true, 2}, {true, false, 1}, {false, false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "3-D " << c.ctl3D << " border " << c.border);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        // The last column is 34 (5 + 30 - 1) and the last row is 17, which is where the far edge
        // is probed below.
        QRect rect(5, 2, 30, 16);
        DrawEditFrame(canvas, rect, QColor(Qt::yellow), c.ctl3D, c.border);
        canvas.end();
        // The rectangle is changed in place to the room left for the text: an inset of 3 turns (5,
        // 2, 30, 16) into (8, 5, 24, 10).
        EXPECT_EQ(rect, QRect(5, 2, 30, 16).adjusted(c.inset, c.inset, -c.inset, -c.inset));
        EXPECT_EQ(image.pixel(4, 10), qRgb(255, 255, 255)); // nothing outside the rectangle
        EXPECT_EQ(image.pixel(20, 10), qRgb(255, 255, 0));
        if (c.border && c.ctl3D) {
            EXPECT_EQ(image.pixel(5, 10), Sys(bv::clBtnShadow));
            EXPECT_EQ(image.pixel(6, 10), Sys(bv::cl3DDkShadow));
            EXPECT_EQ(image.pixel(34, 10), Sys(bv::clBtnHighlight));
            EXPECT_EQ(image.pixel(33, 10), Sys(bv::cl3DLight));
            EXPECT_EQ(image.pixel(34, 2), Sys(bv::clBtnHighlight)); // the far corners belong to the light side
        } else if (c.border) {
            EXPECT_EQ(image.pixel(5, 10), qRgb(0, 0, 0));
            EXPECT_EQ(image.pixel(34, 17), qRgb(0, 0, 0));
            EXPECT_EQ(image.pixel(6, 10), qRgb(255, 255, 0));
        } else {
            // Without a border the fill reaches the very corner, although the text room is still
            // one pixel smaller on each side.
            EXPECT_EQ(image.pixel(5, 2), qRgb(255, 255, 0));
        }
    }
}

TEST(ControlImage, EditTextStartsInsideItsFrame)
{
    QLineEdit framed(QStringLiteral("Hg"));
    framed.resize(60, 22);
    QLineEdit bare(QStringLiteral("Hg"));
    bare.setFrame(false);
    bare.resize(60, 22);
    QPalette palette = bare.palette();
    palette.setColor(QPalette::Base, QColor(0xE0, 0xFF, 0xE0));
    bare.setPalette(palette);
    framed.setPalette(palette);

    const QImage bareImage = ImageOf(&bare);
    const QImage framedImage = ImageOf(&framed);
    ASSERT_EQ(bareImage.size(), QSize(60, 22));
    EXPECT_EQ(bareImage.pixel(0, 0), qRgb(0xE0, 0xFF, 0xE0));
    const QRgb base = qRgb(0xE0, 0xFF, 0xE0);
    const QRect bareInk = InkBounds(bareImage, base);
    // The search area leaves out three pixels on each side (60 - 6 = 54, 22 - 6 = 16), since the
    // frame also differs from the base colour and would count as ink.
    const QRect framedInk = InkBounds(framedImage, base, QRect(3, 3, 54, 16));
    ASSERT_FALSE(bareInk.isEmpty());
    EXPECT_GE(bareInk.left(), 1);
    EXPECT_LE(bareInk.left(), 3);
    // The same text, moved by the two pixels of the sunken edge.
    EXPECT_EQ(framedInk, bareInk.translated(2, 2));
}

TEST(ControlImage, PasswordEditPrintsOnlyItsMask)
{
    QLineEdit password(QStringLiteral("secret"));
    password.setEchoMode(QLineEdit::Password);
    password.resize(80, 22);
    // displayText() returns the mask characters, so this plain edit holds exactly what the
    // password edit may show.
    QLineEdit shown(password.displayText());
    shown.resize(80, 22);
    QLineEdit clear(QStringLiteral("secret"));
    clear.resize(80, 22);
    EXPECT_EQ(ImageOf(&password), ImageOf(&shown));
    EXPECT_NE(ImageOf(&password), ImageOf(&clear));
}

TEST(ControlImage, ButtonHasARaisedFaceAndCentredCaption)
{
    QPushButton button(QStringLiteral("&OK"));
    button.resize(75, 25);
    const QImage image = ImageOf(&button);
    EXPECT_EQ(image.pixel(0, 0), Sys(bv::clBtnHighlight));
    EXPECT_EQ(image.pixel(74, 24), Sys(bv::cl3DDkShadow));
    EXPECT_EQ(image.pixel(73, 12), Sys(bv::clBtnShadow));
    EXPECT_EQ(image.pixel(3, 3), Sys(bv::clBtnFace));
    // The area skips the two-pixel edges, leaving columns 2 to 72 and rows 2 to 22, so the caption
    // is the only ink. The centre of a 75 x 25 button is (37, 12).
    const QRect ink = InkBounds(image, Sys(bv::clBtnFace), QRect(2, 2, 71, 21));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), 37, 2);
    EXPECT_NEAR(ink.center().y(), 12, 3);
}

TEST(ControlImage, MemoAlignsEveryLineWithoutWrapping)
{
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("one\ntwo"));
    memo.resize(120, 60);
    const QRgb base = memo.palette().color(QPalette::Base).rgb();
    // Columns 3 to 116: right-aligned text must end within two pixels of the last one, and centred
    // text lies around column 60.
    const QRect inside(3, 3, 114, 54);
    const QRect left = InkBounds(ImageOf(&memo), base, inside);
    QTextOption option = memo.document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    memo.document()->setDefaultTextOption(option);
    const QRect right = InkBounds(ImageOf(&memo), base, inside);
    option.setAlignment(Qt::AlignHCenter);
    memo.document()->setDefaultTextOption(option);
    const QRect centred = InkBounds(ImageOf(&memo), base, inside);

    ASSERT_FALSE(left.isEmpty());
    EXPECT_LE(left.left(), 5);
    EXPECT_GE(right.right(), 114);
    EXPECT_NEAR(centred.center().x(), 60, 3);
    // Two lines high.
    EXPECT_GT(left.height(), memo.fontMetrics().height());
}

TEST(ControlImage, PanelIsPaintedThenItsVisibleChildrenByHand)
{
    TTestPanel panel;
    panel.resize(200, 100);
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(0x40, 0x80, 0xC0));
    panel.setPalette(palette);
    // The children are declared after the panel and so are destroyed first, which removes them
    // from their parent before it could delete them.
    QPushButton button(QStringLiteral("Go"), &panel);
    button.setGeometry(10, 10, 60, 24);
    QLineEdit edit(QStringLiteral("text"), &panel);
    edit.setGeometry(90, 50, 80, 22);
    QPushButton hidden(QStringLiteral("No"), &panel);
    hidden.setGeometry(120, 5, 60, 24);
    // The panel is never shown, so isVisible() is false for every child here. Only the explicit
    // hide() sets this button apart from the two that must be printed.
    hidden.hide();

    QImage image(240, 130, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    // The offset is added to every position: the panel covers (20, 15) to (219, 114), the button
    // (30, 25) to (89, 48), and the edit starts at (110, 65).
    DrawControlImage(&panel, canvas, 20, 15);
    canvas.end();

    EXPECT_EQ(image.pixel(19, 14), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(25, 110), qRgb(0x40, 0x80, 0xC0));
    EXPECT_EQ(image.pixel(30, 25), Sys(bv::clBtnHighlight));
    EXPECT_EQ(image.pixel(89, 48), Sys(bv::cl3DDkShadow));
    EXPECT_EQ(image.pixel(110, 65), Sys(bv::clBtnShadow));
    EXPECT_EQ(image.pixel(111, 66), Sys(bv::cl3DDkShadow));
    // The hidden button would have covered columns 140 to 199 and rows 20 to 43.
    EXPECT_EQ(image.pixel(150, 30), qRgb(0x40, 0x80, 0xC0)); // the hidden button is not printed
}

TEST(ControlImage, OtherWidgetsAreLaidOutBeforeTheyRenderThemselves)
{
    QWidget box;
    box.resize(100, 100);
    auto *layout = new QVBoxLayout(&box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes all the spare height, so the label belongs in rows 80 to 99. The box was
    // never shown, so the label gets there only if the layout is activated before rendering.
    layout->addStretch();
    auto *label = new QLabel(QStringLiteral("x"));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::red);
    label->setPalette(palette);
    label->setFixedHeight(20);
    layout->addWidget(label);

    const QImage image = ImageOf(&box);
    EXPECT_EQ(image.pixel(50, 90), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(50, 10), qRgb(255, 0, 0));
    // No control gives no bitmap, while a control of size zero gives a bitmap object that is
    // empty.
    EXPECT_EQ(GetControlImage(nullptr), nullptr);
    QLineEdit empty;
    empty.resize(0, 0);
    EXPECT_TRUE(GetControlImage(&empty)->Empty());
}

} // namespace
} // namespace dv
