/*
 * Tests the message box in two ways. Checks of layout, text and appearance prepare and show a box
 * of their own, then process pending events before reading geometry or grabbing pixels. Checks of
 * answers go through the modal call, which blocks, so the action is queued beforehand and finds
 * the box as the active modal widget. Child widgets are found by object name, so renaming one in
 * the dialog breaks these tests.
 */
#include "kit/message_dialog.h"

#include "platform/message_service.h"
#include "platform/sys_color.h"
#include "qt_print.h"
#include "support/double_density.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace bv::platform;
using namespace kit;

namespace {

// Runs one modal box; `act` runs once the box is up, inside its event loop.
int RunBox(const MessageRequest &request, const std::function<void(TteDynaMess &)> &act)
{
    // Queued before Execute because Execute does not return until the box closes. The zero timer
    // fires as soon as an event loop runs, which is the box's own.
    QTimer::singleShot(0, [act] {
        auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The action may close the box itself. The fallback is queued rather than called here, and
        // with the box as its context object it is dropped if the box is destroyed first.
        act(*box);
        // Whatever the action, the box must not stay open after the test.
        if (box->isVisible())
            QTimer::singleShot(0, box, [box] { box->done(-1); });
    });
    return TteDynaMess::Execute(request);
}

// Sends the key to the child holding the box's focus, as real typing would, or to the box when
// there is none. An ignored key travels up to the parent, so the dialog still sees keys that a
// button does not take. No release is sent, so the box has to answer on the press alone.
void PressKey(TteDynaMess &box, int key)
{
    QWidget *target = box.focusWidget() ? box.focusWidget() : &box;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Button2 is Yes or OK, MMButton1 is No, Button3 is Cancel and MMButton4 is Help. The result is
// null for a name the box does not have, so check it before use unless the name is certain.
QPushButton *Button(TteDynaMess &box, const char *name)
{
    return box.findChild<QPushButton *>(name);
}

MessageRequest Request(TMessageButtons buttons, TMessageKind kind = mkConfirmation)
{
    return {kind, buttons, QStringLiteral("Do you want to save changes to untitled.bvf"), QStringLiteral("::/x.htm")};
}

} // namespace

TEST(MessageDialog, ButtonsAreArrangedPerRoutine)
{
    // Answer buttons sit 88 pixels apart, 80 wide with a gap of 8, and the visible ones are packed
    // to the right. The last one starts at 305 and ends at 385 in a box 393 wide. With three
    // buttons Yes is at 129 and No at 217; with two they shift to 217 and 305.
    struct Case
    {
        TMessageButtons buttons;
        const char *yesCaption;
        int yesLeft;
        int noLeft; // -1: hidden
        bool cancel;
    } cases[] = {
        {TMessageButtons::YesNo, "&Yes", 217, 305, false},
        {TMessageButtons::Ok, "&OK", 305, -1, false},
        {TMessageButtons::YesNoCancel, "&Yes", 129, 217, true},
    };
    for (const auto &c : cases) {
        TteDynaMess box;
        box.Prepare(Request(c.buttons));
        box.show();
        QApplication::processEvents();
        SCOPED_TRACE(c.yesCaption);
        QPushButton *yes = Button(box, "Button2");
        QPushButton *no = Button(box, "MMButton1");
        QPushButton *cancel = Button(box, "Button3");
        QPushButton *help = Button(box, "MMButton4");
        ASSERT_TRUE(yes && no && cancel && help);
        EXPECT_EQ(yes->text(), QLatin1String(c.yesCaption));
        EXPECT_EQ(yes->geometry(), QRect(c.yesLeft, 185, 80, 23));
        EXPECT_TRUE(yes->isDefault());
        EXPECT_EQ(no->isVisible(), c.noLeft >= 0);
        if (c.noLeft >= 0) {
            EXPECT_EQ(no->geometry(), QRect(c.noLeft, 185, 80, 23));
        }
        EXPECT_EQ(cancel->isVisible(), c.cancel);
        // Cancel keeps this place even while hidden, where No or OK covers the same spot, so its
        // geometry is checked for every button set.
        EXPECT_EQ(cancel->geometry(), QRect(305, 185, 80, 23));
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->geometry(), QRect(7, 185, 39, 24));
        EXPECT_EQ(box.size(), QSize(393, 216));
    }
}

