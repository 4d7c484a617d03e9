// What a screen reader hears of the program's windows, read through Qt's accessibility as a reader
// reads it: names, roles and states of the controls.
#include "app/core/item_type_table.h"
#include "app/core/tick_clock.h"
#include "app/core/user_settings.h"
#include "app/ui/app_tip_form.h"
#include "app/ui/encrypt_files_form.h"
#include "app/ui/item_form.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/main_window.h"
#include "app/ui/navigator.h"
#include "app/ui/pass_gen_form.h"
#include "app/ui/settings_form.h"
#include "app_fixture.h"
#include "keyboard_walk.h"
#include "main_window_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace bv;
using namespace bvtest;

namespace {

class ScreenReaderTest : public AppFixture
{
protected:
    // The accessible interface of the named control of window; a missing control fails the test.
    static QString AccessibleName(QObject *object)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
        return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
    }
    static QAccessibleInterface *Control(QWidget &window, const char *name)
    {
        auto *control = window.findChild<QWidget *>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control != nullptr ? QAccessible::queryAccessibleInterface(control) : nullptr;
    }
    // The names of a view's accessible children that claim the keyboard focus, and the one its
    // accessible names as the child with the focus (empty for none).
    static QStringList FocusedChildren(QWidget *view)
    {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
        QStringList names;
        for (int i = 0; i < accessible->childCount(); ++i) {
            QAccessibleInterface *child = accessible->child(i);
            if (child != nullptr && child->state().focused)
                names << child->text(QAccessible::Name);
        }
        QAccessibleInterface *focusChild = accessible->focusChild();
        names << QStringLiteral("focus child: ") +
                     (focusChild != nullptr ? focusChild->text(QAccessible::Name) : QString());
        return names;
    }
};

} // namespace

// Every control is named by its own label, also where it sits in a row with a button, in a group
// box or after a check box; buttons that show "...", "F" or "C" are named by what they do.
TEST_F(ScreenReaderTest, EveryControlIsNamedByItsOwnLabel)
{
    struct Case
    {
        const char *Control;
        const char *Name;
    };
    struct Window
    {
        std::function<std::unique_ptr<QWidget>()> Make;
        std::vector<Case> Cases;
    };
    const TUserSettings settings;
    const Window windows[] = {
        {[] { return std::make_unique<TItemForm>(); },
         {{"RzMultiEdit1", "Item name or description"},
          {"RzMultiEdit5", "Date added"},
          {"RzMultiEdit6", "Expiry date"},
          {"TeSpeedButton1", "Choose the date added"},
          {"TeSpeedButton2", "Choose the expiry date"},
          {"RzMultiEdit10", "Website"},
          {"RzMultiEdit9", "EMail"},
          {"MMButton9", "Open Website"},
          {"RzMultiEdit2", "Username / Id"},
          {"RzMemo1", "Notes and Comments"}}},
        {[] { return std::make_unique<TPassGenForm>(QStringLiteral("ann")); },
         {{"RzMultiEdit1", "Minimum character length of password ( 1 to 1024 )"},
          {"RzMultiEdit2", "Maximum character length of password ( 1 to 1024 )"},
          {"RzMultiEdit3", "The Generated Password"}}},
        {[] { return std::make_unique<TEncryptFilesForm>(QStringLiteral("ann")); },
         {{"TeComboBox1", "Encryption method"},
          {"ValueEdit", "Assign a password"},
          {"Edit1", "Re-enter the password"},
          {"TeEditButton1", "Destination Folder of Encrypted Files"}}},
        {[&settings] { return std::make_unique<TSettingsForm>(settings, nullptr); },
         {{"MinimizedExpirationSeconds", "to restore, if minimized longer than"},
          {"AutoSaveMinutes", "Save the current file every"},
          {"SnapThreshold", "Number of pixels to edge"},
          {"DataFormatOfDataGrid", "Format of date and time display in passwords list:"},
          {"FontButton", "Font"},
          {"ColorButton", "Background colour"}}},
    };
    for (const Window &window : windows) {
        const std::unique_ptr<QWidget> shown = window.Make();
        SCOPED_TRACE(shown->objectName().toStdString());
        for (const Case &c : window.Cases) {
            QAccessibleInterface *control = Control(*shown, c.Control);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(c.Name)) << c.Control;
        }
    }
    // The units after the number boxes describe them.
    TSettingsForm form(settings, nullptr);
    EXPECT_EQ(Control(form, "MinimizedExpirationSeconds")->text(QAccessible::Description), QStringLiteral("seconds"));
    EXPECT_EQ(Control(form, "AutoSaveMinutes")->text(QAccessible::Description), QStringLiteral("mins"));
    // A read-only list is a combo box a reader cannot type into.
    TEncryptFilesForm encrypt(QStringLiteral("ann"));
    QAccessibleInterface *method = Control(encrypt, "TeComboBox1");
    EXPECT_EQ(method->role(), QAccessible::ComboBox);
    EXPECT_FALSE(method->state().editable);
    EXPECT_EQ(method->text(QAccessible::Value), QStringLiteral("TwoFish (256 bit)"));
}

