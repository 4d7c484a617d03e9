#include "app/core/tick_clock.h"
#include "app/ui/file_tool_form.h"
#include "app/ui/main_window.h"
#include "app_fixture.h"
#include "platform/print_dialogs.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <memory>

using namespace bv;
using namespace bvtest;

namespace {

// How the second user comes to the program after the first.
enum class THandover { LogOff, Restart };

// Two users on one machine, one after the other: every file and print dialog the second user
// opens starts in the second user's own places and names nothing of the first user's.
class UserPlacesTest : public AppFixture, public ::testing::WithParamInterface<THandover>
{
protected:
    UserPlacesTest() { NewMain(); }

    void NewMain()
    {
        FMain.reset(); // the program that ran before has ended
        FMain = std::make_unique<TMain>(FClock);
        FMain->OnShowTips = nullptr;
    }

    void StartAs(const QString &name, const QString &password)
    {
        ModalScript script;
        script.Then([&](QWidget *login) { LogIn(login, name, password); });
        ASSERT_TRUE(FMain->FormShow());
        EXPECT_TRUE(script.Done());
    }

    // "Add file(s)" of the encryption tool, answered with `files` (none: cancelled).
    void AddFilesToEncrypt(const QStringList &files)
    {
        ModalScript script;
        script.Then([&](QWidget *window) {
            auto *form = qobject_cast<TFileToolForm *>(window);
            ASSERT_NE(form, nullptr);
            FDialogs->AnswerOpenFiles(files);
            form->TeButton1->click();
            form->CancelButton->click();
        });
        FMain->TBXItem10Click();
        EXPECT_TRUE(script.Done());
    }

    static bool SameFolder(const QString &a, const QString &b)
    {
        return QDir(a).canonicalPath() == QDir(b).canonicalPath();
    }

    TManualTickClock FClock{1'000'000};
    std::unique_ptr<TMain> FMain;
    platform::ScopedService<platform::PrintDialogs, platform::ScriptedPrintDialogs> FPrint{
        platform::SetAppPrintDialogs, std::make_unique<platform::ScriptedPrintDialogs>()};
};

TEST_P(UserPlacesTest, TheSecondUsersDialogsStartInHisOwnPlaces)
{
    AddUser(QStringLiteral("ann"), QStringLiteral("pw1"));
    AddUser(QStringLiteral("bob"), QStringLiteral("pw2"));
    const QString annFolder = Data(QStringLiteral("ann")), bobFolder = Data(QStringLiteral("bob"));
    const QString annPapers = Data(QStringLiteral("ann-papers"));
    ASSERT_TRUE(QDir().mkpath(annPapers));
    const QString secret = annPapers + QStringLiteral("/secret.txt");
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Ann saves her vault, takes a file of hers to encrypt and prints her items into a file.
    StartAs(QStringLiteral("ann"), QStringLiteral("pw1"));
    FDialogs->AnswerSaveFile(annFolder + QStringLiteral("/vault.bvf"));
    ModalScript password;
    password.Then([](QWidget *form) {
        Find<QLineEdit>(form, "ValueEdit")->setText(QStringLiteral("filepw"));
        Find<QLineEdit>(form, "Edit1")->setText(QStringLiteral("filepw"));
        Find<QPushButton>(form, "OkButton")->click();
    });
    FMain->TBItem74Click();
    ASSERT_TRUE(password.Done());
    AddFilesToEncrypt({secret});
    FPrint->PdfFile = annFolder + QStringLiteral("/listing.pdf");
    FMain->TBItem45Click(TPrintScope::AllListed);
    ASSERT_EQ(FPrint->PrintCalls, 1);
    ASSERT_TRUE(QFile::exists(FPrint->PdfFile));

    if (GetParam() == THandover::LogOff) {
        ModalScript login;
        login.Then([](QWidget *window) { LogIn(window, QStringLiteral("bob"), QStringLiteral("pw2")); });
        FMain->TBItem175Click();
        ASSERT_TRUE(login.Done());
    } else {
        ASSERT_TRUE(FMain->close());
        NewMain();
        StartAs(QStringLiteral("bob"), QStringLiteral("pw2"));
    }
    ASSERT_EQ(FMain->Session().FUserName, QStringLiteral("bob"));

    // Bob opens a vault, adds files to encrypt and prints.
    const size_t first = FDialogs->Calls().size();
    FDialogs->AnswerOpenFile(QString());
    FMain->TBItem73Click();
    AddFilesToEncrypt({});
    FPrint->Accept = false;
    FMain->TBItem45Click(TPrintScope::AllListed);
    EXPECT_EQ(FPrint->PrintCalls, 2);

    const std::vector<platform::DialogCall> &calls = FDialogs->Calls();
    ASSERT_EQ(calls.size(), first + 2);
    for (size_t i = first; i < calls.size(); ++i)
        EXPECT_TRUE(SameFolder(calls[i].Dir, bobFolder))
            << calls[i].Title.toStdString() << ": " << calls[i].Dir.toStdString();
    EXPECT_TRUE(SameFolder(QFileInfo(FPrint->OfferedFile).path(), bobFolder)) << FPrint->OfferedFile.toStdString();
    // Qt's own memory of the file dialogs is Bob's too, kept in a hidden folder of his: the
    // dialogs, which start in his folder, do not list it among his files.
    const QSettings qtState(QSettings::UserScope, QStringLiteral("QtProject"));
    const QFileInfo stateFolder(QFileInfo(qtState.fileName()).path());
    EXPECT_TRUE(SameFolder(stateFolder.path(), bobFolder)) << qtState.fileName().toStdString();
    EXPECT_TRUE(stateFolder.fileName().startsWith(QLatin1Char('.'))) << qtState.fileName().toStdString();
    EXPECT_FALSE(QDir(bobFolder).entryList(QDir::Files).contains(QFileInfo(qtState.fileName()).fileName()));
    EXPECT_TRUE(FDialogs->Errors().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Handover, UserPlacesTest, ::testing::Values(THandover::LogOff, THandover::Restart));

} // namespace
