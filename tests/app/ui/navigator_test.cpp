/*
 * Drives a TNavigator and its real, shown view against a vault held in memory, sending synthetic
 * key, mouse, drag and help events or calling the navigator's commands. Most tests build a folder
 * tree from an indented outline, act on it, then compare the tree, the model and the focused row
 * through one shared check. The fixture's callbacks record focus changes, modifications and
 * dropped items, while scripted services stand in for message boxes and the colour dialog. Renames
 * finish through queued calls, so those tests must run the event loop before they look at the
 * result. Painting is checked by counting pixels in grabbed images.
 */
#include "app/core/folder_drag_data.h"
#include "app/core/folder_outline.h"
#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/user_settings.h"
#include "app/core/vault.h"
#include "app/ui/navigator.h"
#include "app/ui/navigator_delegate.h"
#include "app/ui/navigator_model.h"
#include "app/ui/navigator_pictures.h"
#include "app/ui/navigator_view.h"
#include "kit/inplace_scroll_bar.h"
#include "kit/kit_form_colors.h"
#include "kit/kit_palette.h"
#include "layout_check.h"
#include "platform/message_service.h"
#include "platform/scripted_dialogs.h"
#include "platform/service_slot.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QToolTip>

#include "widget_events.h"

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace bv;
using bvtest::BuildTree;
using bvtest::MakeItem;
using bvtest::Outline;
using platform::ScriptedDialogs;
using platform::ScriptedMessageService;

namespace {

// The model's rows as text, in the form Outline writes, each row checked against its parent.
void ModelOutline(const QAbstractItemModel &model, const QModelIndex &parent, int depth, std::string &out)
{
    // Walks the model rather than the view, so rows inside collapsed folders are written too. The
    // recursion ends at a folder whose rowCount is 0. A folder at depth 2 gets four leading
    // spaces.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        // Views rely on parent() being the exact inverse of index(). A mismatch is reported with
        // the row's name, and the walk goes on.
        EXPECT_EQ(model.parent(index), parent) << index.data().toString().toStdString();
        out += std::string(2 * depth, ' ') + index.data().toString().toStdString() + "\n";
        ModelOutline(model, index, depth + 1, out);
    }
}

using bvtest::NameOf;

// The editor commits its text through a queued call, and a refused name posts a message from there:
// two rounds of the event loop deliver both.
void DeliverQueued()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// sendEvent hands the events straight to target, so whatever the key does directly has been done
// when this returns; work the handler queues still needs DeliverQueued. The events carry no text,
// which suits keys such as Return, Escape and Delete but would not type a letter into an editor.
void SendKey(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Gives each test a fresh vault, settings, scripted services and a navigator whose view is already
// shown. The three callbacks turn the navigator's notifications into plain records that a test can
// compare.
struct NavigatorTest : ::testing::Test
{
    NavigatorTest()
    {
        navigator.SetSettings(&settings);
        // Folders are recorded by name, not by pointer, so an entry can still be compared after
        // its folder has been deleted or the tree replaced.
        navigator.OnFocusedFolderChanged = [this](TFolderNode *folder) { focusChanges.push_back(NameOf(folder)); };
        navigator.OnModified = [this] { ++modified; };
        navigator.OnItemsDropped = [this](TFolderNode *target, const std::vector<int> &indices) {
            dropped.push_back({NameOf(target), indices});
        };
        // The size decides how many rows fit and where the names end. The painting test needs
        // empty space below its last row at this height; the tool tip and scrolling tests choose
        // smaller sizes themselves.
        View()->resize(260, 320);
        View()->show();
    }

    // Fills the tree from an outline with two spaces per level. The tree is changed inside
    // ReplaceFolders, so that the navigator can bring the model and the view in line with it
    // afterwards.
    void Build(const char *outline)
    {
        navigator.ReplaceFolders([&] { BuildTree(vault.Tree(), outline); });
        QApplication::processEvents();
        // Focus changes caused by the building are dropped, so a test sees just its own. The
        // modified counter is not reset here; tests that expect exact counts rely on building not
        // being reported as a change.
        focusChanges.clear();
    }
    // Looks the folder up by name at each call and keeps nothing, so after a rename the new name
    // has to be used.
    TFolderNode *F(const char *name) { return bvtest::Folder(vault.Tree(), name); }
    TNavigatorView *View() const { return navigator.View(); }
    QModelIndex IndexOf(const char *name) { return navigator.Model()->IndexOf(F(name)); }
    // The tree, the model and the view's focused row agree; returns the tree.
    std::string Checked()
    {
        // Both outlines are compared as text, so a difference in name, order or depth shows up in
        // one failure message. The returned text lets the caller compare the same state with a
        // literal.
        std::string rows;
        ModelOutline(*navigator.Model(), {}, 0, rows);
        EXPECT_EQ(rows, Outline(vault.Tree()));
        // The view's current row and the vault's focused folder are two separate records of the
        // focus, and each command has to move both.
        EXPECT_EQ(navigator.Model()->NodeOf(View()->currentIndex()), vault.FocusedFolder());
        return rows;
    }
    // Null while no editor widget exists, so tests assert on it before use. To learn that editing
    // has ended they ask Editing() instead.
    QLineEdit *Editor() const { return View()->findChild<QLineEdit *>(QStringLiteral("FolderNameEdit")); }

    // Drags data over the row of target at a point of its height (0 top .. 1 bottom) and drops it
    // there; returns whether the drop was accepted.
    bool DragAndDrop(const QMimeData &data, const char *target, double at, bool drop = true)
    {
        // The row's rectangle is in viewport coordinates, which is why the events go to the
        // viewport and not to the view.
        const QRect row = View()->visualRect(IndexOf(target));
        // Scaling by height - 1 keeps the point inside the row. For a row 18 pixels high, 0.0
        // gives offset 0, 0.5 gives 8 and 1.0 gives 17, the last pixel line.
        const QPoint point(row.left() + 30, row.top() + static_cast<int>(at * (row.height() - 1)));
        QWidget *viewport = View()->viewport();
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // Without a drop the result is that of the move event, and a leave event ends the drag.
        // Acceptance and the shown drop place are read before the leave is sent, since they
        // describe the state during the drag.
        if (!drop) {
            QDragLeaveEvent leave;
            const bool accepted = move.isAccepted();
            shownWhileDragging = View()->ShownDropPlace().has_value();
            QApplication::sendEvent(viewport, &leave);
            return accepted;
        }
        shownWhileDragging = View()->ShownDropPlace().has_value();
        // The drop is sent even if the move was refused, which a real drag would not do. The drop
        // handler therefore has to refuse a bad target by itself.
        QDropEvent dropEvent(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropEvent);
        return dropEvent.isAccepted();
    }

    // Members are built in this order and destroyed in reverse. The vault and settings therefore
    // exist before the navigator that is given them, and the scripted services are installed
    // before it is constructed and outlive it.
    TVault vault;
    TUserSettings settings;
    ScriptedMessageService messages;
    platform::ScopedMessageService installed{messages};
    platform::ScopedService<platform::Dialogs, ScriptedDialogs> dialogs{platform::SetAppDialogs,
                                                                        std::make_unique<ScriptedDialogs>()};
    TNavigator navigator{vault};
    std::vector<std::string> focusChanges;
    int modified = 0;
    std::vector<std::pair<std::string, std::vector<int>>> dropped;
    // Whether a drop place was visible at the last move event; overwritten by each DragAndDrop.
    bool shownWhileDragging = false;
};

} // namespace

