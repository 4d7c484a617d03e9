/*
 * Embeds real Qt widgets in an editor's document and follows them through saving and loading,
 * undo, resizing by the mouse and walking by Tab. The loading tests write the document to bytes
 * with SaveEditor and read them into a separate viewer with LoadViewer; the widgets there are new
 * objects, so they are compared by the name, class and state that Controls collects.
 * AddFormDocument fixes the item numbers used below: 0 text, 1 button, 2 edit box, 3 link, 4 memo,
 * 5 link. Sizes are read after Format, because the layout sets the width of a control that takes a
 * percentage.
 */
#include "richtext/view/controls/widget_control.h"

#include "editor_fixture.h"
#include "richtext/model/dvf/dvf_format.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/styles/list_hex_text.h"
#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/controls/widget_control_classes.h"
#include "richtext/view/edit/item_resizer.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace dv_test {
namespace {

// What a test compares of an embedded control: its item's name, the widget's class and state.
struct TControlState
{
    QByteArray Name;
    QByteArray WidgetClass;
    // Filled for buttons, line edits and plain text edits; for another widget, such as a bare
    // QFrame, it stays empty.
    QString Text;
    bool Checked = false;
    bool Enabled = true;
    QSize Size;

    // Compares all members, so a field added later is compared without further work.
    bool operator==(const TControlState &) const = default;
};

// GoogleTest finds this by its argument's namespace and prints readable states when a comparison
// fails, so it has to stay beside TControlState.
void PrintTo(const TControlState &s, std::ostream *os)
{
    *os << s.Name.constData() << " " << s.WidgetClass.constData() << " '" << s.Text.toStdString() << "' " << s.Checked
        << s.Enabled << " " << s.Size.width() << "x" << s.Size.height();
}

// Answers null when the item is not a control item, has no control, or has one whose object is not
// a widget; callers use that to tell widgets from text.
QWidget *ControlWidget(const dv::TCustomDVData &document, int itemNo)
{
    const auto *item = dynamic_cast<const dv::TDVControlItemInfo *>(document.GetItem(itemNo));
    return item != nullptr && item->GetControl() != nullptr ? qobject_cast<QWidget *>(item->GetControl()->Object())
                                                            : nullptr;
}

// Lists the widgets in document order and skips other items, so an index here is not an item
// number: the form's memo is item 4 but entry 2.
std::vector<TControlState> Controls(const dv::TCustomDVData &document)
{
    std::vector<TControlState> states;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        QWidget *widget = ControlWidget(document, i);
        if (widget == nullptr)
            continue;
        TControlState s;
        s.Name = document.GetItemTextRaw(i);
        s.WidgetClass = widget->metaObject()->className();
        // QAbstractButton covers both the push button and the check box; other widgets leave
        // Checked at false.
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            s.Text = button->text();
            s.Checked = button->isChecked();
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            s.Text = edit->text();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
            s.Text = memo->toPlainText();
        }
        s.Enabled = widget->isEnabled();
        s.Size = widget->size();
        states.push_back(s);
    }
    return states;
}

// An editor whose document embeds widgets, and a viewer that reads what the editor writes.
class WidgetControlTest : public EditorFixture
{
protected:
    WidgetControlTest()
    {
        Viewer = std::make_unique<dv::TDocView>();
        Viewer->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        Viewer->SetStyle(&Style);
    }
    ~WidgetControlTest() override { Viewer.reset(); }

    // Appends widget to the last paragraph as a control named name.
    dv::TDVControlItemInfo &Embed(QWidget *widget, const QByteArray &name, int percentWidth = 0)
    {
        auto item = std::make_unique<dv::TDVControlItemInfo>(&Edit(), dv::WrapItemControl(widget), 0);
        item->PercentWidth = percentWidth;
        // A paragraph number of -1 makes the item continue the last paragraph instead of starting
        // one.
        item->ParaNo = -1;
        // Taken before the move: the pointer changes hands but the item stays where it is, so the
        // reference is good for as long as the document keeps the item.
        dv::TDVControlItemInfo &added = *item;
        Edit().AddItem(name, std::move(item));
        return added;
    }

