/*
 * Drives a shown combo box with synthetic key, mouse and wheel events and checks the index, text,
 * pop-up geometry and accessibility data that result. A typical test builds a Fixture, acts on its
 * combo box through Press, Type or Wheel, and reads the state back at once, because the events are
 * delivered synchronously. Where a list opens or a window moves, Settle runs first so that the
 * geometry is up to date. Two recorders separate the kinds of report: the Fixture counts OnChange
 * calls, while an IndexLog keeps the indices sent by one signal.
 */
#include "kit/nolt_combo_box.h"

#include "kit/nolt_combo_window.h"
#include "kit/nolt_list_box.h"
#include "kit/nolt_plain_controls.h"
#include "kit_test_input.h"
#include "qt_print.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

using namespace kit;

namespace {

// Handling one event can give rise to others, as when a window is shown or moved, so the queue is
// worked off three times. It does not wait for anything that arrives later.
void Settle()
{
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
}

// Both events live on the stack, since sendEvent does not take ownership. The release matters as
// much as the press: a typed text is matched against the items on release. The target must survive
// its own press, even one that closes the list.
void Press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types text one character at a time, each key pressed and released.
void Type(QWidget *target, const QString &text)
{
    // A 'b' goes out as key 0x42, the same as 'B'. Case reaches the edit through the event text
    // alone, as no Shift is sent.
    for (const QChar c : text)
        Press(target, c.toUpper().unicode(), Qt::NoModifier, QString(c)); // letters: Qt::Key_A is 'A'
}

// The delta is in eighths of a degree, so 120 is one usual notch; a positive value turns away from
// the user. The pixel delta is left empty, so the widget has to work from the angle.
void Wheel(QWidget *target, int delta)
{
    QWheelEvent event(QPointF(5, 5), QPointF(target->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// The indices a signal of the combo box reported.
struct IndexLog
{
    // The lambda holds this log's address, so the log must not be copied or moved, and the combo
    // box must not send the signal once the log is gone.
    IndexLog(TnoltComboBox &combo, void (TnoltComboBox::*signal)(int))
    {
        QObject::connect(&combo, signal, &combo, [this](int index) { indices.push_back(index); });
    }
    std::vector<int> indices;
};

// A shown combo box with the given items, in a window of its own.
struct Fixture
{
    // OnChange is set after the items and the style, so setting up counts no changes. The 160 by
    // 24 size is what the geometry tests calculate with.
    explicit Fixture(const QStringList &items, TComboBoxStyle style = csDropDownList)
    {
        combo.SetItems(items);
        combo.SetStyle(style);
        combo.setGeometry(100, 100, 160, 24);
        combo.OnChange = [this](TnoltEdit *) { ++changes; };
        combo.show();
        Settle();
    }
    // Some tests end with the list open; closing it here keeps the pop-up from outlasting its
    // test.
    ~Fixture() { combo.CloseUp(); }

    TnoltComboBox combo;
    int changes = 0;
};

const QStringList kFive = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                           QStringLiteral("Delta"), QStringLiteral("Epsilon")};

} // namespace

TEST(NoltComboBox, ItemIndexIsClampedAndOnlyARealChangeIsReported)
{
    Fixture f(kFive, csDropDown);
    IndexLog indexChanges(f.combo, &TnoltComboBox::currentIndexChanged);
    EXPECT_EQ(f.combo.ItemIndex(), -1);

    // Only -1 means no selection. Other values are clamped into 0 to 4, so -5 gives 0 and 5 + 3 =
    // 8 gives 4.
    f.combo.SetItemIndex(-5);
    EXPECT_EQ(f.combo.ItemIndex(), 0);
    EXPECT_EQ(f.combo.text(), QStringLiteral("Alpha"));
    f.combo.SetItemIndex(kFive.size() + 3);
    EXPECT_EQ(f.combo.ItemIndex(), 4);
    EXPECT_EQ(f.combo.Text(), QStringLiteral("Epsilon"));
    EXPECT_EQ(f.changes, 2);
    EXPECT_EQ(indexChanges.indices, std::vector<int>({0, 4}));

    f.combo.SetItemIndex(4); // already selected
    EXPECT_EQ(f.changes, 2);
    EXPECT_EQ(indexChanges.indices, std::vector<int>({0, 4}));

    f.combo.SetItemIndex(-1); // nothing selected; the text stays
    EXPECT_EQ(f.combo.ItemIndex(), -1);
    EXPECT_EQ(f.combo.text(), QStringLiteral("Epsilon"));

    // Without items there is no first item to clamp to, so -5 ends at -1 here.
    TnoltComboBox empty;
    empty.SetItemIndex(-5);
    EXPECT_EQ(empty.ItemIndex(), -1);
}

TEST(NoltComboBox, ReadOnlyListReportsEveryChoiceAndShowsTheItem)
{
    Fixture f({QStringLiteral("Same"), QStringLiteral("Same"), QStringLiteral("Other")});
    EXPECT_TRUE(f.combo.isReadOnly());
    // Going from -1 to 0 is the first change and from 0 to 1 the second. Comparing texts instead
    // of indices would miss the second.
    f.combo.SetItemIndex(0);
    f.combo.SetItemIndex(1); // the text does not change, the choice does
    EXPECT_EQ(f.changes, 2);
    f.combo.setText(QStringLiteral("typed by the program"));
    EXPECT_EQ(f.combo.Text(), QStringLiteral("Same")); // the item, not the edit text
    EXPECT_EQ(f.combo.currentText(), f.combo.Text());

    // With a typed style Text() reads the edit, which still holds what setText put there.
    f.combo.SetStyle(csDropDown);
    EXPECT_EQ(f.combo.Text(), QStringLiteral("typed by the program"));
    f.combo.SetStyle(csDropDownList); // back to a list: the edit shows the chosen item
    EXPECT_EQ(f.combo.text(), QStringLiteral("Same"));
}

TEST(NoltComboBox, KeysStepThroughTheItems)
{
    Fixture f(kFive);
    struct Step
    {
        int key;
        int expected;
    };
    const Step steps[] = {
        {Qt::Key_Up, 0},                                                   // from none: the first item
        {Qt::Key_Up, 0},                                                   // stays on the first
        {Qt::Key_Down, 1},   {Qt::Key_PageDown, 4}, {Qt::Key_PageDown, 4}, // stops at the last
        {Qt::Key_PageUp, 1}, {Qt::Key_PageUp, 0},   {Qt::Key_End, 4},      {Qt::Key_Home, 0},
    };
    // The steps run on from one another. A page moves three items here: PageUp from 4 gives 1, the
    // next gives 1 - 3 = -2, held at 0, and PageDown from 1 reaches 4.
    for (const Step &step : steps) {
        Press(&f.combo, step.key);
        EXPECT_EQ(f.combo.ItemIndex(), step.expected) << "key " << step.key;
    }
    EXPECT_EQ(f.combo.text(), QStringLiteral("Alpha"));
}

TEST(NoltComboBox, TypingComboLeavesPageAndEndKeysToTheText)
{
    Fixture f(kFive, csDropDown);
    // From no selection the first Down chooses item 0, the second item 1, "Beta", whose four
    // letters give the cursor position expected after End.
    Press(&f.combo, Qt::Key_Down);
    Press(&f.combo, Qt::Key_Down);
    EXPECT_EQ(f.combo.ItemIndex(), 1);
    Press(&f.combo, Qt::Key_PageDown);
    Press(&f.combo, Qt::Key_End);
    EXPECT_EQ(f.combo.ItemIndex(), 1);
    EXPECT_EQ(f.combo.cursorPosition(), 4); // End went to the text
    Press(&f.combo, Qt::Key_Home);
    EXPECT_EQ(f.combo.cursorPosition(), 0);
    EXPECT_EQ(f.combo.ItemIndex(), 1);
}

TEST(NoltComboBox, TypingAnItemsExactTextSelectsItOnRelease)
{
    Fixture f({QStringLiteral("beta"), QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("Beta")},
              csDropDown);
    Type(&f.combo, QStringLiteral("Bet"));
    EXPECT_EQ(f.combo.ItemIndex(), -1);
    // "Beta" now equals items 1 and 3; item 0 differs in case.
    Type(&f.combo, QStringLiteral("a"));
    EXPECT_EQ(f.combo.ItemIndex(), 3); // every equal item in turn: the last one wins
    EXPECT_EQ(f.combo.text(), QStringLiteral("Beta"));

    f.combo.SetItemIndex(2);
    // With the whole text selected, the first typed letter replaces "Gamma" instead of adding to
    // it.
    f.combo.selectAll();
    Type(&f.combo, QStringLiteral("GAMMA"));
    EXPECT_EQ(f.combo.ItemIndex(), 2); // other case: no match, the selection stays
    EXPECT_EQ(f.combo.text(), QStringLiteral("GAMMA"));
}

TEST(NoltComboBox, ButtonIsEnabledOnlyWithItems)
{
    TnoltComboBox combo;
    ASSERT_NE(combo.ComboButton(), nullptr);
    EXPECT_TRUE(combo.ComboButton()->ComboArrow());
    EXPECT_FALSE(combo.ComboButton()->isEnabled());
    combo.AddItem(QStringLiteral("One"));
    EXPECT_TRUE(combo.ComboButton()->isEnabled());
    combo.SetItemIndex(0);
    // Clearing the items drops the index but leaves the edit text alone.
    combo.ClearItems();
    EXPECT_FALSE(combo.ComboButton()->isEnabled());
    EXPECT_EQ(combo.ItemIndex(), -1); // no item left to name
    EXPECT_EQ(combo.text(), QStringLiteral("One"));
}

TEST(NoltComboBox, AltDownOpensTheListUnderTheComboBox)
{
    // No items means a disabled button, yet the keyboard still opens the list.
    Fixture f({}, csDropDown);
    int dropDowns = 0;
    f.combo.OnDropDown = [&dropDowns](TnoltComboBox *) { ++dropDowns; };
    Press(&f.combo, Qt::Key_Down, Qt::AltModifier);
    Settle();
    ASSERT_TRUE(f.combo.DroppedDown());
    EXPECT_EQ(dropDowns, 1);
    const QRect popup = f.combo.ComboWindow()->geometry();
    // An empty list is still DropDownCount rows high.
    constexpr int frame = 2 * TnoltComboWindow::FrameWidth;
    EXPECT_EQ(popup.height(), f.combo.DropDownCount() * f.combo.RowHeight() + frame);
    // The point at y = height is the first pixel row below the combo box, so the pop-up touches it
    // without overlapping.
    EXPECT_EQ(popup.topLeft(), f.combo.mapToGlobal(QPoint(0, f.combo.height())));
    EXPECT_EQ(popup.width(), f.combo.width());

    f.combo.CloseUp();
    // The list is closed before its items change, so the next DropDown has to work out the height
    // afresh.
    f.combo.SetItems({QStringLiteral("One"), QStringLiteral("Two")});
    f.combo.DropDown();
    Settle();
    EXPECT_EQ(f.combo.ComboWindow()->height(), 2 * f.combo.RowHeight() + frame); // fewer items than rows
    EXPECT_EQ(f.combo.ListBox()->geometry(), f.combo.ComboWindow()->rect().adjusted(1, 1, -1, -1));
    EXPECT_EQ(f.combo.ListBox()->currentRow(), 0); // nothing chosen: the first
}

TEST(NoltComboBox, OpensAboveWhenTheScreenEndsBelow)
{
    Fixture f(kFive);
    const QRect desktop = f.combo.screen()->geometry();
    // Ten pixels remain below the combo box, too few for five rows.
    f.combo.move(desktop.x() + 20, desktop.y() + desktop.height() - f.combo.height() - 10);
    Settle();
    f.combo.DropDown();
    Settle();
    const QRect popup = f.combo.ComboWindow()->geometry();
    // y + height is used because QRect::bottom() is one less, for historical reasons.
    EXPECT_EQ(popup.y() + popup.height(), f.combo.mapToGlobal(QPoint(0, 0)).y());

    f.combo.CloseUp();
    // Half the combo box hangs over the right edge. The pop-up is as wide as the combo box, so it
    // has to shift left to end on the last screen column.
    f.combo.move(desktop.x() + desktop.width() - f.combo.width() / 2, desktop.y() + 20);
    Settle();
    f.combo.DropDown();
    Settle();
    EXPECT_EQ(f.combo.ComboWindow()->geometry().right(), desktop.right());
}

TEST(NoltComboBox, ListChoosesWithKeysAndMouse)
{
    Fixture f(kFive);
    IndexLog activated(f.combo, &TnoltComboBox::activated);
    int closeUps = 0;
    f.combo.OnCloseUp = [&closeUps](TnoltComboBox *) { ++closeUps; };
    // A choice made by the program is not reported as activated, which is why the log at the end
    // starts with 2.
    f.combo.SetItemIndex(1);

    f.combo.DropDown();
    Settle();
    // The pointer is used again after later openings, so the combo box must keep the same list
    // object.
    TnoltListBox *list = f.combo.ListBox();
    EXPECT_EQ(list->currentRow(), 1);
    Press(list, Qt::Key_Down);
    Press(list, Qt::Key_Escape); // cancels
    EXPECT_FALSE(f.combo.DroppedDown());
    EXPECT_EQ(f.combo.ItemIndex(), 1);
    EXPECT_EQ(closeUps, 1);

    f.combo.DropDown();
    Settle();
    // The list starts again from the chosen row 1, not from the cancelled row 2, so one Down leads
    // to 2. Had the cancelled row been kept, Return would choose 3.
    Press(list, Qt::Key_Down);
    Press(list, Qt::Key_Return);
    EXPECT_FALSE(f.combo.DroppedDown());
    EXPECT_EQ(f.combo.ItemIndex(), 2);
    EXPECT_EQ(closeUps, 2);

    f.combo.DropDown();
    Settle();
    // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    const QRect fourth = list->visualItemRect(list->item(3));
    kit_test::Press(list->viewport(), fourth.center());
    kit_test::Release(list->viewport(), fourth.center());
    EXPECT_FALSE(f.combo.DroppedDown());
    EXPECT_EQ(f.combo.ItemIndex(), 3);
    EXPECT_EQ(f.combo.text(), QStringLiteral("Delta"));
    EXPECT_EQ(activated.indices, std::vector<int>({2, 3}));
}

TEST(NoltComboBox, AClickOnTheComboBoxOnlyClosesTheList)
{
    Fixture f(kFive);
    f.combo.DropDown();
    Settle();
    TnoltComboWindow *window = f.combo.ComboWindow();
    // The pop-up sees every press while it is open; this one lies on the combo box's button.
    const QPoint onButton = f.combo.ComboButton()->mapToGlobal(QPoint(5, 5));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(window->mapFromGlobal(onButton)), QPointF(onButton),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    EXPECT_FALSE(f.combo.DroppedDown());
    // Qt can replay the press that closed a pop-up to the widget under the cursor. Here that is
    // the button, which would open the list again, so the attribute must be set.
    EXPECT_TRUE(window->testAttribute(Qt::WA_NoMouseReplay));
}

TEST(NoltComboBox, MouseOpensReadOnlyListsAndTheWheelSteps)
{
    Fixture f(kFive);
    kit_test::Press(&f.combo, QPoint(10, 10), Qt::RightButton);
    EXPECT_FALSE(f.combo.DroppedDown());
    kit_test::Press(&f.combo, QPoint(10, 10));
    EXPECT_TRUE(f.combo.DroppedDown());
    f.combo.CloseUp();

    // In a typing combo box a click on the text does not open the list.
    Fixture typing(kFive, csDropDown);
    kit_test::Press(&typing.combo, QPoint(10, 10));
    EXPECT_FALSE(typing.combo.DroppedDown());

    Wheel(&f.combo, -120); // towards the user: the next item
    EXPECT_EQ(f.combo.ItemIndex(), 0);
    // Two notches in one event move two items, from 0 to 2.
    Wheel(&f.combo, -240);
    EXPECT_EQ(f.combo.ItemIndex(), 2);
    Wheel(&f.combo, 60); // half a notch waits for the other half
    EXPECT_EQ(f.combo.ItemIndex(), 2);
    Wheel(&f.combo, 60);
    EXPECT_EQ(f.combo.ItemIndex(), 1);
    // Five notches up from item 1 stop at the first item and do not clear the selection.
    Wheel(&f.combo, 600);
    EXPECT_EQ(f.combo.ItemIndex(), 0);
}

TEST(NoltComboBox, KeepsTextClearOfTheButtonAndAtLeastOneLineHigh)
{
    Fixture f(kFive);
    const QRect button = f.combo.ComboButton()->geometry();
    // The border takes 2 pixels on each side, which leaves 24 - 2 - 2 = 20 for the button's
    // height. The text margin adds another 2 pixels between text and button.
    EXPECT_EQ(button, QRect(160 - 2 - TnoltComboBox::ButtonWidth, 2, TnoltComboBox::ButtonWidth, 20));
    EXPECT_EQ(f.combo.textMargins().right(), 2 + TnoltComboBox::ButtonWidth + 2);
    // The caption-less face asks for no more room than it gets, so layouts see nothing squeezed.
    EXPECT_LE(f.combo.ComboButton()->minimumSizeHint().width(), TnoltComboBox::ButtonWidth);

    f.combo.resize(160, 5);
    EXPECT_EQ(f.combo.height(), f.combo.MinHeight());
    EXPECT_GT(f.combo.MinHeight(), f.combo.fontMetrics().height());

    // Without a border the button moves out to the last pixel column, width - 1.
    f.combo.SetBorderStyle(bsNone);
    EXPECT_EQ(f.combo.ComboButton()->geometry().right(), f.combo.width() - 1);
}

// A reader hears a read-only list as a combo box named by its label, with the chosen item as its value
// and its drop-down list as its child, expanded while it is open. A combo box whose text is typed
// stays an editable text, so that the reader follows the typing.
TEST(NoltComboBox, AScreenReaderHearsAReadOnlyListAsAComboBoxWithItsList)
{
    QWidget window;
    auto *label = new QLabel(QStringLiteral("User &name"), &window);
    auto *users = new TnoltComboBox(&window);
    users->SetItems({QStringLiteral("ann"), QStringLiteral("bob")});
    users->SetStyle(csDropDownList);
    users->setCurrentIndex(0);
    // The buddy link supplies the accessible name; the ampersand only marks the shortcut letter
    // and is left out of it.
    label->setBuddy(users);
    auto *typed = new TnoltComboBox(&window);
    typed->move(0, 40);
    window.show();
    Settle();

    // Qt keeps and owns this interface, so it is not deleted here. The same pointer is asked again
    // later and must report the current state each time.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(users);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("User name"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("ann"));
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_FALSE(accessible->state().editable);
    EXPECT_TRUE(accessible->state().collapsed);
    // The list has to be a child even before it has been opened for the first time.
    ASSERT_EQ(accessible->childCount(), 1);
    QAccessibleInterface *list = accessible->child(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->object(), users->ListBox());
    EXPECT_EQ(accessible->indexOfChild(list), 0);
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i)
        items << list->child(i)->text(QAccessible::Name);
    EXPECT_EQ(items, (QStringList{"ann", "bob"}));

    users->setFocus();
    Press(users, Qt::Key_Down);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("bob"));

    // This opens the list the way an assistive tool would, without a key or mouse event.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    Settle();
    EXPECT_TRUE(users->DroppedDown());
    EXPECT_TRUE(accessible->state().expanded);
    users->CloseUp();
    Settle();
    EXPECT_TRUE(accessible->state().collapsed);

    EXPECT_EQ(QAccessible::queryAccessibleInterface(typed)->role(), QAccessible::EditableText);
}