// Checks how stored values are turned into what the delegate draws, with values at both ends of
// the ranges and just beyond them.
TEST_F(NavigatorTest, RowsShowNameCountMarkerAndIcon)
{
    Build("Home\n"
          "  Bank\n"
          "  Web\n");
    // These are written straight into the folders without telling the model, so the roles must be
    // read from the folder at the time they are asked for.
    F("Home")->Data.FolderIcon = 7;
    F("Home")->Data.FlagMarker = 20;
    F("Bank")->Data.ItemCount = 12;
    F("Bank")->Data.FlagMarker = 21;
    F("Bank")->Data.FolderIcon = 79;
    F("Web")->Data.FlagMarker = 1;
    F("Web")->Data.FolderIcon = 80;

    // Markers are stored from 1 but handed out from 0, with -1 for none: 20 becomes 19, 1 becomes
    // 0, and 21 is out of range and becomes -1. Icon 79 passes unchanged, while 80 falls back to
    // 1.
    struct Case
    {
        const char *folder;
        QString staticText;
        int marker;
        int icon;
    } cases[] = {
        {"Home", QString(), 19, 0}, // never a count, always the home picture
        {"Bank", QStringLiteral("(12)"), -1, 79},
        {"Web", QStringLiteral("(0)"), 0, 1},
    };
    for (const Case &c : cases) {
        const QModelIndex index = IndexOf(c.folder);
        EXPECT_EQ(index.data(TNavigatorModel::StaticTextRole).toString(), c.staticText) << c.folder;
        EXPECT_EQ(index.data(TNavigatorModel::FlagMarkerRole).toInt(), c.marker) << c.folder;
        EXPECT_EQ(index.data(TNavigatorModel::FolderIconRole).toInt(), c.icon) << c.folder;
    }
    const Qt::ItemFlags home = navigator.Model()->flags(IndexOf("Home"));
    const Qt::ItemFlags bank = navigator.Model()->flags(IndexOf("Bank"));
    // The mask is zero just when neither flag is set. For Bank the flags are tested one by one,
    // because a combined mask would also be non-zero with a single flag.
    EXPECT_FALSE(home & (Qt::ItemIsEditable | Qt::ItemIsDragEnabled));
    EXPECT_TRUE((bank & Qt::ItemIsEditable) && (bank & Qt::ItemIsDragEnabled));
}