    // "Start " with a push button, an edit box holding text, the link "next", a memo half the width wide and
    // the link "end".
    void AddFormDocument()
    {
        Edit().AddTextItem("Start ", NormalStyle, 0);
        auto *button = new QPushButton(QStringLiteral("Go"));
        button->resize(70, 25);
        Embed(button, "go");
        auto *edit = new QLineEdit(QStringLiteral("typed text"));
        edit->resize(120, 22);
        Embed(edit, "box");
        Edit().AddTextItem("next", LinkStyle, -1);
        auto *memo = new QPlainTextEdit(QStringLiteral("first\nsecond"));
        // By default a plain text edit takes Tab as a character; with this set it passes the focus
        // on, as the walk by Tab expects.
        memo->setTabChangesFocus(true);
        memo->resize(100, 60);
        Embed(memo, "memo", 50);
        Edit().AddTextItem("end", LinkStyle, -1);
    }

    // The options stay set on the editor afterwards, so each caller passes the full set it wants.
    // A failed save is recorded as a test failure, but the bytes written so far are still
    // returned.
    QByteArray SaveEditor(dv::TDVFOptions options)
    {
        Editor->DVFOptions = options;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(Editor->SaveDVFToStream(buffer, false));
        return buffer.data();
    }

    // Answers whether the reading succeeded; the viewer is shown and formatted either way, so a
    // test can look at the document after a refusal too. The warnings are zeroed first, so those
    // found afterwards come from this load.
    bool LoadViewer(const QByteArray &dvf, dv::TDVFOptions options = dv::dvfoDefault)
    {
        Viewer->DVFOptions = options;
        Viewer->DVFWarnings = 0;
        // QBuffer wants a byte array it may change, hence the copy, which lives until the reading
        // is done.
        QByteArray data = dvf;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        const bool loaded = Viewer->LoadDVFFromStream(buffer);
        Viewer->resize(320, 200);
        Viewer->show();
        Viewer->HandleNeeded();
        Viewer->Format();
        return loaded;
    }

    std::unique_ptr<dv::TDocView> Viewer;
};

TEST_F(WidgetControlTest, DVFWithBodiesReadsBackTheSameWidgets)
{
    AddFormDocument();
    auto *check = new QCheckBox(QStringLiteral("Agree"));
    // Checked and disabled both differ from a new check box's defaults, so losing either in the
    // file would show.
    check->setChecked(true);
    check->setEnabled(false);
    check->resize(90, 20);
    Embed(check, "agree");
    auto *panel = new QFrame;
    panel->resize(40, 30);
    Embed(panel, "panel");
    ShowEditor();
    Editor->Format();
    // The memo takes half of the width the editor gives the document.
    QWidget *memo = ControlWidget(Edit(), 4);
    const int narrow = memo->width();
    Editor->resize(520, 200);
    Editor->Format();
    // From 320 to 520 the editor gains 200 pixels, and half of that is 100; the tolerance of 1
    // allows for rounding.
    EXPECT_NEAR(memo->width() - narrow, 100, 1);
    Editor->resize(320, 200);
    Editor->Format();
    // The widths recorded next are compared with those in a viewer of 320, so the memo must really
    // be back at its narrow width.
    ASSERT_EQ(memo->width(), narrow);

    const std::vector<TControlState> written = Controls(Edit());
    // The button, the edit box, the memo, the check box and the panel; the three text items do not
    // count.
    ASSERT_EQ(written.size(), 5u);

    for (const bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const dv::TDVFOptions options =
            binary ? dv::dvfoDefault : (dv::dvfoDefault & ~dv::dvfoSaveBinary & ~dv::dvfoSavePicturesBody);
        // Both rounds use the same viewer, so the widgets read in the first are removed before the
        // second.
        Viewer->Clear();
        ASSERT_TRUE(LoadViewer(SaveEditor(options)));
        EXPECT_EQ(Viewer->DVFWarnings, 0);
        // The memo keeps its share of the width: half of what the viewer gives the document, which a wider
        // viewer widens.
        std::vector<TControlState> expected = written;
        QWidget *readMemo = ControlWidget(Viewer->DVData(), 4);
        ASSERT_NE(readMemo, nullptr);
        // Entry 2 is the memo. Only its width is taken from the viewer, whose layout sets it; its
        // height, text and class must still match what was written.
        expected[2].Size.setWidth(readMemo->width());
        EXPECT_EQ(Controls(Viewer->DVData()), expected);
        const int viewerNarrow = readMemo->width();
        Viewer->resize(520, 200);
        Viewer->Format();
        EXPECT_NEAR(readMemo->width() - viewerNarrow, 100, 1);
        Viewer->resize(320, 200);
        Viewer->Format();
        for (int i = 0; i < Viewer->ItemCount(); ++i)
            if (QWidget *widget = ControlWidget(Viewer->DVData(), i)) {
                // A widget read from the file must be a child of the viewport, not of the view or
                // a window of its own.
                EXPECT_EQ(widget->parentWidget(), Viewer->viewport());
                EXPECT_TRUE(widget->isVisible());
            }
    }
}

