/*
 * Drives the login window and the new user form through their widgets and checks what they leave
 * behind: messages, the users file, the last user in the registry and the user's folder. Most
 * tests store users and the last user first and construct the form afterwards, since the form
 * takes its list and selection from that stored state. Widgets are looked up by object name, so
 * renaming one breaks the lookup here. Messages collect in FMessages over a whole test, which is
 * why later checks look at the last entry or at a higher index. A form opened modally is handled
 * by a step queued in advance or by a timer.
 */
#include "app/core/file_bytes.h"
#include "app/core/settings_keys.h"
#include "app/ui/new_user_form.h"
#include "app/ui/splash_form.h"
#include "app_fixture.h"
#include "dialog_test_env.h"
#include "keyboard_walk.h"
#include "layout_check.h"
#include "platform/help.h"
#include "platform/help_topic.h"
#include "support/injected_file_calls.h"
#include "support/qt_string_print.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

using namespace bv;
using namespace bvtest;

namespace {

class LoginTest : public AppFixture
{
};

// Goes from an empty user list to a recorded login. The name is entered with spaces around it and
// must come back as "alice" in the list, the folder name and the registry.
TEST_F(LoginTest, FirstUserIsCreatedAndLogsIn)
{
    TSplashForm login;
    auto *users = Find<kit::TnoltComboBox>(&login, "RzComboBox1");
    EXPECT_EQ(users->count(), 0);
    EXPECT_TRUE(users->isEnabled());

    // The step is queued before NewUserClick because that call does not return until the modal
    // form is closed. Done() afterwards shows that the form really came up and the step ran.
    ModalScript script;
    script.Then([](QWidget *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Brimvane - New User"));
        SaveScreenshot(form, QStringLiteral("new_user_form"));
        EXPECT_EQ(LayoutFaults(form), "");
        FillNewUser(form, QStringLiteral("  alice "), QStringLiteral("s3cret"));
    });
    login.show();
    EXPECT_EQ(Find<QLabel>(&login, "VersionLabel")->text(), QStringLiteral("Brimvane v. 2.1"));
    SaveScreenshot(&login, QStringLiteral("login_window"));
    EXPECT_EQ(LayoutFaults(&login), "");
    login.NewUserClick();
    EXPECT_TRUE(script.Done());

    // The new user is stored, selected, and has a folder of his own.
    ASSERT_EQ(users->count(), 1);
    EXPECT_EQ(users->currentText(), QStringLiteral("alice"));
    EXPECT_TRUE(QFileInfo(Data(QStringLiteral("alice"))).isDir());

    // The password was created without the trailing space; the login has to accept it all the
    // same.
    Find<QLineEdit>(&login, "RzMultiEdit1")->setText(QStringLiteral("s3cret "));
    login.OkButtonClick();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(FHelp->CloseCount(), 1); // the login window's help goes with it
    EXPECT_EQ(login.UserName(), QStringLiteral("alice"));
    EXPECT_EQ(ReadLastUser(Registry()), QStringLiteral("alice"));
    const TUsersLoad stored = LoadUsers(UsersFilePath());
    ASSERT_EQ(stored.Users.Count(), 1);
    // A user who has not logged in has 0.0 here, so passing this bound shows that the login stored
    // its time.
    EXPECT_GT(stored.Users[0].LastLogin, 40000.0);
    EXPECT_EQ(stored.Users[0].LoginTime, stored.Users[0].LastLogin);
    EXPECT_TRUE(FMessages.Shown().empty());
}

// Refused logins must leave no trace: the window stays open, the last user stays the same and no
// login time is stored.
TEST_F(LoginTest, WrongPasswordKeepsTheWindowOpenAsOftenAsTried)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    // Added second, so finding alice selected below shows that the stored last user decides, not
    // the first entry in the list.
    AddUser(QStringLiteral("alice"), QStringLiteral("pw2"));
    WriteLastUser(Registry(), QStringLiteral("alice"));
    TSplashForm login;
    login.show();
    auto *users = Find<kit::TnoltComboBox>(&login, "RzComboBox1");
    auto *password = Find<QLineEdit>(&login, "RzMultiEdit1");
    EXPECT_EQ(users->currentText(), QStringLiteral("alice")); // the last user is selected
    EXPECT_EQ(login.focusWidget(), password);