TEST_F(NavigatorTest, PicturesAreDrawnAndDistinct)
{
    std::vector<QImage> seen;
    // Compares each picture with all those before it, so in the end every pair has been compared.
    // The ASSERT leaves just this lambda: a picture of the wrong size, such as a null one, is
    // reported and not added, and the loop goes on with the next.
    auto expectNew = [&seen](const QPixmap &picture, int n) {
        ASSERT_EQ(picture.size(), QSize(16, 16)) << n;
        const QImage image = picture.toImage();
        for (const QImage &other : seen)
            EXPECT_NE(image, other) << "picture " << n << " repeats another";
        seen.push_back(image);
    };
    for (int icon = 0; icon < TFolderCommands::FolderIconCount; ++icon)
        expectNew(FolderIconPicture(icon), icon);
    // Marker pictures are numbered from 1. Adding 100 tells them apart from folder icons in a
    // failure message, so marker 3 is reported as 103.
    for (int marker = 1; marker <= TFolderCommands::FlagMarkerCount; ++marker)
        expectNew(FlagMarkerPicture(marker), 100 + marker);
    // An icon number past the end gives picture 1, the same fallback the model's icon role uses.
    EXPECT_EQ(FolderIconPicture(80).toImage(), FolderIconPicture(1).toImage());

    // Every picture, four times its size, for looking at them.
    QPixmap sheet(16 * 4 * 20 + 19 * 4, (16 * 4 + 4) * 5);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // Twenty pictures to a row, each 64 pixels wide with a gap of 4. Picture 45 is in column 5 of
    // row 2, so it is drawn at x 340, y 136. The sheet is five rows high and so has room for 100
    // pictures.
    for (size_t i = 0; i < seen.size(); ++i)
        painter.drawImage(QRect(static_cast<int>(i % 20) * 68, static_cast<int>(i / 20) * 68, 64, 64), seen[i]);
    // Painting has to be finished before the label takes the pixmap.
    painter.end();
    QLabel label;
    label.setPixmap(sheet);
    label.resize(sheet.size());
    bvtest::SaveScreenshot(&label, QStringLiteral("navigator-pictures"));
    // Markers have no fallback picture: 0 means no marker, and a number past the last gives a null
    // pixmap as well.
    EXPECT_TRUE(FlagMarkerPicture(0).isNull());
    EXPECT_TRUE(FlagMarkerPicture(21).isNull());
}

TEST_F(NavigatorTest, FocusFollowsTheTreeAndPacksTheFolderLeft)
{
    Build("Home\n"
          "  A\n"
          "  B\n");
    // Folder A is filled before it gets the focus, because focusing unpacks its items into the
    // vault's list.
    bvtest::FillFolder(F("A"), 1, 2);
    navigator.FocusFolder(F("A"));
    ASSERT_EQ(vault.Items().size(), 2u);
    vault.Items().pop_back(); // an edit of the list

    // Moves the focus through the view, as a click or an arrow key would, so the change has to
    // travel from the view to the vault.
    View()->setCurrentIndex(IndexOf("B"));
    EXPECT_EQ(vault.FocusedFolder(), F("B"));
    // The item was removed from the vault's list alone. One item left in A's packed data, and a
    // count of 1, show that leaving A wrote the list back.
    EXPECT_EQ(UnpackItems(F("A")->Items).size(), 1u) << "the folder left was packed";
    EXPECT_EQ(F("A")->Data.ItemCount, 1);
    EXPECT_EQ(focusChanges, (std::vector<std::string>{"A", "B"}));
    Checked();
}

TEST_F(NavigatorTest, GoCommandsWalkIntoCollapsedFoldersAndShowThem)
{
    Build("Home\n"
          "  A\n"
          "    A1\n"
          "      A1x\n"
          "  B\n");
    // In tree order the folders are Home, A, A1, A1x, B. Collapsing a folder focuses it, so A1 is
    // collapsed first and A last, which leaves the focus on A.
    navigator.FocusFolder(F("A"));
    View()->collapse(IndexOf("A1"));
    View()->collapse(IndexOf("A"));
    ASSERT_EQ(vault.FocusedFolder(), F("A"));
    F("A1x")->Data.FlagMarker = 4;
    F("B")->Data.FlagMarker = 4;

    navigator.GoForward();
    EXPECT_EQ(NameOf(vault.FocusedFolder()), "A1");
    EXPECT_TRUE(View()->isExpanded(IndexOf("A"))) << "the new focus is made visible";
    // From A1 the next folder with marker 4 is A1x. The two calls after that go on to B and then,
    // past the end of the tree, round to A1x again.
    navigator.GoNextMarker(4);
    EXPECT_EQ(NameOf(vault.FocusedFolder()), "A1x");
    navigator.GoNextMarker(4);
    navigator.GoNextMarker(4);
    EXPECT_EQ(NameOf(vault.FocusedFolder()), "A1x") << "wrapped to the first marked folder";
    navigator.GoPrevious();
    EXPECT_EQ(NameOf(vault.FocusedFolder()), "A1");
    // Marker 9 is on no folder and no folder holds items, so both searches run all the way round.
    // Neither may move the focus or announce a change.
    const size_t before = focusChanges.size();
    navigator.GoNextMarker(9);
    navigator.GoNextNonEmpty();
    EXPECT_EQ(NameOf(vault.FocusedFolder()), "A1") << "nothing found: the focus stays";
    EXPECT_EQ(focusChanges.size(), before);
    Checked();
}