TEST(MessageDialog, EveryKindHasItsCaptionTitleColourAndPicture)
{
    // The last row passes a kind outside the four named ones. It pins the fallback: a plain
    // caption, the confirmation title, the error colour and no picture.
    struct Case
    {
        TMessageKind kind;
        const char *caption;
        const char *title;
        QColor color;
        const char *picture; // nullptr: none
    } cases[] = {
        {mkWarning, "Brimvane - Warning", "Warning", QColor(255, 0, 0), "ImageExclamation"},
        {mkError, "Brimvane - Error", "Error", QColor(255, 128, 0), "ImageError"},
        {mkInformation, "Brimvane - Information", "Information", QColor(47, 175, 29), "ImageInformation"},
        {mkConfirmation, "Brimvane - Confirmation", "Confirmation", QColor(73, 141, 216), "ImageQuestion"},
        {static_cast<TMessageKind>(4), "Message", "Confirmation", QColor(255, 128, 0), nullptr},
    };
    for (const auto &c : cases) {
        TteDynaMess box;
        box.Prepare(Request(TMessageButtons::Ok, c.kind));
        box.show();
        QApplication::processEvents();
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(box.windowTitle(), QLatin1String(c.caption));
        auto *title = box.findChild<QLabel *>("LargeLabel");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QLatin1String(c.title));
        EXPECT_EQ(title->palette().color(QPalette::WindowText), c.color);
        // All four pictures are checked for each kind, so a leftover second picture fails as
        // surely as a missing one. With no expected picture, each of them must be hidden.
        for (const char *picture : {"ImageInformation", "ImageError", "ImageExclamation", "ImageQuestion"}) {
            auto *image = box.findChild<QLabel *>(picture);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->isVisible(), c.picture && qstrcmp(picture, c.picture) == 0) << picture;
        }
    }
}

// At 200 % the kind's picture is drawn from the icon's larger picture, not the 32-pixel one enlarged.
TEST(MessageDialog, PicturesAreSharpAt200Percent)
{
    for (TMessageKind kind : {mkWarning, mkError, mkInformation, mkConfirmation}) {
        SCOPED_TRACE(int(kind));
        TteDynaMess box;
        box.Prepare(Request(TMessageButtons::Ok, kind));
        box.show();
        QApplication::processEvents();
        QLabel *picture = nullptr;
        for (QLabel *label : box.findChildren<QLabel *>())
            if (label->objectName().startsWith(QStringLiteral("Image")) && label->isVisible())
                picture = label;
        ASSERT_NE(picture, nullptr);
        // The 32-pixel icon is centred in its label, so a label 48 wide would put it 8 pixels in.
        // The rectangle is in the box's own coordinates, not in those of the doubled rendering.
        const QRect shown(picture->mapTo(&box, QPoint((picture->width() - 32) / 2, (picture->height() - 32) / 2)),
                          QSize(32, 32));
        EXPECT_FALSE(bvtest::IsEnlarged(bvtest::RenderedAt(box, 2.0), shown));
    }
}

TEST(MessageDialog, ReturnCodesForEveryWayOfClosing)
{
    using Action = std::function<void(TteDynaMess &)>;
    const auto click = [](const char *name) -> Action { return [name](TteDynaMess &b) { Button(b, name)->click(); }; };
    const Action enter = [](TteDynaMess &b) { PressKey(b, Qt::Key_Return); };
    // Focus moves first, because PressKey aims at the focused child. This uses the keypad's Enter
    // while `enter` uses Return, so both keys are covered.
    const Action enterOnNo = [](TteDynaMess &b) {
        Button(b, "MMButton1")->setFocus();
        PressKey(b, Qt::Key_Enter);
    };
    const Action escape = [](TteDynaMess &b) { PressKey(b, Qt::Key_Escape); };
    const Action closeBox = [](TteDynaMess &b) { b.close(); };

    // The close box answers mrCancel for every button set, even where no Cancel button is shown.
    // Esc instead depends on the set: No for YesNo, OK for a lone OK, and Cancel when there is
    // one.
    struct Case
    {
        const char *what;
        TMessageButtons buttons;
        Action act;
        int expected;
    } cases[] = {
        {"YesNo: Yes", TMessageButtons::YesNo, click("Button2"), mrYes},
        {"YesNo: No", TMessageButtons::YesNo, click("MMButton1"), mrNo},
        {"YesNo: Enter", TMessageButtons::YesNo, enter, mrYes},
        {"YesNo: Enter with No focused answers No", TMessageButtons::YesNo, enterOnNo, mrNo},
        {"YesNo: close box", TMessageButtons::YesNo, closeBox, mrCancel},
        {"YesNo: Esc answers No", TMessageButtons::YesNo, escape, mrNo},
        {"Ok: OK", TMessageButtons::Ok, click("Button2"), mrOk},
        {"Ok: Enter", TMessageButtons::Ok, enter, mrOk},
        {"Ok: close box", TMessageButtons::Ok, closeBox, mrCancel},
        {"Ok: Esc presses OK", TMessageButtons::Ok, escape, mrOk},
        {"YesNoCancel: Yes", TMessageButtons::YesNoCancel, click("Button2"), mrYes},
        {"YesNoCancel: No", TMessageButtons::YesNoCancel, click("MMButton1"), mrNo},
        {"YesNoCancel: Cancel", TMessageButtons::YesNoCancel, click("Button3"), mrCancel},
        {"YesNoCancel: Enter", TMessageButtons::YesNoCancel, enter, mrYes},
        {"YesNoCancel: Esc", TMessageButtons::YesNoCancel, escape, mrCancel},
        {"YesNoCancel: close box", TMessageButtons::YesNoCancel, closeBox, mrCancel},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunBox(Request(c.buttons), c.act), c.expected) << c.what;
}