TEST_F(WidgetControlTest, WithoutBodiesTheHostIsAskedForEachControlByNameAndTag)
{
    AddFormDocument();
    // The tag goes up only when a widget is found, so the button, the edit box and the memo get 1,
    // 2 and 3 whatever text lies between them.
    for (int i = 0, tag = 1; i < Edit().GetItemCount(); ++i)
        if (ControlWidget(Edit(), i) != nullptr)
            Edit().GetItem(i)->SetTag(dv::TDVTag::FromInteger(tag++));
    const QByteArray dvf = SaveEditor(dv::dvfoDefault & ~dv::dvfoSaveControlsBody);

    std::vector<std::pair<QByteArray, int>> asked;
    // Guarded pointers, because the viewer takes the widgets over; one that it destroyed would
    // show up as null rather than dangle.
    std::vector<QPointer<QLineEdit>> given;
    Viewer->OnDVFControlNeeded = [&](dv::TCustomDocView *, const QByteArray &name, const dv::TDVTag &tag,
                                     QObject *&control) {
        asked.emplace_back(name, tag.Value);
        // The host answers with a line edit even for the button and the memo: it is asked by name
        // and tag and not told a class.
        given.emplace_back(new QLineEdit(QString::fromLatin1(name)));
        control = given.back();
    };
    ASSERT_TRUE(LoadViewer(dvf));
    // Pins the order as well as the values: the controls are asked for in document order, once
    // each.
    const std::vector<std::pair<QByteArray, int>> expected = {{"go", 1}, {"box", 2}, {"memo", 3}};
    EXPECT_EQ(asked, expected);
    ASSERT_EQ(given.size(), 3u);
    for (size_t i = 0; i < given.size(); ++i) {
        ASSERT_FALSE(given[i].isNull());
        EXPECT_EQ(given[i]->parentWidget(), Viewer->viewport());
        EXPECT_TRUE(given[i]->isVisible());
    }

    // A host that gives nothing: the control items are left out, the text stays.
    Viewer->OnDVFControlNeeded = nullptr;
    Viewer->Clear();
    ASSERT_TRUE(LoadViewer(dvf));
    EXPECT_TRUE(Controls(Viewer->DVData()).empty());
    // What remains is "Start ", "next" and "end".
    EXPECT_EQ(Viewer->ItemCount(), 3);
}

