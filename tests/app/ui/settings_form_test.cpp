/*
 * Checks that the settings dialog shows what a TUserSettings holds, stores what its controls say,
 * and can be worked by keyboard. Some tests build a TSettingsForm directly and read it back with
 * StoreSettings; others go through RunDialog, which opens the dialog modally and works on it from
 * inside its event loop. ChangeEveryPage and ExpectedAfterChanges are two halves of one fixture: a
 * value changed in one needs the same change in the other. Controls are found by object name, so
 * renaming a control in the form breaks the lookups here. Tests that reach the colour, font or
 * help dialogs first install a scripted or recording service for their own scope.
 */
#include "app/core/date_text.h"
#include "app/core/user_settings.h"
#include "app/ui/area_preview.h"
#include "app/ui/settings_form.h"
#include "keyboard_walk.h"
#include "kit/kit_palette.h"
#include "kit/kit_pixels.h"
#include "layout_check.h"
#include "platform/recording_help.h"
#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "platform/service_slot.h"
#include "platform/sys_color.h"

#include "kit/nolt_combo_box.h"
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;
using platform::Registry;

namespace {

// Ignores the date it is given, so an item's text depends on its index alone: style 11 gives
// "style 11" whatever the clock says.
QString StyleText(int style, TDateTime)
{
    return QStringLiteral("style %1").arg(style);
}

// A missing child is reported with its name, but null is still returned: a fatal ASSERT cannot be
// used in a function that returns a value.
template <class T> T *FindChild(QWidget *form, const char *name)
{
    T *child = form->findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QAbstractButton *Button(QWidget *form, const char *name)
{
    return FindChild<QAbstractButton>(form, name);
}

// The lookup goes through the preview first because each preview has its own "FontButton",
// "ColorButton" and "DefaultButton"; searching the whole form would not tell them apart.
QAbstractButton *PreviewButton(QWidget *form, const char *preview, const char *button)
{
    return FindChild<TAreaPreview>(form, preview)->findChild<QAbstractButton *>(QLatin1String(button));
}

// Runs the settings dialog modally; `act` works on it while it is open and must close it.
bool RunDialog(TUserSettings &settings, const std::function<void(TSettingsForm *)> &act)
{
    // Set only once the modal form was found, so a dialog that never opened, or was of another
    // type, fails the test instead of passing unnoticed.
    bool acted = false;
    // Queued before the dialog opens because RunSettingsDialog blocks until it is closed; the zero
    // timer then fires inside the dialog's own event loop. Capturing by reference works because
    // this function is still waiting there when the lambda runs.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TSettingsForm *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not RunDialog; `acted` then stays false and is
        // reported below.
        ASSERT_NE(form, nullptr);
        acted = true;
        act(form);
        // An ASSERT that fails inside `act` returns early and leaves the dialog open. Rejecting it
        // here lets RunSettingsDialog return, so the test fails instead of hanging; the result is
        // then false.
        if (form->isVisible())
            form->reject();
    });
    const bool accepted = RunSettingsDialog(nullptr, settings, StyleText);
    EXPECT_TRUE(acted);
    return accepted;
}