TEST(MessageDialog, HelpButtonPassesTheTopicAndLeavesTheBoxOpen)
{
    QStringList topics;
    // The handler is shared by all boxes and holds a reference to the local `topics`, so it has to
    // be cleared before this test returns.
    TteDynaMess::SetHelpHandler([&topics](const QString &topic) { topics << topic; });
    bool openAfterHelp = false;
    // Visibility is read between the two clicks, while the modal loop still runs; after No the box
    // is closed either way.
    auto pressHelpThenNo = [&openAfterHelp](TteDynaMess &b) {
        Button(b, "MMButton4")->click();
        openAfterHelp = b.isVisible();
        Button(b, "MMButton1")->click();
    };
    MessageRequest request = Request(TMessageButtons::YesNo);
    request.HelpTopic = QStringLiteral("/opt/Brimvane.chm::/Application Dialog Messages\\Incorrect Password.htm");
    EXPECT_EQ(RunBox(request, pressHelpThenNo), mrNo);
    EXPECT_TRUE(openAfterHelp);
    request.HelpTopic.clear(); // an empty topic still starts the viewer
    EXPECT_EQ(RunBox(request, pressHelpThenNo), mrNo);
    TteDynaMess::SetHelpHandler({});
    // Two entries prove one handler call per click. The first keeps its mixed slashes unchanged,
    // and the second is the empty topic.
    EXPECT_EQ(topics, QStringList({QStringLiteral("/opt/Brimvane.chm::/Application Dialog Messages\\Incorrect "
                                                  "Password.htm"),
                                   QString()}));
}