// The item editor's seven type buttons are radio buttons named by their captions, the chosen type
// checked; choosing another by its accelerator moves the check.
TEST_F(ScreenReaderTest, TheItemTypesAreRadioButtons)
{
    TItemForm form;
    form.show();
    const QStringList captions{"1. General",           "2. Banking",  "3. ATM Cash Card", "4. Credit Card",
                               "5. Office / Business", "6. Software", "7. Website"};
    for (int page = 0; page < 7; ++page) {
        QAccessibleInterface *button = Control(form, QStringLiteral("mb%1").arg(page + 1).toLatin1().constData());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::RadioButton);
        EXPECT_EQ(button->text(QAccessible::Name), captions[page]);
        EXPECT_EQ(button->state().checked, page == 0) << page;
    }
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Key(Qt::Key_4, Qt::AltModifier);
    ASSERT_EQ(form.PageIndex(), 3);
    EXPECT_TRUE(Control(form, "mb4")->state().checked);
    EXPECT_FALSE(Control(form, "mb1")->state().checked);
}

// In the main window the panes have names of their own and a row of the item list is named by its
// description before its type.
TEST_F(ScreenReaderTest, ThePanesAndTheItemRowsAreNamed)
{
    AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
    TManualTickClock clock{1'000'000};
    TMain main(clock);
    ASSERT_TRUE(ShowLoggedIn(main, QStringLiteral("ann"), QStringLiteral("pw")));
    main.Navigator().FocusFolder(FolderNamed(main, QStringLiteral("Folder 1")));
    TItem item{};
    item.Data.Description.assign(QByteArray("Bank login"));
    item.Data.ItemType = itBanking;
    main.ItemList().AddItem(item);

    auto *list = main.findChild<QTreeView *>(QStringLiteral("vdt"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(AccessibleName(main.findChild<QTreeView *>(QStringLiteral("vst"))), QStringLiteral("Navigator"));
    EXPECT_EQ(AccessibleName(list), QStringLiteral("Items"));
    EXPECT_EQ(AccessibleName(main.findChild<QWidget *>(QStringLiteral("vdtFields"))), QStringLiteral("Item details"));
    QAccessibleInterface *listAccessible = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(listAccessible->tableInterface(), nullptr);
    QAccessibleInterface *typeCell = listAccessible->tableInterface()->cellAt(0, 0);
    ASSERT_NE(typeCell, nullptr);
    EXPECT_EQ(typeCell->text(QAccessible::Name), QStringLiteral("Bank login, ") + ItemTypeCaption(itBanking));
    EXPECT_EQ(listAccessible->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Bank login"));
}

// Only the control with the keyboard focus claims it: while the keys are in the Navigator, the item
// list's current row is not focused, and the other way round; a search that finds a folder by its
// name moves the Navigator's current row while the keys stay in the search box, and no row claims
// the focus then.
TEST_F(ScreenReaderTest, OnlyTheControlWithTheKeysShowsItsCurrentRowFocused)
{
    AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
    TManualTickClock clock{1'000'000};
    TMain main(clock);
    ASSERT_TRUE(ShowLoggedIn(main, QStringLiteral("ann"), QStringLiteral("pw")));
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto *navigator = main.findChild<QTreeView *>(QStringLiteral("vst"));
    auto *list = main.findChild<QTreeView *>(QStringLiteral("vdt"));
    ASSERT_NE(navigator, nullptr);
    ASSERT_NE(list, nullptr);
    main.Navigator().FocusFolder(FolderNamed(main, QStringLiteral("Folder 1")));
    ASSERT_NE(AddSubFolder(main, QStringLiteral("Money")), nullptr);
    main.Navigator().FocusFolder(FolderNamed(main, QStringLiteral("Folder 1")));
    for (const char *description : {"Mail", "Bank login"}) {
        TItem item{};
        item.Data.Description.assign(QByteArray(description));
        item.Data.ItemType = itBanking;
        main.ItemList().AddItem(item);
    }
    main.ItemList().FocusRow(1);
    const QString row = QStringLiteral("Bank login, ") + ItemTypeCaption(itBanking);
    const QStringList none{QStringLiteral("focus child: ")};

    navigator->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(navigator->hasFocus());
    EXPECT_EQ(FocusedChildren(navigator),
              (QStringList{QStringLiteral("Folder 1"), QStringLiteral("focus child: Folder 1")}));
    EXPECT_EQ(FocusedChildren(list), none);
    QAccessibleInterface *bankRow = QAccessible::queryAccessibleInterface(list)->tableInterface()->cellAt(1, 0);
    ASSERT_NE(bankRow, nullptr);
    EXPECT_TRUE(bankRow->state().selected) << "the row stays selected";

    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(FocusedChildren(list), (QStringList{row, QStringLiteral("focus child: ") + row}));
    EXPECT_TRUE(bankRow->state().focused);
    EXPECT_EQ(FocusedChildren(navigator), none);

    main.SearchBox()->setFocus(Qt::TabFocusReason);
    main.SearchBox()->SetText(QStringLiteral("Money"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(main.SearchBox(), &enter);
    ASSERT_EQ(main.Vault().FocusedFolder(), FolderNamed(main, QStringLiteral("Money")));
    EXPECT_EQ(navigator->currentIndex().data().toString(), QStringLiteral("Money"));
    EXPECT_TRUE(main.SearchBox()->hasFocus());
    EXPECT_EQ(FocusedChildren(navigator), none);
    EXPECT_EQ(FocusedChildren(list), none);
}

// A tree's accessible children are its shown rows in the order the view shows them: a collapsed
// branch's rows and hidden rows are left out, each cell knows its row and column, and toggling a
// row's cell selects that row as a click would.
TEST_F(ScreenReaderTest, TheTreesReadTheirShownRowsInOrder)
{
    AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
    TManualTickClock clock{1'000'000};
    TMain main(clock);
    ASSERT_TRUE(ShowLoggedIn(main, QStringLiteral("ann"), QStringLiteral("pw")));
    auto *navigator = main.findChild<QTreeView *>(QStringLiteral("vst"));
    auto *list = main.findChild<QTreeView *>(QStringLiteral("vdt"));
    main.Navigator().FocusFolder(FolderNamed(main, QStringLiteral("Folder 1")));
    ASSERT_NE(AddSubFolder(main, QStringLiteral("Money")), nullptr);
    ASSERT_NE(AddSubFolder(main, QStringLiteral("Cards")), nullptr);
    for (const char *description : {"Mail", "Bank login", "Shop"}) {
        TItem item{};
        item.Data.Description.assign(QByteArray(description));
        main.ItemList().AddItem(item);
    }
    // What the view shows, row by row, as the view walks it.
    const auto shownRows = [](QTreeView *view) {
        QStringList rows;
        for (QModelIndex index = view->model()->index(0, 0, view->rootIndex()); index.isValid();
             index = view->indexBelow(index))
            rows << (index.data(Qt::AccessibleTextRole).isValid() ? index.data(Qt::AccessibleTextRole) : index.data())
                        .toString();
        return rows;
    };
    const auto readRows = [](QTreeView *view) {
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface *table = tree->tableInterface();
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QAccessibleInterface *cell = table->cellAt(row, 0);
            if (cell == nullptr)
                return rows << QStringLiteral("no cell at %1").arg(row);
            const int column = table->columnCount() - 1;
            QAccessibleInterface *last = table->cellAt(row, column);
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
            EXPECT_EQ(last->tableCellInterface()->columnIndex(), column);
            EXPECT_EQ(tree->indexOfChild(last), (row + 1) * table->columnCount() + column);
            EXPECT_EQ(tree->child((row + 1) * table->columnCount()), cell) << "one interface per cell";
            rows << cell->text(QAccessible::Name);
        }
        EXPECT_EQ(tree->childCount(), (table->rowCount() + 1) * table->columnCount());
        return rows;
    };
    const auto collapse = [navigator](const char *name) {
        const QModelIndexList found =
            navigator->model()->match(navigator->model()->index(0, 0), Qt::DisplayRole, QLatin1String(name), 1,
                                      Qt::MatchRecursive | Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        navigator->collapse(found.front());
    };

    const QStringList expanded = shownRows(navigator);
    ASSERT_TRUE(expanded.contains(QStringLiteral("Cards")));
    EXPECT_EQ(readRows(navigator), expanded);
    collapse("Money");
    ASSERT_FALSE(shownRows(navigator).contains(QStringLiteral("Cards")));
    EXPECT_EQ(readRows(navigator), shownRows(navigator));
    collapse("Folder 1");
    EXPECT_EQ(readRows(navigator), shownRows(navigator));

    main.Navigator().FocusFolder(FolderNamed(main, QStringLiteral("Cards")));
    ASSERT_EQ(readRows(list).size(), 3);
    list->setRowHidden(1, list->rootIndex(), true);
    EXPECT_EQ(readRows(list), shownRows(list));
    EXPECT_EQ(readRows(list).size(), 2);

    // The item added last is the selected one; toggling adds a row to the selection or takes it out.
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    ASSERT_EQ(table->selectedRows(), QList<int>{1});
    table->cellAt(0, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(table->selectedRows(), (QList<int>{0, 1}));
    EXPECT_TRUE(list->selectionModel()->isRowSelected(2, list->rootIndex()));
    table->cellAt(1, 1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(table->selectedRows(), QList<int>{0});
    EXPECT_FALSE(list->selectionModel()->isRowSelected(2, list->rootIndex()));
}

// The tip's text is named by the counter over it, and the name follows the tip shown.
TEST_F(ScreenReaderTest, TheTipTextIsNamedByItsCounter)
{
    QFile file(FDir.file(QStringLiteral("Tips.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("First tip\r\n[EndOfTexTip]\r\nSecond tip\r\n[EndOfTexTip]\r\n");
    file.close();
    TAppTipForm form(nullptr, file.fileName());
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(form.RzMemo1);
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Tip 1 of 2"));
    form.OkButton->click();
    EXPECT_EQ(text->text(QAccessible::Name), QStringLiteral("Tip 2 of 2"));
    EXPECT_EQ(text->text(QAccessible::Name), form.Label2->text());
}
