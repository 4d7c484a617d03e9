/*
 * Drives the real Qt dialogs and their scripted replacement through the same kind of requests. A
 * QtDialogs call blocks until its dialog closes, so each of those tests first sets up a WhenShown,
 * whose timer fires while the dialog is open and fills it in, accepts it or rejects it. The
 * ScriptedDialogs tests show no window: answers are queued beforehand, requests take them in
 * order, and the calls and errors recorded are compared afterwards. The dialog state folder and
 * the installed dialog service are shared beyond a single object, so the tests that set them also
 * replace or scope them.
 */
#include "platform/dialogs.h"
#include "platform/scripted_dialogs.h"
#include "platform/service_slot.h"

#include "support/temp_dir.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace bv;
using namespace bv::platform;

namespace {

// Acts on the first modal dialog of the given class that the code under test shows. A dialog that is still open
// after the act (a file dialog whose folder is still being read may turn an accept down) is acted on again at the
// next tick, until it closes.
template <class Dialog> class WhenShown
{
public:
    // Must be constructed before the call that opens the dialog, because that call does not return
    // until the dialog closes. The timer ticks every 10 ms inside the dialog's own event loop. The
    // callback captures this and is owned by the connection to FTimer, so it ends with the object;
    // act may hold references to locals declared before it.
    explicit WhenShown(std::function<void(Dialog *)> act)
    {
        FTimer.setInterval(10);
        QObject::connect(&FTimer, &QTimer::timeout, [this, act] {
            // The cast gives null both when no modal widget is active and when it is of another
            // class, so such a tick does nothing and the timer keeps running.
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
                FSeen = true;
                act(dialog);
                // Stopping here keeps this object from acting on a later dialog: in the tests
                // below the accepting WhenShown is still in scope when the cancelling one is set
                // up for the same class.
                if (!dialog->isVisible())
                    FTimer.stop();
            }
        });
        FTimer.start();
    }
    bool Seen() const { return FSeen; }

private:
    QTimer FTimer;
    bool FSeen = false;
};

} // namespace

TEST(QtDialogs, PickColorStartsFromTheResolvedColourAndGivesBackRgb)
{
    QtDialogs dialogs;
    QColor shown;
    WhenShown<QColorDialog> choose([&](QColorDialog *d) {
        // Read before the new colour is set, which would overwrite it; this is what shows that
        // clBtnFace was resolved to a real colour.
        shown = d->currentColor();
        d->setCurrentColor(QColor(10, 20, 30));
        d->accept();
    });
    EXPECT_EQ(dialogs.PickColor(nullptr, clBtnFace), RGBColor(10, 20, 30));
    EXPECT_TRUE(choose.Seen());
    EXPECT_EQ(shown, QColor(212, 208, 200));

    WhenShown<QColorDialog> cancel([](QColorDialog *d) { d->reject(); });
    EXPECT_EQ(dialogs.PickColor(nullptr, clRed), std::nullopt);
}

TEST(QtDialogs, PickFontGivesTheChosenFontOrNothing)
{
    QtDialogs dialogs;
    const QFont chosen("DejaVu Sans", 14);
    WhenShown<QFontDialog> choose([&](QFontDialog *d) {
        d->setCurrentFont(chosen);
        d->accept();
    });
    const auto font = dialogs.PickFont(nullptr, QFont("DejaVu Serif", 9));
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->family(), chosen.family());
    EXPECT_EQ(font->pointSize(), 14);

    WhenShown<QFontDialog> cancel([](QFontDialog *d) { d->reject(); });
    // Cancelling gives nothing, not the font passed in as the starting choice.
    EXPECT_EQ(dialogs.PickFont(nullptr, chosen), std::nullopt);
}

TEST(QtDialogs, SaveDialogShowsTheRequestAndAddsTheDefaultSuffix)
{
    bvtest::TempDir tmp;
    QtDialogs dialogs;
    QString title;
    QStringList filters;
    QString dir;
    // The title, filters and folder are copied while the dialog is open, for comparison after the
    // call has returned. The name is chosen without a suffix, so the "vault.bvf" expected below
    // can only come from the default suffix.
    WhenShown<QFileDialog> save([&](QFileDialog *d) {
        title = d->windowTitle();
        filters = d->nameFilters();
        dir = d->directory().absolutePath();
        d->selectFile(tmp.file("vault"));
        static_cast<QDialog *>(d)->accept(); // QFileDialog::accept is protected; it checks the name
    });
    EXPECT_EQ(dialogs.GetSaveFileName(nullptr, "Save As", tmp.path(), "Brimvane files (*.bvf)", "bvf").toStdString(),
              tmp.file("vault.bvf").toStdString());
    EXPECT_EQ(title.toStdString(), "Save As");
    EXPECT_EQ(filters, QStringList({"Brimvane files (*.bvf)"}));
    EXPECT_EQ(dir.toStdString(), QDir(tmp.path()).absolutePath().toStdString());

    WhenShown<QFileDialog> cancel([](QFileDialog *d) { d->reject(); });
    EXPECT_TRUE(dialogs.GetSaveFileName(nullptr, "Save As", tmp.path(), "Brimvane files (*.bvf)", "bvf").isEmpty());
}