TEST_F(NavigatorTest, CollapsingAnotherFolderFocusesIt)
{
    Build("Home\n"
          "  A\n"
          "    A1\n"
          "  B\n");
    navigator.FocusFolder(F("B"));
    // The focused folder B is not inside A, so the focus moves because of the collapse itself and
    // not because its row was hidden.
    View()->collapse(IndexOf("A"));
    EXPECT_EQ(vault.FocusedFolder(), F("A"));
    EXPECT_EQ(F("A")->Data.Expanded, 0) << "the flag follows the tree";
    View()->expand(IndexOf("A"));
    EXPECT_EQ(F("A")->Data.Expanded, 1);
    Checked();
}

TEST_F(NavigatorTest, NewFolderOpensTheEditorAndTheEditRenamesAndSorts)
{
    Build("Home\n"
          "  Mail\n"
          "  Zoo\n");
    navigator.FocusFolder(F("Mail"));
    navigator.AddFolder();
    // With three folders already in the tree, the new one is named New Folder 4. It is in the tree
    // before the editor closes, which is why one modification has been counted by now.
    EXPECT_EQ(NameOf(vault.FocusedFolder()), "New Folder 4");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("New Folder 4"));
    EXPECT_EQ(modified, 1);
    Checked();

    Editor()->setText(QStringLiteral("Bank"));
    SendKey(Editor(), Qt::Key_Return);
    DeliverQueued();
    // Bank now stands above Mail, so the rename also re-sorted the folder, with the settings left
    // at their defaults.
    EXPECT_EQ(Checked(), "Home\n  Bank\n  Mail\n  Zoo\n");
    EXPECT_EQ(NameOf(vault.FocusedFolder()), "Bank");
    EXPECT_FALSE(View()->Editing());
    // A lower bound: the rename must be reported at least once more after the one report from
    // AddFolder, but the exact number is left open.
    EXPECT_GE(modified, 2);
    EXPECT_TRUE(messages.Shown().empty());

    navigator.FocusFolder(vault.Tree().Home());
    navigator.RenameFolder();
    EXPECT_FALSE(View()->Editing()) << "the home folder's name is not edited";
}

// A click on the folder that is already selected opens its name for editing; leaving the editor
// with the name unchanged (Enter, or the focus moving on) leaves the vault unchanged, and only a
// new name marks it changed.
TEST_F(NavigatorTest, AClickOpensTheRenameAndAnUnchangedNameChangesNothing)
{
    Build("Home\n"
          "  Bank\n"
          "  Web\n");
    navigator.FocusFolder(F("Web"));
    // The tree gets the keyboard focus beforehand, so that the click meets a row that is already
    // selected in a focused tree.
    View()->activateWindow();
    View()->setFocus();
    QApplication::processEvents();
    const int before = modified;
    // The order matters: the first pass commits the unchanged name, so the second pass also starts
    // from Web. Only the second may raise the count, and by exactly one.
    for (const QString &typed : {QStringLiteral("Web"), QStringLiteral("Webmail")}) {
        SCOPED_TRACE(typed.toStdString());
        const QRect row = View()->visualRect(navigator.Model()->IndexOf(vault.FocusedFolder()));
        // A single wait for the double click interval plus two seconds is the upper limit; with an
        // interval of 400 ms the loop gives up after 2.4 seconds instead of hanging.
        bvtest::ClickAt(View()->viewport(), QPoint(row.left() + 40, row.center().y()));
        // The editor opens once the click can no longer become a double click.
        const QDeadlineTimer wait(QApplication::doubleClickInterval() + 2000);
        while (!Editor() && !wait.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->text(), QStringLiteral("Web"));
        Editor()->setText(typed);
        SendKey(Editor(), Qt::Key_Return);
        DeliverQueued();
        EXPECT_FALSE(View()->Editing());
        EXPECT_EQ(NameOf(vault.FocusedFolder()), typed.toStdString());
        EXPECT_EQ(modified, typed == QStringLiteral("Web") ? before : before + 1);
    }
}