// A damaged body never crashes the reader: by default the reading fails and the document stays as it was; with
// dvfoIgnoreUnknownCtrls the control is skipped and the rest is read. Either way the warning says so.
TEST_F(WidgetControlTest, ADamagedBodyIsRefusedOrSkipped)
{
    Edit().AddTextItem("before", NormalStyle, 0);
    auto *edit = new QLineEdit(QStringLiteral("abc"));
    Embed(edit, "box");
    Edit().AddTextItem("after", NormalStyle, 0);
    // Saved as text, so that the control's body stands in the file as hex digits that can be found
    // and replaced.
    const QByteArray good = SaveEditor(dv::dvfoDefault & ~dv::dvfoSaveBinary);
    const auto bodyHex = [](dv::TDVWidgetControl &control) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(control.SaveToStream(buffer));
        return dv::StringToHex(buffer.data());
    };
    // A second edit box of the same content streams to the same bytes, which gives the exact
    // digits to look for in the file.
    dv::TDVWidgetControl sameEdit(new QLineEdit(QStringLiteral("abc")));
    const QByteArray hex = bodyHex(sameEdit);
    // Without this check a replacement could find nothing and the cases below would read an
    // undamaged file.
    ASSERT_TRUE(good.contains(hex));

    dv::TDVWidgetControl button(new QPushButton(QStringLiteral("abc")));
    dv::TDVWidgetControl wide(new QLineEdit);
    // One pixel over the limit, the smallest width that must be refused.
    static_cast<QWidget *>(wide.Object())->resize(dv::MaxStreamedControlSize + 1, 20);
    struct Case
    {
        const char *Name;
        QByteArray From;
        QByteArray To;
    };
    // Eight digits less is four bytes cut off the end, while one digit less leaves half a byte.
    // "00FF00FF" is valid hex but no component. In the next row the body of a push button stands
    // under the class name of an edit box, and in the last the body is intact and only the class
    // name is changed.
    const Case cases[] = {
        {"a cut component stream", hex, hex.left(hex.size() - 8)},
        {"an odd number of hex digits", hex, hex.chopped(1)},
        {"no component stream", hex, "00FF00FF"},
        {"a property the class does not have", hex, bodyHex(button)},
        {"a width beyond the limit", hex, bodyHex(wide)},
        {"an unknown class", "\r\nTEdit\r\n", "\r\nTNoSuchControl\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray damaged = good;
        damaged.replace(c.From, c.To);
        ASSERT_NE(damaged, good);

        Viewer->Clear();
        // Stands for the document from before the load, to show that a refused file does not
        // replace or empty it.
        Viewer->DVData().AddTextItem("kept", NormalStyle, 0);
        EXPECT_FALSE(LoadViewer(damaged));
        EXPECT_NE(Viewer->DVFWarnings & dv::dvfwUnknownCtrls, 0);
        ASSERT_EQ(Viewer->ItemCount(), 1);
        EXPECT_EQ(Viewer->DVData().GetItemTextRaw(0), "kept");

        EXPECT_TRUE(LoadViewer(damaged, dv::dvfoDefault | dv::dvfoIgnoreUnknownCtrls));
        EXPECT_NE(Viewer->DVFWarnings & dv::dvfwUnknownCtrls, 0);
        // Now "kept" is gone: the items are "before" and "after", with the control between them
        // left out.
        ASSERT_EQ(Viewer->ItemCount(), 2);
        EXPECT_EQ(Viewer->DVData().GetItemTextRaw(1), "after");
        // A control given up halfway must not leave its widget behind in the window.
        EXPECT_TRUE(Viewer->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty());
    }
}