// Changes one value on every page, as a user would.
void ChangeEveryPage(TSettingsForm *form, platform::ScriptedDialogs &dialogs)
{
    form->ShowPage(TSettingsForm::pgGeneral);
    Button(form, "OnlyAllowOneInstance")->click();
    Button(form, "WarnIfDeleting")->click();

    form->ShowPage(TSettingsForm::pgMinimizing);
    Button(form, "SaveFileOnMinimize")->click();
    // The switch comes before the number because the seconds box is disabled until the switch is
    // on, which is the order a user has to follow.
    Button(form, "UseMinimizedExpiration")->click();
    FindChild<QSpinBox>(form, "MinimizedExpirationSeconds")->setValue(60);

    form->ShowPage(TSettingsForm::pgWindowDisplay);
    Button(form, "KeepInsideDesktop")->click();
    Button(form, "AllowFullResizing")->click();
    FindChild<QSpinBox>(form, "SnapThreshold")->setValue(12);

    form->ShowPage(TSettingsForm::pgPasswordsDataList);
    // The answer is handed over before the click, since the click itself asks the dialogs service
    // for a colour. The font below follows the same order.
    dialogs.AnswerColor(RGBColor(255, 249, 215));
    PreviewButton(form, "ListPreview", "ColorButton")->click();
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(11);
    font.setBold(true);
    dialogs.AnswerFont(font);
    PreviewButton(form, "NotesPreview", "FontButton")->click();
    Button(form, "Scramble")->click();
    FindChild<kit::TnoltComboBox>(form, "DataFormatOfDataGrid")->setCurrentIndex(9);

    form->ShowPage(TSettingsForm::pgNavigator);
    // Turning a two-choice setting off means clicking its "Off" partner; clicking the choice that
    // is already checked would change nothing.
    Button(form, "AutoSortTreeOff")->click();
    Button(form, "CanAllowDupTreeNames")->click();

    form->ShowPage(TSettingsForm::pgOpeningAndSaving);
    Button(form, "MakeBakFile")->click();
    Button(form, "HidePathExtensionOff")->click();
    Button(form, "EnableAutoSave")->click();
    FindChild<QSpinBox>(form, "AutoSaveMinutes")->setValue(9);

    form->ShowPage(TSettingsForm::pgEncryption);
    Button(form, "UseCryptMethod3")->click();
}

// Starts from the default settings and lists just what ChangeEveryPage touches. Comparing whole
// objects therefore also catches a setting that the dialog altered without being asked.
TUserSettings ExpectedAfterChanges()
{
    TUserSettings s;
    s.OnlyAllowOneInstance = true;
    s.WarnIfDeleting = false;
    s.SaveFileOnMinimize = true;
    s.UseMinimizedExpiration = true;
    // The dialog takes seconds and the setting holds milliseconds: 60 entered gives 60 * 1000 =
    // 60000.
    s.MinimizedExpirationMS = 60000;
    s.KeepInsideDesktop = true;
    s.AllowFullResizing = true;
    s.SnapThreshold = 12;
    s.List.Background = RGBColor(255, 249, 215);
    s.Notes.FontName = QStringLiteral("DejaVu Serif");
    s.Notes.FontSize = 11;
    s.Notes.FontBold = true;
    s.Scramble = true;
    s.DataFormatOfDataGrid = 9;
    s.AutoSortTree = false;
    s.CanAllowDupTreeNames = true;
    s.MakeBakFile = true;
    s.HidePathExtension = false;
    s.EnableAutoSave = true;
    s.AutoSaveMinutes = 9;
    s.UseCryptMethod = 3;
    return s;
}

} // namespace

