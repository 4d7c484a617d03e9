#include "app/core/settings_keys.h"
#include "app/ui/toolbar_button_list.h"
#include "app/ui/toolbar_customizer.h"
#include "app/ui/toolbar_edit_form.h"
#include "kit/kit_form_colors.h"
#include "kit/kit_palette.h"
#include "layout_check.h"
#include "main_window_stand_in.h"
#include "platform/message_service.h"
#include "platform/registry.h"
#include "support/injected_file_calls.h"
#include "support/temp_dir.h"
#include "widget_events.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;
using platform::Registry;

namespace {

const QString kKey = UserSettingsSubKey(QStringLiteral("alice"), QStringLiteral("MainToolbarOrder"));
const QString kButtons = kKey + QStringLiteral("\\Buttons");

// Fourteen entries: ten buttons and four separators, at positions 1, 5, 7 and 12. The counts and
// positions expected in the tests below are worked out from this list.
const QStringList kDesign = {"New User",  "Separator", "New File",  "Open File", "Save File", "Separator", "Log Off",
                             "Separator", "Settings",  "Generator", "Encrypt",   "Decrypt",   "Separator", "Theme"};

// The main toolbar as it shows: the shown buttons and separators in order.
QStringList Shown(const TToolbarCustomizer &customizer)
{
    return CaptureToolbarLayout(customizer.Items());
}

QStringList Entries(const QListWidget *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

QStringList StoredButtons(const Registry &registry)
{
    QStringList stored;
    // A value that is not a string comes out as an empty entry instead of being skipped, so a
    // comparison with the expected list fails visibly.
    for (const QString &name : registry.ValueNames(kButtons))
        stored << registry.ReadString(kButtons, name).value_or(QString());
    return stored;
}

// The store starts empty, so each test begins as the first login of a new user. The customizer is
// declared last and is therefore destroyed first, while the registry and the toolbar it was given
// still exist.
struct EditorTest : ::testing::Test
{
    EditorTest() { Customizer.InitToolbarCustomizer(Window.MainToolbar, *Store, kKey); }

    TToolbarButtonList *List(TToolbarEditForm &form, const char *name)
    {
        return form.findChild<TToolbarButtonList *>(QLatin1String(name));
    }
    QAbstractButton *Button(TToolbarEditForm &form, const char *name)
    {
        auto *button = form.findChild<QAbstractButton *>(QLatin1String(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    // Shows the form as the active window, so that clicks move the focus as they do for a user.
    static void Show(QWidget &form)
    {
        form.show();
        form.activateWindow();
        QApplication::processEvents();
    }
    // Selects by a real click, which also moves the focus and so makes this the list the form's
    // buttons work on. If a caption occurs more than once, as "Separator" does, the first one is
    // taken. A failed ASSERT leaves only this helper; the calling test goes on.
    void Select(TToolbarButtonList *list, const char *caption)
    {
        const auto found = list->findItems(QLatin1String(caption), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << caption;
        // The click goes to a position in the viewport, so the entry has to be scrolled into view
        // before its rectangle is taken.
        list->scrollToItem(found.first());
        bvtest::ClickAt(list->viewport(), list->visualItemRect(found.first()).center());
        ASSERT_EQ(list->SelectedEntry(), found.first());
    }

    std::unique_ptr<Registry> Store = Registry::InMemory();
    bvtest::MainWindowStandIn Window;
    TToolbarCustomizer Customizer;
};

} // namespace

TEST_F(EditorTest, ANewUserKeepsAndStoresTheDesignedToolbar)
{
    EXPECT_EQ(Shown(Customizer), kDesign);
    // Nothing was stored before, so it is the customizer's first run that wrote the designed
    // layout.
    EXPECT_EQ(StoredButtons(*Store), kDesign);
    EXPECT_EQ(Store->ValueNames(kButtons).first(), QStringLiteral("Button00"));
    // The two zeros are the defaults seen in the next two checks: captions under the icons, and
    // icons of 24 by 24.
    EXPECT_EQ(Customizer.ReadToolbarOptions(), (TToolbarOptions{0, 0}));
    EXPECT_EQ(Window.MainToolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(Window.MainToolbar->iconSize(), QSize(24, 24));
}

TEST_F(EditorTest, ListsStartFromTheToolbarAndButtonsMoveBetweenThem)
{
    TToolbarEditForm form(Customizer);
    Show(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Customize Toolbar"));
    auto *available = List(form, "lstAvailable");
    auto *selected = List(form, "lstSelected");
    EXPECT_EQ(Entries(selected), kDesign);
    EXPECT_EQ(Entries(available), QStringList{"Separator"});
    EXPECT_FALSE(Button(form, "btnRestore")->isEnabled());
    EXPECT_FALSE(Button(form, "btnApply")->isEnabled());
    EXPECT_TRUE(Button(form, "RadioButton1")->isChecked());
    EXPECT_TRUE(Button(form, "TeRadioButton1")->isChecked());

    // "< Remove" works in the current list, "Add >" in the available one.
    Select(selected, "Log Off");
    form.btnRemoveClick();
    // The removed button goes to the available list and is selected there. That list is now the
    // current one, which is why Add is enabled and Remove is not.
    EXPECT_EQ(Entries(available), (QStringList{"Separator", "Log Off"}));
    EXPECT_EQ(available->SelectedEntry()->text(), QStringLiteral("Log Off"));
    EXPECT_TRUE(Button(form, "btnInsert")->isEnabled());
    EXPECT_FALSE(Button(form, "btnRemove")->isEnabled());
    EXPECT_TRUE(Button(form, "btnApply")->isEnabled());

    // A separator is copied into the current list and dropped when it comes back.
    Select(available, "Separator");
    Button(form, "btnInsert")->click();
    EXPECT_FALSE(Button(form, "btnInsert")->isEnabled()); // the focus went to the current list
    // The available list has to be clicked again: adding moved the focus to the other list and
    // thereby disabled Add.
    Select(available, "Separator");
    Button(form, "btnInsert")->click();
    EXPECT_EQ(Entries(available), (QStringList{"Separator", "Log Off"}));
    // Without Log Off 13 entries were left, with Theme at index 12; the two copied separators
    // follow it at 13 and 14.
    EXPECT_EQ(Entries(selected).mid(12), (QStringList{"Theme", "Separator", "Separator"}));
    EXPECT_TRUE(Button(form, "btnRemove")->isEnabled());
    form.btnRemoveClick();
    // Coming back, the separator does not add a second one here; the available list keeps a single
    // separator that can be copied any number of times.
    EXPECT_EQ(Entries(available), (QStringList{"Separator", "Log Off"}));
    EXPECT_EQ(available->SelectedEntry()->text(), QStringLiteral("Separator"));
    // Fifteen entries less the one separator just removed.
    EXPECT_EQ(selected->count(), 14);

    // A double click adds; a drop puts the entry before the one under the pointer.
    const auto logOff = available->findItems(QStringLiteral("Log Off"), Qt::MatchExactly).first();
    bvtest::DoubleClickAt(available->viewport(), available->visualItemRect(logOff).center());
    EXPECT_EQ(Entries(selected).last(), QStringLiteral("Log Off"));
    selected->SelectEntry(selected->item(selected->count() - 1));
    // Source and target are the same list, so the drop is a move: Log Off goes from the end to
    // index 0 and the count stays at 15.
    form.lstSelectedDragDrop(selected, selected, 0);
    EXPECT_EQ(Entries(selected).first(), QStringLiteral("Log Off"));
    EXPECT_EQ(selected->count(), 15);

    // Up and Down move within the list and stop at its ends.
    form.TeButton2Click();
    EXPECT_EQ(Entries(selected).mid(0, 2), (QStringList{"New User", "Log Off"}));
    form.TeButton1Click();
    form.TeButton1Click();
    EXPECT_EQ(Entries(selected).first(), QStringLiteral("Log Off"));
    EXPECT_EQ(selected->SelectedEntry()->text(), QStringLiteral("Log Off"));

    // Nothing reaches the toolbar before Apply.
    EXPECT_EQ(Shown(Customizer), kDesign);
}

TEST_F(EditorTest, ApplyThenCancelPutsTheToolbarBackAndStoresNothing)
{
    // The action pointers are kept, not their captions, so the later comparison demands the very
    // same objects in the same order.
    const QList<QAction *> before = Window.MainToolbar->actions();
    {
        TToolbarEditForm form(Customizer);
        Show(form);
        auto *selected = List(form, "lstSelected");
        Select(selected, "Settings");
        form.btnRemoveClick();
        Select(selected, "New User");
        form.btnRemoveClick();
        Button(form, "RadioButton2")->click();
        Button(form, "TeRadioButton2")->click();
        EXPECT_EQ(List(form, "lstAvailable")->iconSize(), QSize(16, 16));
        form.btnApplyClick();
        // With New User gone, the separator that followed it is the first entry shown.
        EXPECT_EQ(Shown(Customizer).first(), QStringLiteral("Separator"));
        EXPECT_FALSE(Shown(Customizer).contains(QStringLiteral("Settings")));
        EXPECT_EQ(Window.MainToolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(Window.MainToolbar->iconSize(), QSize(16, 16));
        form.btnCancelClick();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Window.MainToolbar->actions(), before);
    for (QAction *action : before)
        EXPECT_TRUE(action->isVisible()) << action->text().toStdString();
    EXPECT_EQ(Window.MainToolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(Window.MainToolbar->iconSize(), QSize(24, 24));
    // The applied layout never replaced the stored one, so a login after Cancel would still get
    // the design.
    EXPECT_EQ(StoredButtons(*Store), kDesign);
    EXPECT_EQ(Customizer.ReadToolbarOptions(), (TToolbarOptions{0, 0}));

    // Escape after Apply undoes it too.
    TToolbarEditForm again(Customizer);
    Show(again);
    Select(List(again, "lstSelected"), "Theme");
    again.btnRemoveClick();
    again.btnApplyClick();
    EXPECT_FALSE(Shown(Customizer).contains(QStringLiteral("Theme")));
    // QDialog answers Escape by calling reject(), so this takes the same way as the key.
    again.reject();
    EXPECT_EQ(Shown(Customizer), kDesign);
}

TEST_F(EditorTest, ResetGivesTheLayoutTheDialogStartedWith)
{
    TToolbarEditForm form(Customizer);
    Show(form);
    auto *selected = List(form, "lstSelected");
    Select(selected, "Encrypt");
    form.btnRemoveClick();
    // This button belongs with the caption choices, despite its prefix: it puts the text beside
    // the icon, and after Reset it is RadioButton1 that is checked again.
    Button(form, "TeRadioButton3")->click();
    // The change has to be on the toolbar first, so that Reset is seen to undo an applied layout
    // and not just an edit in the lists.
    form.btnApplyClick();
    EXPECT_EQ(Window.MainToolbar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

    // Reset acts on the toolbar straight away, without another Apply. Afterwards nothing differs
    // from the start, so both buttons are disabled again.
    Button(form, "btnRestore")->click();
    EXPECT_EQ(Shown(Customizer), kDesign);
    EXPECT_EQ(Entries(selected), kDesign);
    EXPECT_EQ(Entries(List(form, "lstAvailable")), QStringList{"Separator"});
    EXPECT_TRUE(Button(form, "RadioButton1")->isChecked());
    EXPECT_EQ(Window.MainToolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(Button(form, "btnRestore")->isEnabled());
    EXPECT_FALSE(Button(form, "btnApply")->isEnabled());
}

TEST_F(EditorTest, OkStoresTheLayoutAndTheOptionsForTheNextLogin)
{
    bool edited = false;
    // RunToolbarEditor blocks in a modal loop, so the user's part is queued beforehand and runs
    // inside that loop. An ASSERT that fails in the lambda leaves only the lambda; the flag shows
    // that it found the form.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TToolbarEditForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        edited = true;
        auto *selected = List(*form, "lstSelected");
        // This picks the first separator, at index 1, which is the entry taken out of the expected
        // list below.
        Select(selected, "Separator");
        form->btnRemoveClick();
        Select(selected, "Generator");
        form->TeButton1Click();
        Button(*form, "RadioButton2")->click();
        Button(*form, "TeRadioButton2")->click();
        Button(*form, "btnOK")->click();
    });
    EXPECT_TRUE(RunToolbarEditor(&Window, Customizer));
    EXPECT_TRUE(edited);
    QStringList expected = kDesign;
    expected.removeAt(1);
    // With that separator gone, Settings is at index 7 and Generator at 8, so one Up swaps these
    // two.
    expected.swapItemsAt(7, 8); // Generator before Settings
    EXPECT_EQ(Shown(Customizer), expected);
    EXPECT_EQ(StoredButtons(*Store), expected);
    // The 2 stands for icons without captions and the 1 for the small 16 by 16 icons, as the fresh
    // toolbar below confirms.
    EXPECT_EQ(Customizer.ReadToolbarOptions(), (TToolbarOptions{2, 1}));

    // The next login lays a fresh toolbar out the same way, and the editor shows the options.
    bvtest::MainWindowStandIn next;
    TToolbarCustomizer nextCustomizer;
    nextCustomizer.InitToolbarCustomizer(next.MainToolbar, *Store, kKey);
    EXPECT_EQ(Shown(nextCustomizer), expected);
    EXPECT_EQ(next.MainToolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(next.MainToolbar->iconSize(), QSize(16, 16));
    TToolbarEditForm form(nextCustomizer);
    EXPECT_TRUE(Button(form, "RadioButton2")->isChecked());
    EXPECT_TRUE(Button(form, "TeRadioButton2")->isChecked());
}

// OK on a full disk: the chosen layout is in force, the error box of the settings' OK says why,
// with the file and the system's reason, and the layout reaches the file at the next save.
TEST(ToolbarEditorOnAFullDisk, OkSaysWhyTheLayoutCouldNotBeStoredAndStoresItLater)
{
    bvtest::TempDir dir;
    const QString file = dir.file("registry.json");
    // The store keeps its values in memory as well as on disk. The checks therefore open the file
    // anew, to read what was really written.
    const std::unique_ptr<Registry> store = Registry::OpenFile(file);
    bvtest::MainWindowStandIn window;
    TToolbarCustomizer customizer;
    customizer.InitToolbarCustomizer(window.MainToolbar, *store, kKey);
    platform::ScriptedMessageService boxes;
    // Declared after the message service it refers to, so the scope ends before the service is
    // destroyed.
    const platform::ScopedMessageService boxScope{boxes};
    const QString options = kKey + QStringLiteral("\\Options");
    ASSERT_EQ(Registry::OpenFile(file)->ReadInteger(options, "Show Captions"), 0);

    bool clicked = false;
    QTimer::singleShot(0, [&] {
        QWidget *form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        for (const char *name : {"RadioButton2", "btnOK"}) {
            auto *button = form->findChild<QAbstractButton *>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            // Clicks near the left edge, not in the middle as QTest does by default: a radio
            // button reacts only on its indicator and label, which may not reach the middle of a
            // wide widget.
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
        }
        clicked = true;
    });
    {
        // The injected failure covers the editor's run only, so that the file can be read and
        // written normally afterwards.
        const bvtest::ScopedInjectedFileCalls fullDisk(0);
        // The result is true although the save failed: the user did accept the layout, and the
        // toolbar uses it.
        EXPECT_TRUE(RunToolbarEditor(&window, customizer));
    }
    EXPECT_TRUE(clicked);
    EXPECT_EQ(window.MainToolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const platform::MessageRequest &box = boxes.Shown()[0];
    EXPECT_EQ(box.Kind, platform::mkError);
    EXPECT_TRUE(box.Text.startsWith(QStringLiteral("The settings could not be saved."))) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(file)) << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains(QStringLiteral("No space left on device"))) << box.Text.toStdString();
    // The failed save left the earlier value on disk, while the new one waits in the store.
    EXPECT_EQ(Registry::OpenFile(file)->ReadInteger(options, "Show Captions"), 0);

    // No new edit is needed: the flush alone carries the kept change to the file, and the value
    // there goes from 0 to 2.
    ASSERT_TRUE(store->Flush()) << store->LastError().toStdString();
    EXPECT_EQ(Registry::OpenFile(file)->ReadInteger(options, "Show Captions"), 2);
}

TEST_F(EditorTest, RemovingEveryButtonStoresAnEmptyListThatHidesTheToolbarsButtons)
{
    {
        TToolbarEditForm form(Customizer);
        auto *selected = List(form, "lstSelected");
        while (selected->count() > 0) {
            // The form is never shown here, so the entry is selected directly instead of by a
            // click. Each round removes the first entry, and the list gets one shorter until it is
            // empty.
            selected->SelectEntry(selected->item(0));
            form.btnRemoveClick();
        }
        form.btnOKClick();
    }
    // A key without values is different from no key: it records that the user emptied the toolbar,
    // whereas a user without a stored layout gets the design.
    EXPECT_TRUE(Store->KeyExists(kButtons));
    EXPECT_TRUE(StoredButtons(*Store).isEmpty());

    bvtest::MainWindowStandIn next;
    TToolbarCustomizer nextCustomizer;
    nextCustomizer.InitToolbarCustomizer(next.MainToolbar, *Store, kKey);
    EXPECT_TRUE(Shown(nextCustomizer).isEmpty());
    // The actions remain on the toolbar and are only hidden, which is how the editor can still
    // offer them.
    for (QAction *action : next.MainToolbar->actions())
        EXPECT_FALSE(action->isVisible()) << action->text().toStdString();

    // Every button is still offered.
    TToolbarEditForm form(nextCustomizer);
    // The ten buttons and the one separator that can be copied.
    EXPECT_EQ(List(form, "lstAvailable")->count(), 11);
}

TEST_F(EditorTest, TheEditorFitsInBothColourStyles)
{
    for (TColor base : {kit::KitDefaultBlue, kit::KitWindowsStyle}) {
        // The colour is set before the form is built, so the form is measured and drawn in the
        // style under test.
        kit::KitSetBaseColor(base);
        TToolbarEditForm form(Customizer);
        Show(form);
        EXPECT_EQ(form.size(), QSize(478, 365));
        // The layout check returns its findings as text, so an empty string means none, and a
        // failure prints what does not fit.
        EXPECT_EQ(bvtest::LayoutFaults(&form), "");
        const QString style = base == kit::KitWindowsStyle ? QStringLiteral("windows") : QStringLiteral("blue");
        bvtest::SaveScreenshot(&form, QStringLiteral("customizer-") + style);
        // The window was built before the colour changed, so it is recoloured explicitly before
        // its picture is taken.
        kit::KitApplyColorsToForm(&Window);
        Window.show();
        QApplication::processEvents();
        bvtest::SaveScreenshot(&Window, QStringLiteral("toolbars-") + style);
    }
    // The palette is shared by the whole program and this fixture does not reset it, so the test
    // has to leave the start-up state behind for those that follow.
    kit::KitResetPalette();
}
