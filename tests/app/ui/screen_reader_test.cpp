// What a screen reader hears of the program's windows, read through Qt's accessibility as a reader
// reads it: names, roles and states of the controls.
#include "app/core/item_type_table.h"
#include "app/core/tick_clock.h"
#include "app/core/user_settings.h"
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