// Selecting a node must move three things together: the notebook page, the group's caption and the
// tree's current item. The form is never shown, so all of this has to work through signals alone.
TEST(SettingsForm, PageTreeShowsEachPageInTheCaptionedGroup)
{
    TSettingsForm form(TUserSettings(), StyleText);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brimvane - Settings"));
    auto *tree = FindChild<QTreeWidget>(&form, "tv");
    auto *group = FindChild<QGroupBox>(&form, "PageGroup");
    auto *notebook = FindChild<QStackedWidget>(&form, "Notebook");
    // Five top-level nodes plus the two under General make the seven pages reached from the tree.
    ASSERT_EQ(tree->topLevelItemCount(), 5);
    QTreeWidgetItem *general = tree->topLevelItem(0);
    EXPECT_TRUE(general->isExpanded());
    ASSERT_EQ(general->childCount(), 2);
    EXPECT_EQ(form.CurrentPage(), TSettingsForm::pgGeneral);
    EXPECT_EQ(group->title(), QStringLiteral("General"));

    const struct
    {
        QTreeWidgetItem *node;
        const char *caption;
        int page;
    } nodes[] = {
        {general->child(0), "Minimizing", TSettingsForm::pgMinimizing},
        {general->child(1), "Window/Display", TSettingsForm::pgWindowDisplay},
        {tree->topLevelItem(1), "Passwords Data List", TSettingsForm::pgPasswordsDataList},
        {tree->topLevelItem(2), "Navigator", TSettingsForm::pgNavigator},
        {tree->topLevelItem(3), "Opening and Saving", TSettingsForm::pgOpeningAndSaving},
        {tree->topLevelItem(4), "Encryption methods", TSettingsForm::pgEncryption},
    };
    // General is already current when the form opens, so the walk starts at its children and each
    // step is a real change of page.
    for (const auto &node : nodes) {
        EXPECT_EQ(node.node->text(0), QLatin1String(node.caption));
        tree->setCurrentItem(node.node);
        EXPECT_EQ(notebook->currentIndex(), node.page) << node.caption;
        EXPECT_EQ(group->title(), QLatin1String(node.caption));
    }

    // A node naming a page outside 0..11 is refused: the page on show stays.
    auto *stray = new QTreeWidgetItem(tree, QStringList{QStringLiteral("Stray")});
    // The page number is kept in the node's UserRole data. 12 is the first value past the accepted
    // range, so it tests the upper boundary itself.
    stray->setData(0, Qt::UserRole, 12);
    tree->setCurrentItem(stray);
    EXPECT_EQ(notebook->currentIndex(), TSettingsForm::pgEncryption);
    // The selection goes back to the last accepted node as well; otherwise the tree would mark one
    // node while the notebook showed another's page.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(4));

    // Records the requested topics instead of opening a help window, and is installed before the
    // click that asks for one.
    platform::ScopedService<platform::HelpViewer, platform::RecordingHelp> help(
        platform::SetAppHelpViewer, std::make_unique<platform::RecordingHelp>());
    Button(&form, "HelpButton")->click();
    EXPECT_EQ(help->Topics(), QStringList{QStringLiteral("::/Using Brimvane\\Settings.htm")});
}

TEST(SettingsForm, ControlsShowTheSettingsAndNumberBoxesFollowTheirSwitches)
{
    TUserSettings settings;
    settings.MinimizedExpirationMS = 6000;
    settings.DataFormatOfDataGrid = 4;
    // Stops the clock at a known moment, so that the date passed to the formatter can be compared
    // exactly. The clock is declared before the scope that uses it and so is destroyed after it.
    const FixedClock clock(QDateTime(QDate(2024, 2, 29), QTime(13, 45)));
    const ScopedClock useClock(clock);
    QList<TDateTime> moments;
    TSettingsForm form(settings, [&moments](int style, TDateTime value) {
        moments << value;
        return StyleText(style, value);
    });
    // The constructor formats one sample for each of the 12 date styles, so the callback has run
    // 12 times before any control is touched.
    ASSERT_EQ(moments.size(), 12);
    EXPECT_EQ(moments.first(), FromQDateTime(clock.CurrentDateTime()));

    auto *seconds = FindChild<QSpinBox>(&form, "MinimizedExpirationSeconds");
    // 6000 ms / 1000 = 6 seconds. The value is shown even though the switch is off; only editing
    // is blocked.
    EXPECT_EQ(seconds->value(), 6);
    EXPECT_FALSE(seconds->isEnabled());
    EXPECT_TRUE(Button(&form, "UseMinimizedExpirationOff")->isChecked());
    Button(&form, "UseMinimizedExpiration")->click();
    EXPECT_TRUE(seconds->isEnabled());

    auto *threshold = FindChild<QSpinBox>(&form, "SnapThreshold");
    EXPECT_EQ(threshold->value(), 8);
    EXPECT_TRUE(threshold->isEnabled());
    // Snapping is on by default, so this click turns it off and the threshold box must be
    // disabled. The other two switches start off, and their clicks enable their boxes.
    Button(&form, "SnapToDesk")->click();
    EXPECT_FALSE(threshold->isEnabled());

    auto *minutes = FindChild<QSpinBox>(&form, "AutoSaveMinutes");
    EXPECT_EQ(minutes->value(), 5);
    EXPECT_FALSE(minutes->isEnabled());
    Button(&form, "EnableAutoSave")->click();
    EXPECT_TRUE(minutes->isEnabled());

    // Two-choice groups check one choice or the other.
    EXPECT_TRUE(Button(&form, "AutoSortTree")->isChecked());
    EXPECT_FALSE(Button(&form, "AutoSortTreeOff")->isChecked());
    EXPECT_TRUE(Button(&form, "HidePathExtension")->isChecked());
    EXPECT_TRUE(Button(&form, "UseBrowser_NewWindowOff")->isChecked());
    EXPECT_TRUE(Button(&form, "UseCryptMethod9")->isChecked());

    auto *dateStyle = FindChild<kit::TnoltComboBox>(&form, "DataFormatOfDataGrid");
    ASSERT_EQ(dateStyle->count(), 12);
    EXPECT_EQ(dateStyle->itemText(11), QStringLiteral("style 11"));
    EXPECT_EQ(dateStyle->currentIndex(), 4);

    auto *labels = FindChild<TAreaPreview>(&form, "LabelsPreview");
    EXPECT_EQ(labels->Style(), DefaultLabelsStyle());
    EXPECT_EQ(labels->Sample()->text(), QStringLiteral("This is how it will look"));
    EXPECT_EQ(labels->Sample()->palette().color(QPalette::WindowText), QColor(128, 128, 128));
}