TEST(MessageDialog, LongMessageWrapsAndIsCentredInsideTheLabel)
{
    TteDynaMess box;
    MessageRequest request = Request(TMessageButtons::Ok, mkInformation);
    request.Text = QStringLiteral("The file could not be saved because the folder it belongs to is no longer there. "
                                  "Choose another folder with Save As and try again.");
    box.Prepare(request);
    box.show();
    QApplication::processEvents();
    auto *label = box.findChild<QLabel *>("MessageLabel");
    ASSERT_NE(label, nullptr);
    const QRect shown(label->mapTo(&box, QPoint(0, 0)), label->size());
    EXPECT_EQ(shown, QRect(28, 60, 341, 97));

    // Ink of the text, found by comparing the box with and without it.
    const QImage withText = box.grab(shown).toImage();
    label->clear();
    const QImage without = box.grab(shown).toImage();
    // Starts as a null rectangle, so the first differing pixel becomes the whole of it and each
    // later one stretches it to the bounding box of the text.
    QRect ink;
    for (int y = 0; y < withText.height(); ++y)
        for (int x = 0; x < withText.width(); ++x)
            if (withText.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    const int lineHeight = label->fontMetrics().height();
    // Two lines of text cannot leave ink taller than two line heights, so anything more means at
    // least a third line.
    EXPECT_GT(ink.height(), 2 * lineHeight) << "the message was not wrapped onto three lines or more";
    // Vertically centred: the space above and below the text differs by less than a line.
    const int above = ink.top();
    // 97 is the label's height, and bottom() is the last inked row, hence the 1 added. Ink on rows
    // 20 to 76 gives 20 above and 97 - 77 = 20 below.
    const int below = 97 - (ink.bottom() + 1);
    EXPECT_LT(std::abs(above - below), lineHeight) << above << " above, " << below << " below";
}

// A message longer than the designed space: the box grows until every line shows, a word too
// long for a line wraps, the buttons stay below the text and inside the box, and the box stays on
// the screen; only a message taller than the screen scrolls.
TEST(MessageDialog, TheBoxGrowsToShowTheWholeMessage)
{
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("Line %1 of the report").arg(i);
    QStringList many;
    for (int i = 1; i <= 300; ++i)
        many << QStringLiteral("Line %1").arg(i);
    // The 200 letters in a row offer no space to break at, so ordinary word wrapping could not fit
    // this name into the box's width.
    const QString longName = QStringLiteral("/home/robin/") + QString(200, QLatin1Char('n')) + QStringLiteral(".txt");
    struct Case
    {
        const char *what;
        QString text;
        bool scrolls;
    } cases[] = {
        {"twenty lines", lines.join(QLatin1Char('\n')), false},
        {"a long file name", QStringLiteral("The file %1 could not be read.").arg(longName), false},
        {"more lines than the screen holds", many.join(QLatin1Char('\n')), true},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case &c : cases) {
        for (TMessageButtons buttons : {TMessageButtons::YesNo, TMessageButtons::Ok, TMessageButtons::YesNoCancel}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(int(buttons));
            TteDynaMess box;
            MessageRequest request = Request(buttons, mkInformation);
            request.Text = c.text;
            box.Prepare(request);
            box.show();
            QApplication::processEvents();
            auto *label = box.findChild<QLabel *>("MessageLabel");
            auto *scroll = box.findChild<QScrollArea *>("MessageScroll");
            ASSERT_TRUE(label && scroll);
            // The viewport is the part of the scroll area that shows the message, without the
            // scroll bars. Mapped to the box, it can be compared with the box's rectangle and the
            // buttons.
            const QRect visible(scroll->viewport()->mapTo(&box, QPoint(0, 0)), scroll->viewport()->size());
            EXPECT_TRUE(box.rect().contains(visible));
            EXPECT_LE(box.height(), screen.height());
            // The label is as large as its text needs; it fits the visible part unless it scrolls.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            // For a wrapped label the minimum width is that of its widest unbreakable piece, so a
            // narrower label would cut a word off.
            EXPECT_GE(label->width(), label->minimumSizeHint().width());
            const bool fits = label->height() <= visible.height() && label->width() <= visible.width();
            EXPECT_EQ(fits, !c.scrolls);
            EXPECT_EQ(box.width(), 393) << "the box grows in height only";
            // Every character is there; a word too wide for a line may break anywhere.
            EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), c.text);
            EXPECT_EQ(scroll->verticalScrollBar()->isVisible(), c.scrolls);
            for (const char *name : {"Button2", "MMButton1", "Button3", "MMButton4"}) {
                QPushButton *button = Button(box, name);
                if (!button->isVisible())
                    continue;
                EXPECT_TRUE(box.rect().contains(button->geometry())) << name;
                // bottom() is the last visible row, so a button may start on the very next one:
                // with a bottom of 156, a y of 157 passes.
                EXPECT_GT(button->y(), visible.bottom()) << name;
            }
        }
    }
}

TEST(MessageDialog, ServiceShowsTheDialogAndAnswersThroughIt)
{
    TMessageDialogService service;
    // Declared after `service`, so it is destroyed first and never outlives the service it refers
    // to.
    ScopedMessageService installed(service);
    QString seenText;
    QTimer::singleShot(0, [&seenText] {
        auto *box = qobject_cast<TteDynaMess *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenText = box->findChild<QLabel *>("MessageLabel")->text();
        // The text is read before this click, because No ends the modal run and the box need not
        // exist afterwards.
        Button(*box, "MMButton1")->click();
    });
    EXPECT_EQ(Messages().Show(Request(TMessageButtons::YesNoCancel)), mrNo);
    EXPECT_EQ(seenText, QStringLiteral("Do you want to save changes to untitled.bvf"));
}

// Tab in a message box visits its buttons only, each named for a reader: the message is read with the
// box, it is no stop of its own (it would show no focus, and Enter there would answer the default).
TEST(MessageDialog, OnlyTheButtonsAreTabStops)
{
    for (const TMessageButtons buttons : {TMessageButtons::Ok, TMessageButtons::YesNoCancel}) {
        TteDynaMess box;
        box.Prepare(Request(buttons));
        box.show();
        QApplication::processEvents();
        QStringList stops;
        for (QWidget *widget : box.findChildren<QWidget *>()) {
            // Tests the TabFocus bit rather than equality, since StrongFocus and WheelFocus
            // contain it as well.
            if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            EXPECT_NE(qobject_cast<QPushButton *>(widget), nullptr) << widget->objectName().toStdString();
            // The accessible name comes without the accelerator mark, so the caption "&Yes" is
            // expected as "Yes".
            stops << QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        }
        const QStringList expected =
            buttons == TMessageButtons::Ok ? QStringList{"OK", "Help"} : QStringList{"Yes", "No", "Cancel", "Help"};
        // findChildren returns widgets in object tree order, not Tab order. Both lists are sorted,
        // so this checks which stops exist and not their sequence.
        stops.sort();
        QStringList sorted = expected;
        sorted.sort();
        EXPECT_EQ(stops, sorted);
    }
}