TEST_F(NavigatorTest, DuplicateRenameShowsTheBoxAndReopensTheEditor)
{
    Build("Home\n"
          "  Bank\n"
          "  Web\n");
    navigator.FocusFolder(F("Web"));
    navigator.RenameFolder();
    ASSERT_NE(Editor(), nullptr);
    // BANK differs from the existing Bank in case alone, so this also checks that names are
    // compared without regard to case.
    Editor()->setText(QStringLiteral("BANK"));
    SendKey(Editor(), Qt::Key_Return);
    EXPECT_TRUE(messages.Shown().empty()) << "the box waits for the posted message";
    DeliverQueued();

    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(messages.Shown()[0].Text.startsWith(QStringLiteral("\"BANK\"\n\r\n\rThere is already an item")));
    EXPECT_TRUE(View()->Editing()) << "the editor is open again";
    ASSERT_NE(Editor(), nullptr);
    // The reopened editor starts from the folder's stored name, not from the refused text.
    EXPECT_EQ(Editor()->text(), QStringLiteral("Web"));
    EXPECT_EQ(Checked(), "Home\n  Bank\n  Web\n");

    // Escape must leave without another attempt to commit, so the number of boxes stays at one and
    // the tree is unchanged.
    SendKey(Editor(), Qt::Key_Escape);
    DeliverQueued();
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(Checked(), "Home\n  Bank\n  Web\n");
}

TEST_F(NavigatorTest, DeleteKeyDeletesTheFocusedFolderButNeverTheHomeFolder)
{
    Build("Home\n"
          "  A\n"
          "    A1\n"
          "  B\n");
    navigator.FocusFolder(F("B"));
    // The answer has to be queued before the key is sent, because the question is asked while the
    // key is being handled.
    messages.Answer(platform::mrYes);
    SendKey(View(), Qt::Key_Delete);
    EXPECT_EQ(Checked(), "Home\n  A\n    A1\n");
    // B was the last folder, and the focus goes to the one before it in tree order, A1, even
    // though that is a level deeper.
    EXPECT_EQ(NameOf(vault.FocusedFolder()), "A1");
    EXPECT_EQ(focusChanges.back(), "A1");
    EXPECT_EQ(messages.Shown().size(), 1u);

    navigator.FocusFolder(vault.Tree().Home());
    // The key and the command are both tried, since each is a way to reach the deletion. The count
    // of one message shows that neither got as far as asking.
    SendKey(View(), Qt::Key_Delete);
    navigator.DeleteFolder();
    EXPECT_EQ(Checked(), "Home\n  A\n    A1\n");
    EXPECT_EQ(messages.Shown().size(), 1u) << "no question for the home folder";
}

TEST_F(NavigatorTest, MarkerIconAndColourCommands)
{
    Build("Home\n"
          "  A\n");
    navigator.FocusFolder(F("A"));
    navigator.SetFlagMarker(20);
    navigator.SetFolderIcon(33);
    // Each answer is queued just before the command that uses it; nullopt plays a cancelled
    // dialog.
    dialogs->AnswerColor(RGBColor(0, 128, 0));
    navigator.ChangeTextColor();
    dialogs->AnswerColor(std::nullopt);
    navigator.ChangeTextColor();
    EXPECT_EQ(F("A")->Data.FlagMarker, 20);
    EXPECT_EQ(F("A")->Data.FolderIcon, 33);
    EXPECT_EQ(F("A")->Data.TextColor, RGBColor(0, 128, 0));
    // One each for the marker, the icon and the first colour.
    EXPECT_EQ(modified, 3) << "a cancelled colour dialog changes nothing";
    ASSERT_EQ(dialogs->Calls().size(), 2u);
    // The second dialog opens with the colour set by the first, so the command passes on the
    // folder's current colour.
    EXPECT_EQ(dialogs->Calls()[1].InitialColor, RGBColor(0, 128, 0));

    navigator.FocusFolder(vault.Tree().Home());
    // The home folder's icon is fixed, but its marker can be changed like that of any other
    // folder.
    navigator.SetFolderIcon(5);
    navigator.SetFlagMarker(3);
    EXPECT_EQ(vault.Tree().Home()->Data.FolderIcon, 0);
    EXPECT_EQ(vault.Tree().Home()->Data.FlagMarker, 3);
}