// Follows the values round the full circle: dialog to TUserSettings, to an in-memory registry,
// into a fresh TUserSettings, and back into a second dialog.
TEST(SettingsForm, OkStoresEveryPageAndTheStoreGivesItBack)
{
    platform::ScopedService<platform::Dialogs, platform::ScriptedDialogs> dialogs(
        platform::SetAppDialogs, std::make_unique<platform::ScriptedDialogs>());
    auto registry = Registry::InMemory();
    TUserSettings settings;
    ASSERT_TRUE(RunDialog(settings, [&](TSettingsForm *form) {
        ChangeEveryPage(form, *dialogs);
        Button(form, "OkButton")->click();
    }));
    EXPECT_EQ(settings, ExpectedAfterChanges());
    EXPECT_TRUE(dialogs->Errors().isEmpty());
    ASSERT_TRUE(SaveUserSettings(*registry, QStringLiteral("alice"), settings));

    // Starts from defaults, so each changed value found after loading must have come from the
    // registry.
    TUserSettings loaded;
    ASSERT_TRUE(LoadUserSettings(*registry, QStringLiteral("alice"), loaded));
    EXPECT_EQ(loaded, ExpectedAfterChanges());

    // Reopened, the dialog shows what was stored, and OK without changes stores the same.
    ASSERT_TRUE(RunDialog(loaded, [](TSettingsForm *form) {
        EXPECT_TRUE(Button(form, "OnlyAllowOneInstance")->isChecked());
        EXPECT_EQ(FindChild<QSpinBox>(form, "MinimizedExpirationSeconds")->value(), 60);
        EXPECT_TRUE(FindChild<QSpinBox>(form, "MinimizedExpirationSeconds")->isEnabled());
        EXPECT_TRUE(Button(form, "AllowFullResizing")->isChecked());
        EXPECT_EQ(FindChild<TAreaPreview>(form, "ListPreview")->Sample()->palette().color(QPalette::Window),
                  QColor(255, 249, 215));
        EXPECT_TRUE(FindChild<TAreaPreview>(form, "NotesPreview")->Sample()->font().bold());
        EXPECT_EQ(FindChild<kit::TnoltComboBox>(form, "DataFormatOfDataGrid")->currentIndex(), 9);
        EXPECT_TRUE(Button(form, "AutoSortTreeOff")->isChecked());
        EXPECT_TRUE(Button(form, "HidePathExtensionOff")->isChecked());
        EXPECT_EQ(FindChild<QSpinBox>(form, "AutoSaveMinutes")->value(), 9);
        EXPECT_TRUE(Button(form, "UseCryptMethod3")->isChecked());
        Button(form, "OkButton")->click();
    }));
    // Catches a control that displays its value properly but writes back something else, such as a
    // value lost in conversion between seconds and milliseconds.
    EXPECT_EQ(loaded, ExpectedAfterChanges());
}