// Two program users, one after the other: the second user's dialog starts where it is told and
// offers none of the first user's folders among its recent places, while the first user finds his
// own again. Without its own state folder each, Qt would hand the first user's history on.
TEST(QtDialogs, EachStateFolderKeepsItsOwnRecentPlaces)
{
    bvtest::TempDir tmp;
    const QString annFiles = tmp.file("ann-files"), bobFiles = tmp.file("bob-files");
    ASSERT_TRUE(QDir().mkpath(annFiles) && QDir().mkpath(bobFiles));
    QtDialogs dialogs;
    struct Seen
    {
        QString Dir;
        QStringList History;
    };
    // Opens one dialog as the user of stateFolder, which has to be set before the dialog is
    // created. The folder and history are copied before act runs, so they show what the dialog
    // started with and not what act changed.
    auto open = [&](const QString &stateFolder, const QString &dir, void (*act)(QFileDialog *)) {
        SetDialogStateFolder(stateFolder);
        Seen seen;
        WhenShown<QFileDialog> look([&](QFileDialog *d) {
            seen.Dir = d->directory().absolutePath();
            seen.History = d->history();
            act(d);
        });
        dialogs.GetOpenFileNames(nullptr, "Add file(s)", dir, "All files (*)");
        EXPECT_TRUE(look.Seen());
        return seen;
    };
    // Ann visits a folder of hers, then cancels.
    open(tmp.file("ann-state"), annFiles, [](QFileDialog *d) {
        d->setDirectory(d->directory().absolutePath() + "/..");
        d->reject();
    });

    // Bob must see neither Ann's folder nor the parent she moved up to. That parent also holds his
    // own folder, so it is refused only as an exact match, while anything beginning with Ann's
    // path is refused.
    const Seen bob = open(tmp.file("bob-state"), bobFiles, [](QFileDialog *d) { d->reject(); });
    EXPECT_EQ(bob.Dir, QDir(bobFiles).absolutePath());
    for (const QString &place : bob.History)
        EXPECT_FALSE(place.startsWith(annFiles) || QDir(place) == QDir(tmp.path())) << place.toStdString();

    const Seen ann = open(tmp.file("ann-state"), annFiles, [](QFileDialog *d) { d->reject(); });
    EXPECT_TRUE(ann.History.contains(QDir(annFiles).absolutePath())) << ann.History.join(' ').toStdString();
    // The setting outlasts the dialogs above, so it is moved off both users' folders before the
    // test ends.
    SetDialogStateFolder(tmp.file("no-user"));
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsTheRequests)
{
    // Puts the script in place as the application's dialogs for the length of this test;
    // AppDialogs() below then reaches the same object that script points to.
    ScopedService script(SetAppDialogs, std::make_unique<ScriptedDialogs>());
    QWidget parent;
    script->AnswerOpenFile("/home/alice/vault.bvf");
    script->AnswerColor(clRed);
    script->AnswerSaveFile(""); // the user cancels
    script->AnswerOpenFiles({"/a", "/b"});
    script->AnswerFont(std::nullopt);

    Dialogs &dialogs = AppDialogs();
    EXPECT_EQ(dialogs.GetOpenFileName(&parent, "Open a file", "/home/alice", "Brimvane files (*.bvf)"),
              "/home/alice/vault.bvf");
    EXPECT_EQ(dialogs.PickColor(&parent, clWindow), clRed);
    EXPECT_EQ(dialogs.GetSaveFileName(nullptr, "Save", "/home", "*.bvf", "bvf"), "");
    EXPECT_EQ(dialogs.GetOpenFileNames(nullptr, "Add", "/", "All files (*)"), QStringList({"/a", "/b"}));
    EXPECT_EQ(dialogs.PickFont(nullptr, QFont()), std::nullopt);
    EXPECT_TRUE(script->Errors().isEmpty());
    EXPECT_EQ(script->PendingAnswers(), 0);

    const auto &calls = script->Calls();
    // Fatal on a mismatch, because the checks below index into the list.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].Kind, DialogKind::OpenFile);
    EXPECT_EQ(calls[0].Parent, &parent);
    EXPECT_EQ(calls[0].Title, "Open a file");
    EXPECT_EQ(calls[0].Dir, "/home/alice");
    EXPECT_EQ(calls[0].Filter, "Brimvane files (*.bvf)");
    EXPECT_EQ(calls[1].InitialColor, clWindow);
    EXPECT_EQ(calls[2].DefaultSuffix, "bvf");
}

TEST(ScriptedDialogs, AnUnexpectedDialogIsCancelledAndNoted)
{
    ScriptedDialogs script;
    script.AnswerColor(clRed);
    EXPECT_EQ(script.GetOpenFileName(nullptr, "Open a file", "", ""), "");
    EXPECT_EQ(script.PendingAnswers(), 1) << "a mismatched call leaves the answer for the right dialog";
    EXPECT_EQ(script.PickColor(nullptr, clWindow), clRed);
    // The queue is empty by now, so this request is cancelled as well. That makes two errors, but
    // three calls, since unexpected requests are recorded too.
    EXPECT_EQ(script.GetExistingDirectory(nullptr, "Select Folder", ""), "");
    ASSERT_EQ(script.Errors().size(), 2);
    EXPECT_TRUE(script.Errors()[0].contains("Open a file"));
    EXPECT_TRUE(script.Errors()[1].contains("Select Folder"));
    EXPECT_EQ(script.Calls().size(), 3u);
}