TEST_F(WidgetControlTest, AnInsertedWidgetGoesToUndoAndComesBackWithTheHostTold)
{
    Fill({"ab"});
    std::vector<std::pair<int, QObject *>> actions;
    Editor->OnControlAction = [&](dv::TCustomDocView *, int action, int, QObject *&control) {
        actions.emplace_back(action, control);
    };
    // Offsets in text start at 1, so 3 is the place after "ab". The control then follows the text
    // as item 1 instead of splitting it.
    Edit().SetSelectionAndNotify(0, 3, 0, 3);
    QPointer<QLineEdit> edit = new QLineEdit(QStringLiteral("typed"));
    ASSERT_TRUE(Editor->InsertControl("box", edit, 0));
    ASSERT_EQ(Editor->ItemCount(), 2);
    EXPECT_EQ(Edit().GetItemTextRaw(1), "box");
    EXPECT_EQ(edit->parentWidget(), Editor->viewport());
    EXPECT_TRUE(edit->isVisible());
    using Actions = std::vector<std::pair<int, QObject *>>;
    EXPECT_EQ(actions, (Actions{{dv::dvcaAfterInsert, edit.data()}}));

    actions.clear();
    Editor->Undo();
    EXPECT_EQ(Editor->ItemCount(), 1);
    // Undo takes the widget out of the window but does not delete it; the guarded pointer is still
    // set and Redo brings back the same object.
    EXPECT_EQ(edit->parentWidget(), nullptr);
    EXPECT_TRUE(edit->isHidden());
    Editor->Redo();
    ASSERT_EQ(Editor->ItemCount(), 2);
    EXPECT_EQ(edit->parentWidget(), Editor->viewport());
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(actions, (Actions{{dv::dvcaMoveToUndo, edit.data()}, {dv::dvcaMoveFromUndo, edit.data()}}));

    // Deleting the control keeps it for undo; dropping the undo history destroys it.
    actions.clear();
    // A control item has just two offsets, 0 before it and 1 after it, so this selects the control
    // and nothing else.
    Edit().SetSelectionAndNotify(1, 0, 1, 1);
    Editor->DeleteSelection();
    EXPECT_EQ(Editor->ItemCount(), 1);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(actions, (Actions{{dv::dvcaMoveToUndo, edit.data()}}));
    actions.clear();
    // The guarded pointer turns null with the widget, so the address is kept apart for the
    // comparison; it is not dereferenced.
    QLineEdit *destroyed = edit.data();
    Editor->ClearUndo();
    EXPECT_EQ(actions, (Actions{{dv::dvcaDestroy, destroyed}}));
    EXPECT_TRUE(edit.isNull());
}

TEST_F(WidgetControlTest, AResizableControlFollowsItsHandleAndTheResizeIsUndone)
{
    Edit().AddTextItem("ab", NormalStyle, 0);
    auto *memo = new QPlainTextEdit;
    memo->resize(100, 50);
    dv::TDVControlItemInfo &item = Embed(memo, "memo");
    ShowEditor();
    Editor->Format();
    Edit().SetSelectionAndNotify(1, 0, 1, 1);
    Edit().UpdateResizer();
    // Selecting the control is not enough: the resizer appears once the item is also marked
    // Resizable and UpdateResizer is called again.
    EXPECT_FALSE(Edit().Resizer) << "not resizable";

    item.Resizable = true;
    Edit().UpdateResizer();
    ASSERT_TRUE(Edit().Resizer);
    int x = 0, y = 0, dx = 0, dy = 0;
    Edit().Resizer->GetHandlePoint(2, x, y);
    Edit().Resizer->GetHandleShift(2, dx, dy);
    const dv::TDVDrawLineInfo &d = Edit().DrawItem(Edit().GetFirstDrawItemOfItem(1));
    // The handle's point and shift are relative to the item's place in the document; adding Left
    // and Top and subtracting the scroll offsets gives the window position the mouse calls expect.
    const QPoint handle(d.Left + x + dx - Edit().GetHOffs(), d.Top + y + dy - Edit().GetVOffs());
    Editor->MouseDown(dv::mbLeft, dv::ssLeft, handle.x(), handle.y());
    Editor->MouseMove(dv::ssLeft, handle.x() + 30, handle.y() + 20);
    ASSERT_TRUE(Edit().Resizer->Resizing);
    // Read while the drag is still going on, since the release ends it and applies the size.
    const QSize frame(Edit().Resizer->FrameRight - Edit().Resizer->FrameLeft,
                      Edit().Resizer->FrameBottom - Edit().Resizer->FrameTop);
    Editor->MouseUp(dv::mbLeft, 0, handle.x() + 30, handle.y() + 20);
    EXPECT_GT(memo->width(), 100);
    // The frame includes the item's Spacing on all four sides. With a Spacing of 1, a frame of 132
    // by 72 would leave a widget of 130 by 70.
    EXPECT_EQ(memo->size(), frame - QSize(2 * item.Spacing, 2 * item.Spacing));
    // The layout keeps room for the whole frame, not just for the widget inside it.
    EXPECT_EQ(Edit().DrawItem(Edit().GetFirstDrawItemOfItem(1)).Width, frame.width());

    Editor->Undo();
    // Undo restores the exact size from before the drag, not one worked out back from the frame.
    EXPECT_EQ(memo->size(), QSize(100, 50));
}