// The desktop's default browser decides how a web link opens: the choice is shown as stored, says
// why it cannot be made, and OK keeps the stored value.
TEST(SettingsForm, BrowserWindowChoiceIsShownButNotOffered)
{
    // Both stored values are tried, because one of them equals the default and would match even if
    // the stored value were ignored.
    for (bool stored : {false, true}) {
        TUserSettings settings;
        settings.UseBrowserNewWindow = stored;
        ASSERT_TRUE(RunDialog(settings, [&](TSettingsForm *form) {
            QAbstractButton *newWindow = Button(form, "UseBrowser_NewWindow");
            EXPECT_EQ(newWindow->isChecked(), stored);
            EXPECT_FALSE(newWindow->isEnabled());
            EXPECT_FALSE(Button(form, "UseBrowser_NewWindowOff")->isEnabled());
            EXPECT_TRUE(newWindow->toolTip().contains(QStringLiteral("default browser")));
            // QAbstractButton::click() does nothing on a disabled button, so neither click may
            // move the choice before OK stores it.
            newWindow->click();
            Button(form, "UseBrowser_NewWindowOff")->click();
            Button(form, "OkButton")->click();
        }));
        EXPECT_EQ(settings.UseBrowserNewWindow, stored);
    }
}

TEST(SettingsForm, CancelChangesNothing)
{
    platform::ScopedService<platform::Dialogs, platform::ScriptedDialogs> dialogs(
        platform::SetAppDialogs, std::make_unique<platform::ScriptedDialogs>());
    TUserSettings settings;
    // A value other than the default, which the Scramble click in ChangeEveryPage then turns off
    // in the form. Cancel must bring back neither that change nor a plain set of defaults.
    settings.Scramble = true;
    EXPECT_FALSE(RunDialog(settings, [&](TSettingsForm *form) {
        ChangeEveryPage(form, *dialogs);
        Button(form, "CancelButton")->click();
    }));
    TUserSettings expected;
    expected.Scramble = true;
    EXPECT_EQ(settings, expected);
}

// The box works in whole seconds while the setting is in milliseconds, so the stored number may be
// replaced only when the user really changed the box. 6500 is shown as 7: left alone it stays 6500
// rather than becoming 7000, and with 6 entered it becomes 6000.
TEST(SettingsForm, ExpiryIsEnteredInSecondsAndUntouchedValuesStayExact)
{
    struct Case
    {
        int storedMs;
        int shown;
        int entered; // -1: left as shown
        int expectedMs;
    } cases[] = {
        {6000, 6, 60, 60000}, {6000, 6, -1, 6000}, {6500, 7, -1, 6500}, // not a whole number of seconds: kept as stored
        {6500, 7, 6, 6000},   {0, 0, 1, 1000},
    };
    for (const Case &c : cases) {
        TUserSettings settings;
        settings.MinimizedExpirationMS = c.storedMs;
        TSettingsForm form(settings, StyleText);
        auto *seconds = FindChild<QSpinBox>(&form, "MinimizedExpirationSeconds");
        EXPECT_EQ(seconds->value(), c.shown) << c.storedMs;
        // Zero is a valid entry, so -1 marks "not touched"; calling setValue even with the shown
        // number would blur the case being tested.
        if (c.entered >= 0)
            seconds->setValue(c.entered);
        form.StoreSettings(settings);
        EXPECT_EQ(settings.MinimizedExpirationMS, c.expectedMs) << c.storedMs << " " << c.entered;
    }
}