    // "pw" is bob's password, so it must not open alice's account; "PW2" differs only in case, and
    // "pw2x" has the right password as its beginning.
    for (const char *wrong : {"pw", "PW2", "pw2x"}) {
        password->setText(QLatin1String(wrong));
        login.OkButtonClick();
        EXPECT_NE(login.result(), QDialog::Accepted);
    }
    // One message per refusal. It is an ASSERT because the checks below index into the list.
    ASSERT_EQ(FMessages.Shown().size(), 3u);
    EXPECT_EQ(FMessages.Shown()[0].Text, QStringLiteral("The user name or password you entered is incorrect."));
    EXPECT_EQ(FMessages.Shown()[0].Kind, platform::mkError);
    // The box's help page quotes the message the box shows.
    const QString page =
        platform::FindHelpPage(QStringLiteral(BV_SOURCE_DIR "/resources/help"), FMessages.Shown()[0].HelpTopic);
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::ReadOnly)) << page.toStdString();
    EXPECT_TRUE(QString::fromUtf8(pageFile.readAll()).contains(FMessages.Shown()[0].Text));

    // An empty password gets a message of its own instead of the one for a wrong password.
    password->clear();
    login.OkButtonClick();
    EXPECT_EQ(FMessages.Shown().back().Text,
              QStringLiteral("You must enter your password you assigned to this user name."));
    EXPECT_EQ(ReadLastUser(Registry()), QStringLiteral("alice"));
    // Index 1 is alice, in the order the users were added; 0.0 means that no login was recorded
    // for her.
    EXPECT_EQ(LoadUsers(UsersFilePath()).Users[1].LastLogin, 0.0);

    Find<QPushButton>(&login, "CancelButton")->click();
    EXPECT_EQ(FHelp->CloseCount(), 1); // closing without a login ends the program and its help
}

// After a refusal the password typed next replaces the refused one instead of being added to it.
TEST_F(LoginTest, ThePasswordTypedAfterARefusalReplacesTheRefusedOne)
{
    AddUser(QStringLiteral("alice"), QStringLiteral("pw2"));
    WriteLastUser(Registry(), QStringLiteral("alice"));
    TSplashForm login;
    login.show();
    auto *password = Find<QLineEdit>(&login, "RzMultiEdit1");
    password->setText(QStringLiteral("wrong"));
    login.OkButtonClick();
    ASSERT_NE(login.result(), QDialog::Accepted);
    // The characters go in as key presses because setText would replace the old text in any case
    // and prove nothing. If the refused text were neither selected nor cleared, the box would end
    // up with "wrongpw2".
    for (const QChar c : QStringLiteral("pw2")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(password, &key);
    }
    EXPECT_EQ(password->text(), QStringLiteral("pw2"));
    login.OkButtonClick();
    EXPECT_EQ(login.result(), QDialog::Accepted);
}