// The viewer walks by Tab through the widgets and links of a document read with its widgets' bodies.
TEST_F(WidgetControlTest, TabWalksIntoTheEditBoxAndOnToTheNextLink)
{
    AddFormDocument();
    auto form = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(form.get());
    Viewer->setParent(form.get());
    layout->addWidget(Viewer.get());
    auto *after = new QLineEdit(form.get());
    layout->addWidget(after);
    // The form would delete the viewer as its child although Viewer owns it. The guard is declared
    // after the form and so runs before the form is destroyed, also when an assertion or the skip
    // leaves the test early.
    const auto detach = qScopeGuard([&] { Viewer->setParent(nullptr); });
    ASSERT_TRUE(LoadViewer(SaveEditor(dv::dvfoDefault)));
    form->resize(340, 260);
    form->show();
    // Formatted again because the form's layout has given the viewer another size since
    // LoadViewer.
    Viewer->Format();
    form->activateWindow();
    QApplication::processEvents();
    if (QApplication::activeWindow() != form.get())
        GTEST_SKIP() << "the platform gives no window the focus";

    dv::TDocViewDVData &data = Viewer->DVData();
    // Sends the key to whatever has the focus at that moment, so each press continues from the
    // last stop. The assertion needs a function returning void and leaves only this lambda when it
    // fails.
    const auto pressTab = [] {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focused, &tab);
        QApplication::processEvents();
    };
    // Enters the document's own tab order without a key press; its first stop is the button, since
    // item 0 is plain text.
    data.DoTabNavigation(false, Viewer.get());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), ControlWidget(data, 1)) << "the button";
    pressTab();
    auto *edit = qobject_cast<QLineEdit *>(ControlWidget(data, 2));
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // Typing goes into the embedded edit box, not into the document.
    edit->end(false);
    // With the caret at the end and nothing selected the letter is appended. A line edit that gets
    // the focus by Tab selects all its text, so typing at once would replace it.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(edit, &typed);
    EXPECT_EQ(edit->text(), QStringLiteral("typed textx"));

    pressTab();
    // A link is no widget: the view itself holds the focus, and TabNavItemNo tells which link is
    // framed.
    EXPECT_EQ(QApplication::focusWidget(), Viewer.get());
    EXPECT_EQ(data.TabNavItemNo, 3) << "the link after the edit box";
    pressTab();
    EXPECT_EQ(QApplication::focusWidget(), ControlWidget(data, 4)) << "the memo";
    pressTab();
    EXPECT_EQ(data.TabNavItemNo, 5);
    pressTab();
    // After the last link the key leaves the document and moves on to the next widget of the form.
    EXPECT_EQ(QApplication::focusWidget(), after);
}

} // namespace
} // namespace dv_test