TEST(SettingsForm, UseDefaultGivesTheAreaItsDefaultStyle)
{
    TUserSettings settings;
    settings.Labels = {RGBColor(1, 2, 3), 14, clRed, QStringLiteral("DejaVu Serif"), true, true};
    // Labels and Data begin with the same altered style, and each is then compared with the
    // default for its own area.
    settings.Data = settings.Labels;
    TSettingsForm form(settings, StyleText);
    PreviewButton(&form, "LabelsPreview", "DefaultButton")->click();
    PreviewButton(&form, "DataPreview", "DefaultButton")->click();
    TUserSettings stored = settings;
    form.StoreSettings(stored);
    EXPECT_EQ(stored.Labels, DefaultLabelsStyle());
    EXPECT_EQ(stored.Data, DefaultListStyle());
    // List has no button pressed, so it shows that a reset stays within its own preview.
    EXPECT_EQ(stored.List, settings.List);

    // An unknown cipher or date style is shown unselected and kept.
    settings.UseCryptMethod = 42;
    // The combo box has 12 entries, 0 to 11, so 12 is the first index without one.
    settings.DataFormatOfDataGrid = 12;
    TSettingsForm unknown(settings, StyleText);
    EXPECT_EQ(FindChild<kit::TnoltComboBox>(&unknown, "DataFormatOfDataGrid")->currentIndex(), -1);
    TUserSettings kept = settings;
    unknown.StoreSettings(kept);
    // With nothing selected, StoreSettings must leave the stored number as it was, not write -1 or
    // a default; merely opening the dialog and pressing OK must not lose it.
    EXPECT_EQ(kept.UseCryptMethod, 42);
    EXPECT_EQ(kept.DataFormatOfDataGrid, 12);
}

// Lays out each page under both base colours and expects an empty fault text from the layout
// check, saving a picture of each combination.
TEST(SettingsForm, EveryPageFitsInTheDialogInBothColourStyles)
{
    for (TColor base : {kit::KitDefaultBlue, kit::KitWindowsStyle}) {
        // Set before the form is built, so the form is created with the palette under test.
        kit::KitSetBaseColor(base);
        // The real date texts, so that the longest of them has to fit too.
        TSettingsForm form(TUserSettings(), [](int style, TDateTime value) { return FormatDateStyle(style, value); });
        form.show();
        for (int page = 0; page < TSettingsForm::PageCount; ++page) {
            form.ShowPage(page);
            // Showing a page only queues layout and paint work; it is processed here so that the
            // check and the screenshot see the final geometry.
            QApplication::processEvents();
            EXPECT_EQ(bvtest::LayoutFaults(&form), "") << "page " << page;
            bvtest::SaveScreenshot(
                &form,
                QStringLiteral("settings-%1-page%2").arg(base == kit::KitWindowsStyle ? "windows" : "blue").arg(page));
        }
    }
    // The base colour is shared by the whole process and would otherwise carry over into later
    // tests. The checks above are EXPECTs, so a layout fault does not skip this line.
    kit::KitResetPalette();
}