// The point of the row decides the move: the middle puts the folder inside the target, the top
// edge before it and the bottom edge after it.
TEST_F(NavigatorTest, DraggingAFolderMovesIt)
{
    Build("Home\n"
          "  A\n"
          "    A1\n"
          "  B\n"
          "  C\n");
    // Sorting is off because the drops expect places that alphabetical order would not give, such
    // as C before A.
    settings.AutoSortTree = false;
    navigator.FocusFolder(F("C"));
    // mimeData returns an object the caller owns. The same data serves several drops, as it still
    // stands for folder C after C has moved.
    std::unique_ptr<QMimeData> data(navigator.Model()->mimeData({IndexOf("C")}));
    ASSERT_NE(data, nullptr);

    EXPECT_TRUE(DragAndDrop(*data, "A1", 0.5));
    EXPECT_EQ(Checked(), "Home\n  A\n    A1\n      C\n  B\n");
    EXPECT_TRUE(shownWhileDragging);
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(DragAndDrop(*data, "A", 0.0));
    EXPECT_EQ(Checked(), "Home\n  C\n  A\n    A1\n  B\n");
    EXPECT_TRUE(DragAndDrop(*data, "B", 1.0));
    EXPECT_EQ(Checked(), "Home\n  A\n    A1\n  B\n  C\n");
    EXPECT_EQ(vault.FocusedFolder(), F("C")) << "the moved folder keeps the focus";

    // Refused: beside the home folder, on itself; no drop place is shown for them.
    EXPECT_FALSE(DragAndDrop(*data, "Home", 0.0, false));
    EXPECT_FALSE(shownWhileDragging);
    EXPECT_FALSE(DragAndDrop(*data, "C", 0.5));
    // The focus moves to A, so the data made for C is now stale: C is still in the tree, but a
    // folder is dragged only while it has the focus.
    navigator.FocusFolder(F("A"));
    std::unique_ptr<QMimeData> parent(navigator.Model()->mimeData({IndexOf("A")}));
    EXPECT_FALSE(DragAndDrop(*parent, "A1", 0.5)) << "not into its own sub folder";
    EXPECT_FALSE(DragAndDrop(*data, "B", 0.5)) << "only the focused folder is dragged";
    EXPECT_EQ(Checked(), "Home\n  A\n    A1\n  B\n  C\n");
    // Three drops were accepted; the refused ones must not be reported as changes.
    EXPECT_EQ(modified, 3);
}

TEST_F(NavigatorTest, DroppingItemsOnAFolderMovesThem)
{
    Build("Home\n"
          "  Source\n"
          "  Target\n");
    // Source gets five items and is focused afterwards, since the drag data names positions in the
    // vault's current list.
    bvtest::FillFolder(F("Source"), 1, 5);
    bvtest::FillFolder(F("Target"), 20, 1);
    navigator.FocusFolder(F("Source"));
    std::unique_ptr<QMimeData> items(NewItemDragData(vault, {0, 2, 3}));

    // Unlike a folder, items have no use for a place between rows, so the top edge of a valid
    // target is refused too. The home folder and the folder the items are already in are refused
    // even at the middle.
    EXPECT_FALSE(DragAndDrop(*items, "Target", 0.0)) << "between rows: nothing";
    EXPECT_FALSE(DragAndDrop(*items, "Home", 0.5));
    EXPECT_FALSE(DragAndDrop(*items, "Source", 0.5));
    EXPECT_TRUE(dropped.empty());

    EXPECT_TRUE(DragAndDrop(*items, "Target", 0.5));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].first, "Target");
    EXPECT_EQ(dropped[0].second, (std::vector<int>{0, 2, 3}));
    // Three of five items leave Source, which gives 2, and join the one in Target, which gives 4.
    EXPECT_EQ(IndexOf("Source").data(TNavigatorModel::StaticTextRole).toString(), QStringLiteral("(2)"));
    EXPECT_EQ(IndexOf("Target").data(TNavigatorModel::StaticTextRole).toString(), QStringLiteral("(4)"));
    EXPECT_EQ(vault.Items().size(), 2u);
    EXPECT_EQ(modified, 1);

    // The positions of that drag are gone from the list now.
    EXPECT_FALSE(DragAndDrop(*items, "Target", 0.5));
    // Two items remain, at positions 0 and 1, so positions 2 and 3 of the old data no longer exist
    // and the callback must not run again.
    EXPECT_EQ(dropped.size(), 1u);
}