// The login window is modal; its help is a window of its own that takes input while the login
// window is open and closes with it, after a login as after Close.
TEST_F(LoginTest, HelpFromTheLoginWindowIsUsableAndClosesWithIt)
{
    AddUser(QStringLiteral("alice"), QStringLiteral("pw"));
    // Puts a real help browser, reading the help pages of the source tree, in the place of the
    // fixture's help viewer, so that an actual window opens.
    platform::ScopedService<platform::HelpViewer, platform::HelpBrowser> browser(
        platform::SetAppHelpViewer,
        std::make_unique<platform::HelpBrowser>(QStringLiteral(BV_SOURCE_DIR "/resources/help")));
    // One way of leaving the login window, with the dialog result it must give.
    struct Case
    {
        const char *Name;
        std::function<void(QWidget *login)> Leave;
        QDialog::DialogCode Result;
    };
    const Case cases[] = {
        {"log in", [](QWidget *login) { LogIn(login, QStringLiteral("alice"), QStringLiteral("pw")); },
         QDialog::Accepted},
        {"Close", [](QWidget *login) { Find<QPushButton>(login, "CancelButton")->click(); }, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TSplashForm login;
        // Modality has to be set before show(), as Qt does not apply a change to a window that is
        // already visible.
        login.setWindowModality(Qt::ApplicationModal);
        login.show();
        Find<QPushButton>(&login, "MMButton4")->click();
        // A QPointer turns null when its widget is deleted, which is how the last check of the
        // loop tells a deleted window from a hidden one.
        const QPointer<QTextBrowser> window = browser->Window();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &login);
        EXPECT_EQ(window->parentWidget(), &login); // a child window of the modal one is not blocked
        SaveScreenshot(window, QStringLiteral("help_from_login"));

        c.Leave(&login);
        EXPECT_EQ(login.result(), c.Result);
        QApplication::processEvents();
        // processEvents does not deliver deferred deletions, so they are sent explicitly. The
        // login window still exists at this point, so the help window must have been closed by
        // leaving the login, not by its parent's destruction.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(browser->Window(), nullptr);
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(LoginTest, NewUserIsOfferedOnlyBelow499Users)
{
    // The table is filled in memory and saved once, instead of creating users one by one through
    // the form. It stops at MaxUsers - 1, the largest count at which another user may still be
    // added.
    TUserTable users;
    for (int i = 0; i < MaxUsers - 1; ++i)
        users.Append(MakeUserRecord(QStringLiteral("u%1").arg(i), QStringLiteral("p")));
    SaveUsers(UsersFilePath(), users);
    {
        TSplashForm login;
        EXPECT_TRUE(Find<QPushButton>(&login, "MMButton1")->isEnabled());
    }
    // This user brings the table to exactly MaxUsers. A newly built form must then disable the
    // button, while the full table is still listed.
    users.Append(MakeUserRecord(QStringLiteral("last"), QStringLiteral("p")));
    SaveUsers(UsersFilePath(), users);
    TSplashForm login;
    EXPECT_FALSE(Find<QPushButton>(&login, "MMButton1")->isEnabled());
    EXPECT_EQ(Find<kit::TnoltComboBox>(&login, "RzComboBox1")->count(), MaxUsers);
}

// The login rewrites the users file to record its time, which would lose the damaged bytes unless
// they were copied aside first.
TEST_F(LoginTest, DamagedUsersFileIsReportedAndKeptBeforeTheNextLogin)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    AddUser(QStringLiteral("ann"), QStringLiteral("pw"));
    // A block that cannot be uncompressed follows the sound one.
    QFile file(UsersFilePath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    const QByteArray tail = QByteArray::fromHex("10000000") + QByteArray(16, 'x');
    file.write(tail);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The exact bytes, sound part and damaged tail together, are remembered for comparison with
    // the copy kept later.
    const QByteArray damaged = file.readAll();
    file.close();

    TSplashForm login;
    login.show();
    // The warning is not expected straight from show() but from the event loop. The wait ends at
    // the first message and gives up after 50 rounds of about 10 ms, roughly half a second.
    for (int i = 0; i < 50 && FMessages.Shown().empty(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(FMessages.Shown().size(), 1u);
    EXPECT_EQ(FMessages.Shown()[0].Kind, platform::mkWarning);
    EXPECT_TRUE(FMessages.Shown()[0].Text.contains(QStringLiteral("damaged")));

    // Bob was stored ahead of the damaged block, so he can still be read and log in.
    LogIn(&login, QStringLiteral("bob"), QStringLiteral("pw"));
    EXPECT_EQ(login.result(), QDialog::Accepted);
    QFile kept(UsersFilePath() + QStringLiteral(".bad"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    // The file written by the login reads without damage again.
    EXPECT_EQ(LoadUsers(UsersFilePath()).State, TUsersFileState::Read);
}

// On a full disk the users file cannot be written: a new user is not created, and says why; a login
// still logs in, and says that its time was not recorded. The users file stays as it was.
TEST_F(LoginTest, NewUserAndLoginOnAFullDiskSayWhatWasNotSaved)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    const QByteArray users = ReadFile(UsersFilePath());
    // Starts only after bob is stored and the file's bytes are read, since the setup itself needs
    // working writes. It stays in force until the test ends, so it covers both the new user and
    // the login.
    const ScopedInjectedFileCalls fullDisk(0);
    TSplashForm login;
    login.show();
    auto *list = Find<kit::TnoltComboBox>(&login, "RzComboBox1");

    ModalScript script;
    script.Then([](QWidget *form) { FillNewUser(form, QStringLiteral("carol"), QStringLiteral("pw2")); });
    login.NewUserClick();
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(FMessages.Shown().size(), 1u);
    EXPECT_EQ(FMessages.Shown()[0].Kind, platform::mkError);
    const QString created = FMessages.Shown()[0].Text;
    // The message has to name the user, the file and the system's own reason, which the next
    // checks look for one by one.
    EXPECT_TRUE(created.startsWith(QStringLiteral("The new user \"carol\" could not be created")))
        << created.toStdString();
    EXPECT_TRUE(created.contains(UsersFilePath())) << created.toStdString();
    EXPECT_TRUE(created.contains(QStringLiteral("No space left on device"))) << created.toStdString();
    // The refused user must leave nothing behind, neither an entry in the list nor a folder.
    EXPECT_EQ(list->count(), 1);
    EXPECT_FALSE(QFileInfo::exists(Data(QStringLiteral("carol"))));

    // Failing to store the time is only reported as a second message; the login itself still
    // counts.
    LogIn(&login, QStringLiteral("bob"), QStringLiteral("pw"));
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(login.UserName(), QStringLiteral("bob"));
    ASSERT_EQ(FMessages.Shown().size(), 2u);
    EXPECT_TRUE(FMessages.Shown()[1].Text.startsWith(QStringLiteral("The time of this login could not be recorded")))
        << FMessages.Shown()[1].Text.toStdString();
    EXPECT_EQ(ReadFile(UsersFilePath()), users);
}

TEST_F(LoginTest, NewUserFormRefusesAndFocusesTheField)
{
    AddUser(QStringLiteral("bob"), QStringLiteral("pw"));
    TNewUserForm form;
    form.show();
    // Each row breaks one rule: a name that is not allowed, a name already taken, and two
    // passwords that differ. The focus goes to the name box for the first two and to the first
    // password box for the third.
    struct Case
    {
        const char *name, *password, *again, *message, *focus;
    } cases[] = {
        {"../x", "p", "p", "Invalid user name. Please enter a different name.", "RzMultiEdit1"},
        {"bob", "p", "p", "This user name is already taken. Please enter a different one.", "RzMultiEdit1"},
        {"carl", "p", "q", "You must enter the same password in both boxes.", "ValueEdit"},
    };
    // The same form serves all rows, so all three boxes are set again each time and nothing is
    // left from the row before.
    for (const Case &c : cases) {
        Find<QLineEdit>(&form, "RzMultiEdit1")->setText(QLatin1String(c.name));
        Find<QLineEdit>(&form, "ValueEdit")->setText(QLatin1String(c.password));
        Find<QLineEdit>(&form, "Edit1")->setText(QLatin1String(c.again));
        form.OkButtonClick();
        EXPECT_NE(form.result(), QDialog::Accepted) << c.name;
        ASSERT_FALSE(FMessages.Shown().empty());
        EXPECT_EQ(FMessages.Shown().back().Text, QLatin1String(c.message));
        ASSERT_NE(form.focusWidget(), nullptr);
        EXPECT_EQ(form.focusWidget()->objectName(), QLatin1String(c.focus));
    }
}

// A keyboard user picks his name by typing it into the user box, as in any drop-down list: the
// first name that starts with the letters typed is selected, whatever was selected before; the
// same letter again steps to the next name with it. Up, Down and Alt+Down keep working, and the
// login then goes in with the name typed.
TEST_F(LoginTest, TypingANameInTheUserBoxSelectsItAndLogsIn)
{
    // The list keeps this order and is not sorted; the arrow key checks depend on it. Lee and leo
    // share their first two letters and differ in case, and each password contains its name, so a
    // login succeeds only for the user really chosen.
    for (const char *name : {"sam", "Lee", "leo", "ann"})
        AddUser(QLatin1String(name), QStringLiteral("pw-") + QLatin1String(name));
    WriteLastUser(Registry(), QStringLiteral("sam"));
    TSplashForm login;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
    auto *users = Find<kit::TnoltComboBox>(&login, "RzComboBox1");
    ASSERT_EQ(Focused(), Find<QLineEdit>(&login, "RzMultiEdit1"));
    // The focus starts in the password box, and the user box is the stop before it.
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focused(), users);

    // Typed without a pause, so the letters add up to one prefix: "l" and "le" also fit Lee, and
    // only the third letter singles out leo.
    Type(QStringLiteral("leo"));
    EXPECT_EQ(users->currentText(), QStringLiteral("leo"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // a pause starts a new name
    Type(QStringLiteral("l"));
    EXPECT_EQ(users->currentText(), QStringLiteral("Lee")) << "round to the next name with L";
    Type(QStringLiteral("l"));
    EXPECT_EQ(users->currentText(), QStringLiteral("leo"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    Type(QStringLiteral("x"));
    EXPECT_EQ(users->currentText(), QStringLiteral("leo")) << "no name starts with x: the choice stays";

    // From leo, Up goes to Lee; Down twice then passes leo and reaches ann, the last name.
    Key(Qt::Key_Up);
    EXPECT_EQ(users->currentText(), QStringLiteral("Lee"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(users->currentText(), QStringLiteral("ann"));
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(users->DroppedDown());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(users->DroppedDown());

    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // Upper case still finds Lee, as case does not count in the search.
    Type(QStringLiteral("LE"));
    EXPECT_EQ(users->currentText(), QStringLiteral("Lee"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("pw-Lee"));
    Key(Qt::Key_Return);
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(login.UserName(), QStringLiteral("Lee"));
    EXPECT_TRUE(FMessages.Shown().empty());
}

// Escape closes an open user list and otherwise does nothing: the login window stays, so the
// program does not end.
TEST_F(LoginTest, EscapeClosesTheUserListButNeverTheWindow)
{
    AddUser(QStringLiteral("sam"), QStringLiteral("pw"));
    TSplashForm login;
    // An ASSERT inside the timer's function leaves only that function, so this flag tells the test
    // whether the steps were reached.
    bool acted = false;
    // Shown modally, as the program shows it.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&login));
        acted = true;
        auto *users = Find<kit::TnoltComboBox>(&login, "RzComboBox1");
        users->setFocus();
        Key(Qt::Key_Down, Qt::AltModifier);
        // The list must be seen open first, or finding it closed after Escape would prove nothing.
        ASSERT_TRUE(users->DroppedDown());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(users->DroppedDown());
        EXPECT_TRUE(login.isVisible());
        // Escape is tried from the user box with its list closed, the password box and both
        // buttons, since each could handle the key differently.
        for (const char *name : {"RzComboBox1", "RzMultiEdit1", "OkButton", "CancelButton"}) {
            Find<QWidget>(&login, name)->setFocus();
            Key(Qt::Key_Escape);
            EXPECT_TRUE(login.isVisible()) << name;
        }
        // Closing the window without a login closes the help as well, so a count of 0 confirms
        // that no Escape got that far.
        EXPECT_EQ(FHelp->CloseCount(), 0);
        // Closing the window stays a choice the user makes.
        Key(Qt::Key_C, Qt::AltModifier);
    });
    // Blocks until Alt+C, the last step of the timer's function, closes the window. The timer is
    // therefore set up before this call.
    EXPECT_EQ(login.exec(), QDialog::Rejected);
    EXPECT_TRUE(acted);
}
} // namespace