// Tab enters each group of choices at its checked choice, wherever it stands in the group, and the
// arrow keys move the choice within the group; Enter then keeps it. The buttons of a style preview
// are visited as they stand, left to right.
TEST(SettingsForm, TabEntersEachGroupOfChoicesAtItsCheckedChoice)
{
    TUserSettings settings;
    settings.SaveFileOnMinimize = false;    // the second choice of its group
    settings.UseMinimizedExpiration = true; // the second choice too: "don't ask" is shown first
    settings.UseCryptMethod = 4;            // DES, the fourth of ten
    const bool accepted = RunDialog(settings, [](TSettingsForm *form) {
        // Keys and focus need a window that is really on screen, so the walk waits for it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QWidget *tree = FindChild<QWidget>(form, "tv");
        for (const int page : {TSettingsForm::pgMinimizing, TSettingsForm::pgWindowDisplay, TSettingsForm::pgNavigator,
                               TSettingsForm::pgOpeningAndSaving, TSettingsForm::pgEncryption}) {
            SCOPED_TRACE(page);
            form->ShowPage(page);
            tree->setFocus();
            QSet<QWidget *> radioStops;
            // Collects the radio buttons that Tab stops at, to compare with the checked ones on
            // the page. Equal sets prove both directions: each checked choice is reached, and no
            // unchecked one is.
            for (QWidget *stop : bvtest::TabStops())
                if (qobject_cast<QRadioButton *>(stop))
                    radioStops << stop;
            QSet<QWidget *> checked;
            for (QRadioButton *radio :
                 FindChild<QStackedWidget>(form, "Notebook")->currentWidget()->findChildren<QRadioButton *>())
                if (radio->isChecked())
                    checked << radio;
            // Two empty sets would be equal too, so a page without a checked choice must not count
            // as a match.
            EXPECT_FALSE(checked.isEmpty());
            EXPECT_EQ(radioStops, checked);
        }
        EXPECT_TRUE(bvtest::TabTo([](QWidget *widget) { return widget->objectName() == "UseCryptMethod4"; }));
        // From method 4, Down moves to 5 and the two Ups go through 4 to 3. Ending on a method
        // other than the starting one shows that the arrows change the choice and not just the
        // focus.
        bvtest::Key(Qt::Key_Down);
        EXPECT_EQ(bvtest::Focused()->objectName(), QStringLiteral("UseCryptMethod5"));
        bvtest::Key(Qt::Key_Up);
        bvtest::Key(Qt::Key_Up);
        EXPECT_TRUE(Button(form, "UseCryptMethod3")->isChecked());

        form->ShowPage(TSettingsForm::pgPasswordsDataList);
        tree->setFocus();
        const QList<QWidget *> stops = bvtest::TabStops();
        for (const char *preview : {"ListPreview", "NotesPreview", "LabelsPreview", "DataPreview"}) {
            const qsizetype font = stops.indexOf(PreviewButton(form, preview, "FontButton"));
            const qsizetype color = stops.indexOf(PreviewButton(form, preview, "ColorButton"));
            const qsizetype reset = stops.indexOf(PreviewButton(form, preview, "DefaultButton"));
            // indexOf gives -1 for a button that Tab never reaches, which fails `font > 0`. The
            // other two terms require the three buttons to be direct neighbours, in the order
            // font, colour, default.
            EXPECT_TRUE(font > 0 && color == font + 1 && reset == color + 1) << preview;
        }
        // Coming back after a visit to another page also shows that choice 3 survives the page
        // change; Tab must now enter the group at 3 instead of 4.
        form->ShowPage(TSettingsForm::pgEncryption);
        EXPECT_TRUE(bvtest::TabTo([](QWidget *widget) { return widget->objectName() == "UseCryptMethod3"; }));
        // Enter on a radio button accepts the dialog, which is why no OK click follows and
        // RunDialog answers true.
        bvtest::Key(Qt::Key_Return);
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(settings.UseCryptMethod, 3);
}

// The page tree is a Tab stop like the page's controls: walked round from Cancel, the focus comes to
// it and its border shows it there, and only there, so a person knows the arrows now change the page.
TEST(SettingsForm, PageTreeShowsTheFocusWhenTabBringsItThere)
{
    TUserSettings settings;
    // The result is not used: the lambda leaves the dialog open and RunDialog rejects it.
    RunDialog(settings, [](TSettingsForm *form) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QWidget *tree = FindChild<QWidget>(form, "tv");
        // Cancel is the stop just before the tree in the Tab circle, so a single Tab must wrap
        // round to it.
        Button(form, "CancelButton")->setFocus(Qt::TabFocusReason);
        bvtest::Key(Qt::Key_Tab);
        ASSERT_EQ(bvtest::Focused(), tree);
        EXPECT_TRUE(kit_test::ShowsFocusBorder(tree));
        // General is current and expanded, so the next visible row is its first child, Minimizing.
        bvtest::Key(Qt::Key_Down);
        EXPECT_EQ(FindChild<QStackedWidget>(form, "Notebook")->currentIndex(), TSettingsForm::pgMinimizing);
        bvtest::Key(Qt::Key_Tab);
        ASSERT_NE(bvtest::Focused(), tree);
        EXPECT_FALSE(kit_test::ShowsFocusBorder(tree));
    });
}
