#include "app/ui/sel_disk_folder_form.h"

#include "dialog_test_env.h"
#include "keyboard_walk.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

using bv::TSelDiskFolderForm;

namespace {

void PressKey(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

class SelDiskFolderTest : public bvtest::DialogTest
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir(FDir.path()).mkpath("docs/keys")); }
    QString Docs() const { return FDir.file("docs"); }
    bvtest::TempDir FDir;
};

} // namespace

TEST_F(SelDiskFolderTest, SelectFolderShowsTheMessageAndAnswersTheFolder)
{
    QString path = Docs();
    bool answer = false;
    bvtest::WithModal([&] { answer = bv::SelectFolder("Choose a folder to store the encrypted files in", "", path); },
                      [&](QWidget *modal) {
                          auto *picker = qobject_cast<TSelDiskFolderForm *>(modal);
                          ASSERT_NE(picker, nullptr);
                          EXPECT_EQ(picker->MessageLabel->text(), "Choose a folder to store the encrypted files in");
                          EXPECT_EQ(picker->windowTitle(), QString());
                          EXPECT_EQ(picker->Path(), Docs());
                          EXPECT_EQ(picker->FocusedFolder(), Docs());
                          // The combo box leads the tree: a typed path is selected there.
                          picker->VirtualExplorerCombobox1->setEditText(Docs() + "/keys");
                          Q_EMIT picker->VirtualExplorerCombobox1->lineEdit()->returnPressed();
                          EXPECT_EQ(picker->FocusedFolder(), Docs() + "/keys");
                          picker->Button1->click();
                      });
    EXPECT_TRUE(answer);
    EXPECT_EQ(path, Docs() + "/keys");

    bvtest::WithModal([&] { answer = bv::SelectFolder("m", "c", path); },
                      [&](QWidget *modal) { qobject_cast<TSelDiskFolderForm *>(modal)->Button2->click(); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(path, Docs() + "/keys");
}

TEST_F(SelDiskFolderTest, TheTreeLeadsTheComboBox)
{
    TSelDiskFolderForm picker;
    picker.SetPath(Docs());
    auto *model = qobject_cast<QFileSystemModel *>(picker.VirtualExplorerTreeview1->model());
    ASSERT_NE(model, nullptr);
    picker.VirtualExplorerTreeview1->setCurrentIndex(model->index(Docs() + "/keys"));
    EXPECT_EQ(picker.Path(), Docs() + "/keys");
    // The combo box lists the folder and those above it.
    EXPECT_EQ(picker.VirtualExplorerCombobox1->itemText(0), Docs() + "/keys");
    EXPECT_EQ(picker.VirtualExplorerCombobox1->itemText(1), Docs());
}

TEST_F(SelDiskFolderTest, FoldersAreListedByName)
{
    for (const char *name : {"zeta", "Beta", "alpha"})
        ASSERT_TRUE(QDir(Docs()).mkpath(name));
    TSelDiskFolderForm picker;
    picker.SetPath(Docs());
    auto *model = qobject_cast<QFileSystemModel *>(picker.VirtualExplorerTreeview1->model());
    const QModelIndex docs = model->index(Docs());
    picker.VirtualExplorerTreeview1->expand(docs);
    auto names = [&] {
        QStringList shown;
        for (int row = 0; row < model->rowCount(docs); ++row)
            shown << model->index(row, 0, docs).data().toString();
        return shown;
    };
    const QStringList sorted{"alpha", "Beta", "keys", "zeta"};
    EXPECT_TRUE(bvtest::WaitUntil([&] { return names() == sorted; }, 5000)) << names().join(' ').toStdString();
}

TEST_F(SelDiskFolderTest, TheChosenFolderStaysInViewWhileTheTreeFillsAndSorts)
{
    TSelDiskFolderForm picker;
    picker.resize(370, 200);
    picker.show();
    QTreeView *tree = picker.VirtualExplorerTreeview1;
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    ASSERT_NE(model, nullptr);
    QStringList loaded;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, [&](const QString &path) { loaded << path; });
    picker.SetPath(Docs() + "/keys");
    auto inView = [&] {
        const QRect shown = tree->visualRect(tree->currentIndex());
        return shown.isValid() && tree->viewport()->rect().contains(shown);
    };
    // The model reads the folder holding the chosen one on a thread of its own (slowly on a busy machine)
    // and then inserts and sorts its rows; once that is done the chosen folder must be in view, and stay.
    ASSERT_TRUE(bvtest::WaitUntil([&] { return loaded.contains(Docs()); }, 10000)) << loaded.join(' ').toStdString();
    EXPECT_TRUE(bvtest::WaitUntil(inView, 5000));
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(inView());
}

TEST_F(SelDiskFolderTest, NewFolderIsMadeInsideTheFocusedOneAndNamedInPlace)
{
    bvtest::DefaultBlue blue;
    TSelDiskFolderForm picker;
    picker.MessageLabel->setText("Choose a folder to store the encrypted files in");
    picker.show();
    picker.SetPath(Docs());
    ASSERT_TRUE(picker.Button3Click());
    EXPECT_TRUE(QDir(Docs()).exists("New Folder"));
    EXPECT_EQ(picker.FocusedFolder(), Docs() + "/New Folder");
    auto *editor = picker.VirtualExplorerTreeview1->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    bvtest::SaveScreenshot(&picker, QStringLiteral("select_folder"));
    editor->setText("Bank papers");
    PressKey(editor, Qt::Key_Return);
    ASSERT_TRUE(bvtest::WaitUntil([&] { return QDir(Docs()).exists("Bank papers"); }));
    EXPECT_FALSE(QDir(Docs()).exists("New Folder"));
    EXPECT_TRUE(bvtest::WaitUntil([&] { return picker.Path() == Docs() + "/Bank papers"; }))
        << picker.Path().toStdString();

    // A second new folder beside a "New Folder" takes the next free name.
    picker.SetPath(Docs());
    ASSERT_TRUE(QDir(Docs()).mkdir("New Folder"));
    ASSERT_TRUE(picker.Button3Click());
    EXPECT_TRUE(QDir(Docs()).exists("New Folder (2)"));
}

// The model may drop the row of a folder just named in place (a listing of its parent read before the
// rename arrives after it) and bring it back with the next listing: the focus goes back to that
// folder. Here the folder leaves the disk and comes back, which makes the model do the same.
TEST_F(SelDiskFolderTest, AFolderNamedInPlaceGetsTheFocusBackWhenItsRowReturns)
{
    TSelDiskFolderForm picker;
    picker.show();
    picker.SetPath(Docs());
    ASSERT_TRUE(picker.Button3Click());
    auto *editor = picker.VirtualExplorerTreeview1->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Bank papers");
    PressKey(editor, Qt::Key_Return);
    const QString named = Docs() + "/Bank papers";
    ASSERT_TRUE(bvtest::WaitUntil([&] { return picker.FocusedFolder() == named && picker.Path() == named; }));

    auto *model = qobject_cast<QFileSystemModel *>(picker.VirtualExplorerTreeview1->model());
    ASSERT_NE(model, nullptr);
    auto listed = [&] {
        const QModelIndex docs = model->index(Docs());
        for (int row = 0; row < model->rowCount(docs); ++row)
            if (model->index(row, 0, docs).data().toString() == "Bank papers")
                return true;
        return false;
    };
    ASSERT_TRUE(QDir(Docs()).rmdir("Bank papers"));
    ASSERT_TRUE(bvtest::WaitUntil([&] { return !listed(); }));
    EXPECT_NE(picker.FocusedFolder(), named);
    ASSERT_TRUE(QDir(Docs()).mkdir("Bank papers"));
    EXPECT_TRUE(bvtest::WaitUntil([&] { return picker.FocusedFolder() == named && picker.Path() == named; }))
        << picker.FocusedFolder().toStdString() << " / " << picker.Path().toStdString();
}

TEST_F(SelDiskFolderTest, EnterAndEscapeInTheTree)
{
    for (const auto &[key, result] : {std::pair{int(Qt::Key_Return), int(QDialog::Accepted)},
                                      std::pair{int(Qt::Key_Escape), int(QDialog::Rejected)}}) {
        TSelDiskFolderForm picker;
        picker.open();
        picker.SetPath(Docs());
        picker.setResult(-1);
        PressKey(picker.VirtualExplorerTreeview1, key);
        EXPECT_EQ(picker.result(), result);
        EXPECT_FALSE(picker.isVisible());
    }
}

// Naming a new folder by keys: Tab to "New Folder", Enter, type the name, Enter. That Enter ends the
// naming only; the picker stays, and OK (the next Enter, or a click on OK while the name is still
// being typed) answers the folder under the name it has on disk.
TEST_F(SelDiskFolderTest, TheEnterThatEndsNamingANewFolderEndsOnlyTheNaming)
{
    for (const bool clickOk : {false, true}) {
        SCOPED_TRACE(clickOk ? "OK clicked while naming" : "Enter, then Enter");
        const QString name = clickOk ? QStringLiteral("clicked") : QStringLiteral("outbox");
        QString path = Docs();
        bool answer = false;
        bvtest::WithModal([&] { answer = bv::SelectFolder("Choose a folder", "", path); },
                          [&](QWidget *modal) {
                              auto *picker = qobject_cast<TSelDiskFolderForm *>(modal);
                              ASSERT_NE(picker, nullptr);
                              ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
                              ASSERT_TRUE(bvtest::TabTo([&](QWidget *w) { return w == picker->Button3; }));
                              bvtest::Key(Qt::Key_Return);
                              ASSERT_TRUE(QDir(Docs()).exists("New Folder"));
                              auto *editor = qobject_cast<QLineEdit *>(bvtest::Focused());
                              ASSERT_NE(editor, nullptr);
                              bvtest::Type(name);
                              if (clickOk) {
                                  QTest::mouseClick(picker->Button1, Qt::LeftButton);
                                  return;
                              }
                              bvtest::Key(Qt::Key_Return);
                              ASSERT_TRUE(bvtest::WaitUntil([&] { return QDir(Docs()).exists(name); }));
                              EXPECT_TRUE(picker->isVisible());
                              EXPECT_EQ(bvtest::Focused(), picker->VirtualExplorerTreeview1);
                              bvtest::Key(Qt::Key_Return);
                          });
        EXPECT_TRUE(answer);
        EXPECT_EQ(path, Docs() + '/' + name);
        EXPECT_TRUE(QFileInfo(path).isDir());
        EXPECT_FALSE(QDir(Docs()).exists("New Folder"));
        EXPECT_TRUE(FMessages.Shown().empty());
    }
}

// "New Folder" makes the folder in the path typed into the path box (without Enter), as OK would
// answer it; a typed path that is no folder is refused with a message and nothing is made.
TEST_F(SelDiskFolderTest, NewFolderGoesWhereThePathBoxPoints)
{
    TSelDiskFolderForm picker;
    picker.show();
    picker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    picker.SetPath(Docs());
    for (const auto &[typed, made] :
         {std::pair{QStringLiteral("keys"), true}, std::pair{QStringLiteral("none"), false}}) {
        SCOPED_TRACE(typed.toStdString());
        picker.VirtualExplorerCombobox1->setFocus();
        picker.VirtualExplorerCombobox1->lineEdit()->selectAll();
        bvtest::Type(Docs() + '/' + typed);
        ASSERT_TRUE(bvtest::TabTo([&](QWidget *w) { return w == picker.Button3; }));
        bvtest::Key(Qt::Key_Return);
        EXPECT_EQ(QDir(Docs() + '/' + typed).exists("New Folder"), made);
        EXPECT_FALSE(QDir(Docs()).exists("New Folder"));
        if (made) {
            EXPECT_EQ(picker.FocusedFolder(), Docs() + "/keys/New Folder");
            EXPECT_TRUE(FMessages.Shown().empty());
            bvtest::Key(Qt::Key_Escape); // leaves the name as it is
        } else {
            ASSERT_EQ(FMessages.Shown().size(), 1u);
            EXPECT_EQ(FMessages.Shown()[0].Kind, bv::platform::mkError);
            EXPECT_TRUE(FMessages.Shown()[0].Text.contains(Docs() + "/none"))
                << FMessages.Shown()[0].Text.toStdString();
        }
    }
}