namespace {

// How many pixels of image inside r match.
template <typename Match> int CountPixels(const QImage &image, const QRect &r, Match match)
{
    int count = 0;
    // QRect's bottom() and right() are the last pixels inside it, hence <=. An empty rectangle has
    // right() below left() and counts as 0.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            count += match(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST_F(NavigatorTest, PaintedRowsShowTheFolderColoursMarkersAndCounts)
{
    // The kit colours are set before the view's palette is taken from the kit, and reset at the
    // end so that other tests do not inherit them.
    kit::KitSetBaseColor(kit::KitDefaultBlue);
    View()->setPalette(kit::KitQPalette(View()->palette()));
    Build("Brimvane\n"
          "  Banking\n"
          "    Cards\n"
          "    Loans\n"
          "  Personal\n"
          "    Mail\n"
          "      Old mail\n"
          "  Websites\n"
          "    Shops\n"
          "  Work\n");
    F("Brimvane")->Data.FlagMarker = 3;
    F("Banking")->Data.TextColor = RGBColor(200, 0, 0);
    F("Banking")->Data.FolderIcon = 19;
    F("Banking")->Data.ItemCount = 4;
    F("Cards")->Data.FlagMarker = 1;
    F("Cards")->Data.FolderIcon = 52;
    F("Loans")->Data.FolderIcon = 36;
    F("Mail")->Data.FlagMarker = 16;
    F("Mail")->Data.TextColor = RGBColor(0, 120, 0);
    F("Websites")->Data.FolderIcon = 66;
    F("Websites")->Data.FlagMarker = 6;
    F("Shops")->Data.ItemCount = 27;
    View()->collapse(IndexOf("Mail"));
    // Collapsing Mail has just focused it, so the focus is put on Personal afterwards. Banking and
    // Mail must not be the focused row, or their own text colours would not be drawn.
    navigator.FocusFolder(F("Personal"));
    View()->activateWindow();
    View()->setFocus();
    QApplication::processEvents();
    bvtest::SaveScreenshot(View(), QStringLiteral("navigator"));
    // The viewport is grabbed, not the whole view, so that pixel positions match the rectangles
    // from visualRect.
    const QImage image = View()->viewport()->grab().toImage();

    QStyleOptionViewItem option;
    option.font = View()->font();
    // Asks the delegate for the same layout it paints with, so no positions are repeated here. It
    // overwrites option.rect on each call, so later code sets the rectangle again before using
    // option.
    auto layout = [&](const char *name) {
        option.rect = View()->visualRect(IndexOf(name));
        return View()->Delegate()->LayoutRow(option, IndexOf(name));
    };
    // The limits are loose because smoothed letter edges mix with the background, and a handful of
    // matching pixels is enough. Banking's text (200, 0, 0) passes reddish with 200 > 120, and
    // Mail's (0, 120, 0) passes greenish with 120 > 80.
    auto reddish = [](QColor c) { return c.red() > 120 && c.green() < 90 && c.blue() < 90; };
    auto greenish = [](QColor c) { return c.green() > 80 && c.red() < 90 && c.blue() < 90; };
    auto navy = [](QColor c) { return c.blue() > 90 && c.red() < 90 && c.green() < 90; };
    auto dark = [](QColor c) { return c.lightness() < 90; };
    EXPECT_GT(CountPixels(image, layout("Banking").Name, reddish), 5);
    EXPECT_GT(CountPixels(image, layout("Mail").Name, greenish), 5);
    EXPECT_GT(CountPixels(image, layout("Work").Name, dark), 5) << "colour 0 is the window text";
    EXPECT_GT(CountPixels(image, layout("Banking").StaticText, navy), 5);
    EXPECT_TRUE(layout("Brimvane").StaticText.isEmpty()) << "no count for the home folder";
    EXPECT_TRUE(layout("Work").Marker.isEmpty());
    EXPECT_GT(CountPixels(image, layout("Cards").Marker, reddish), 10) << "flag 1 is red";
    // right() is the icon's last pixel, so a marker starting at + 3 leaves two empty pixels
    // between them.
    EXPECT_EQ(layout("Cards").Marker.left(), layout("Cards").Icon.right() + 3);

    // The focused row: highlight colours while the tree has the focus, the button face otherwise.
    const QRect focused = layout("Personal").Name;
    // Two pixels from the row's right edge, beyond the end of the short name, so it samples the
    // background and not a letter.
    const QPoint behind(View()->visualRect(IndexOf("Personal")).right() - 2, focused.center().y());
    ASSERT_TRUE(View()->hasFocus());
    EXPECT_EQ(image.pixelColor(behind), View()->palette().color(QPalette::Highlight));
    EXPECT_GT(CountPixels(image, focused, [](QColor c) { return c.lightness() > 200; }), 5);

    // A click on the empty part of the tree leaves the focus on the row without selecting it:
    // the name is drawn in its own colour on the base colour, never highlight text on white.
    const QRect lastRow = View()->visualRect(IndexOf("Work"));
    // Makes sure that the click, 15 pixels below the last row, still falls inside the viewport and
    // on no row.
    ASSERT_LT(lastRow.bottom() + 20, View()->viewport()->height());
    bvtest::ClickAt(View()->viewport(), QPoint(lastRow.left() + 10, lastRow.bottom() + 15));
    const QModelIndex current = View()->currentIndex();
    // Both conditions are the point of the case: the row is still current but no longer selected.
    ASSERT_TRUE(current.isValid());
    ASSERT_FALSE(View()->selectionModel()->isSelected(current));
    option.rect = View()->visualRect(current);
    const QRect name = View()->Delegate()->LayoutRow(option, current).Name;
    const QImage emptyClick = View()->viewport()->grab().toImage();
    EXPECT_EQ(emptyClick.pixelColor(option.rect.right() - 2, name.center().y()),
              View()->palette().color(QPalette::Base));
    EXPECT_GT(CountPixels(emptyClick, name, dark), 5);
    // Focusing the folder again selects its row, which the empty click had undone; only then does
    // losing the keyboard focus show the button face.
    navigator.FocusFolder(F("Personal"));
    View()->clearFocus();
    const QImage unfocused = View()->viewport()->grab().toImage();
    EXPECT_EQ(unfocused.pixelColor(behind), View()->palette().color(QPalette::Button));
    EXPECT_GT(CountPixels(unfocused, focused, dark), 5);
    kit::KitResetPalette();
}

// A folder name cut off by the tree's right edge shows whole as the row's tool tip; a name that
// fits shows none.
TEST_F(NavigatorTest, ANameCutOffByTheEdgeShowsWholeAsAToolTip)
{
    Build("Brimvane\n"
          "  Mail\n"
          "  Insurance policies, pensions and other long-term contracts\n");
    // Narrow enough to cut the long name while Mail still fits.
    View()->resize(200, 200);
    QApplication::processEvents();
    // Sends the help event that Qt would send after the mouse has rested on the row. The tip is
    // shared by the whole application, so the fitting name is asked first, while no tip from
    // another row can be up.
    auto toolTipAt = [this](const char *name) {
        const QPoint point = View()->visualRect(IndexOf(name)).center();
        QHelpEvent help(QEvent::ToolTip, point, View()->viewport()->mapToGlobal(point));
        QApplication::sendEvent(View()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(toolTipAt("Mail"), QString());
    EXPECT_EQ(toolTipAt("Insurance policies, pensions and other long-term contracts"),
              QStringLiteral("Insurance policies, pensions and other long-term contracts"));
    QToolTip::hideText();
}

TEST_F(NavigatorTest, LongTreesScrollWithKitBarsAndGoCommandsCentreTheFocus)
{
    kit::KitSetBaseColor(kit::KitDefaultBlue);
    View()->setPalette(kit::KitQPalette(View()->palette()));
    std::string outline = "Brimvane\n";
    // Makes Folder 101 to Folder 130, with a Deep child under 110, 120 and 130: 34 rows with the
    // home folder, far more than 200 pixels can show. Deep 30 is the last of them.
    for (int i = 1; i <= 30; ++i) {
        outline += "  Folder " + std::to_string(100 + i) + "\n";
        if (i % 10 == 0)
            outline += "    Deep " + std::to_string(i) + "\n";
    }
    Build(outline.c_str());
    View()->resize(220, 200);
    F("Deep 30")->Data.FlagMarker = 2;
    // Starts from the top of the tree, so a scroll value above 0 at the end comes from the Go
    // command.
    navigator.FocusFolder(vault.Tree().Home());
    QApplication::processEvents();

    auto *bar = qobject_cast<kit::TnoltInplaceScrollBar *>(View()->verticalScrollBar());
    ASSERT_NE(bar, nullptr) << "the tree scrolls with the kit's range bar";
    EXPECT_TRUE(bar->isVisible());
    navigator.GoNextMarker(2);
    QApplication::processEvents();
    const QRect row = View()->visualRect(IndexOf("Deep 30"));
    // The whole row has to be inside the viewport, not just a part of it.
    EXPECT_TRUE(View()->viewport()->rect().contains(row));
    EXPECT_GT(View()->verticalScrollBar()->value(), 0);
    bvtest::SaveScreenshot(View(), QStringLiteral("navigator-scrolled"));
    kit::KitResetPalette();
}

TEST_F(NavigatorTest, ReplacedFoldersShowTheirStoredExpansionAndKeepTheFocus)
{
    // Calls ReplaceFolders itself instead of Build, because the flags must be set before the
    // callback returns and the view takes the expansion over from the folders.
    navigator.ReplaceFolders([&] {
        BuildTree(vault.Tree(), "Home\n"
                                "  A\n"
                                "    A1\n"
                                "      A1x\n"
                                "  B\n"
                                "    B1\n");
        F("A1")->Data.Expanded = 0;
        F("B")->Data.Expanded = 0;
    });
    EXPECT_TRUE(View()->isExpanded(IndexOf("A")));
    EXPECT_FALSE(View()->isExpanded(IndexOf("A1")));
    EXPECT_FALSE(View()->isExpanded(IndexOf("B")));
    navigator.FocusFolder(F("B1"));
    focusChanges.clear();

    // Folders added aside of the commands (a paste): the focus stays where it was, unannounced.
    navigator.ReplaceFolders([&] {
        TFolderNodeData data{};
        data.Name.assign(QByteArray("Pasted"));
        data.Expanded = 1;
        vault.Tree().AddFolder(F("A"), data, 0);
    });
    // Position 0 puts Pasted before A1 among A's children.
    EXPECT_EQ(Checked(), "Home\n  A\n    Pasted\n    A1\n      A1x\n  B\n    B1\n");
    EXPECT_EQ(vault.FocusedFolder(), F("B1"));
    EXPECT_TRUE(focusChanges.empty());

    // A1 was stored as collapsed, so the loop over the whole tree shows that expanding reaches
    // nested folders and is written back to their flags.
    navigator.ExpandAll();
    for (TFolderNode *folder : vault.Tree().PreOrder())
        EXPECT_EQ(folder->Data.Expanded, 1) << NameOf(folder);
    EXPECT_TRUE(View()->isExpanded(IndexOf("B")));
}
