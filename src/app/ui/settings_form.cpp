/*
 * Puts a settings record on screen as a tree of pages and copies the edited values back when the
 * user accepts. While the pages are built, the add helpers pair controls with members of the
 * record in FBools and FInts, so filling and storing are loops over the same lists; the expiry
 * time, area styles, date style and cipher are handled separately. Page numbers tie the tree nodes
 * to positions in the stack, so nodes, pages and enum must agree. The form works on its own copy,
 * and the caller's record changes only through StoreSettings.
 */
#include "app/ui/settings_form.h"

#include "app/core/help_topics.h"
#include "app/ui/area_preview.h"
#include "app/ui/dialog_button.h"
#include "app/ui/label_name.h"
#include "kit/caption_text.h"
#include "kit/nolt_combo_box.h"
#include "kit/nolt_list_view.h"
#include "kit/nolt_radio_button.h"
#include "platform/help.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bv {

namespace {

// The page number a tree node shows; a number outside this range is refused.
constexpr int kLastPageNumber = 11;
// Item data under this role holds the TPage number. A node made without it would read as 0, the
// General page.
constexpr int kPageRole = Qt::UserRole;
// Bounds both the entries FillControls adds to the drop-down and the stored index it accepts, so
// the valid styles are 0 to 11.
constexpr int kDateStyleCount = 12;

// The expiry box shows whole seconds; the setting is in milliseconds.
int MillisecondsToSeconds(int ms)
{
    // Rounds to the nearest second, halves upward, after lifting negative values to 0: 1499 gives
    // 1, 1500 gives 2 and -200 gives 0. StoreSettings calls this again to tell whether the box has
    // changed, so filling and storing must round alike.
    return (std::max(ms, 0) + 500) / 1000;
}

// Entry n - 1 is the caption of UseCryptMethod value n, so 1 is TwoFish and 10 is Serpent.
// Reordering the entries would relabel methods already stored, and the loop in BuildEncryptionPage
// expects ten of them.
const char *const kCipherChoices[] = {
    "TwoFish: 256 bit encryption", "BlowFish: 256 bit encryption", "Rijndael: 256 bit encryption",
    "DES: 64 bit encryption",      "3DES: 192 bit encryption",     "RC2: 1024 bit encryption",
    "RC4: 2048 bit encryption",    "RC5: 2048 bit encryption",     "RC6: 2048 bit encryption",
    "Serpent: 256 bit encryption",
};

QVBoxLayout *NewPageLayout(QWidget *page)
{
    // Constructing the layout with the page installs it there, so widgets added later become
    // children of the page and are deleted with it.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return layout;
}

// A row of a label, a number box and an optional trailing label (its unit). The box is named by the
// label before it and described by its unit.
QHBoxLayout *NumberRow(const QString &before, QSpinBox *box, const QString &after = {})
{
    // The row and its widgets start without a parent; they get one when the caller adds the row to
    // a layout that belongs to a widget.
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(before);
    row->addWidget(label);
    row->addWidget(box);
    NameByLabel(label, box);
    if (!after.isEmpty()) {
        row->addWidget(new QLabel(after));
        box->setAccessibleDescription(after);
    }
    // Takes up the spare width, so the label, box and unit stay together at the left.
    row->addStretch();
    return row;
}

// Follows changes only: toggled is not emitted for a state that is already there, so a button that
// starts unchecked leaves its target enabled. FillControls therefore sets the first enabled state
// itself.
void EnableWhileChecked(QAbstractButton *button, QWidget *target)
{
    QObject::connect(button, &QAbstractButton::toggled, target, &QWidget::setEnabled);
}

} // namespace

// The order of the last steps matters. The pages come first because they create the controls and
// fill the binding lists; BuildTree then adds the nodes and connects PageSelected; FillControls
// needs the controls in place; ShowPage comes last, since selecting a node is what sets the
// caption of the page group.
TSettingsForm::TSettingsForm(const TUserSettings &settings, TDateStyleText dateStyleText, QWidget *parent)
    : kit::TWinMagnetForm(parent), FSettings(settings), FDateStyleText(std::move(dateStyleText))
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Brimvane - Settings"));

    // A kit list host, so the page tree shows the keyboard focus in its border like every other stop.
    FTree = new kit::TnoltListView(this);
    FTree->setAccessibleName(QStringLiteral("Settings pages"));
    FTree->setObjectName(QStringLiteral("tv"));
    FTree->setHeaderHidden(true);
    FTree->setRootIsDecorated(true);
    FTree->setFixedWidth(170);
    FPageGroup = new QGroupBox(this);
    FPageGroup->setObjectName(QStringLiteral("PageGroup"));
    FNotebook = new QStackedWidget(FPageGroup);
    FNotebook->setObjectName(QStringLiteral("Notebook"));
    auto *groupLayout = new QVBoxLayout(FPageGroup);
    groupLayout->addWidget(FNotebook);

    // A braced list is evaluated left to right, so the pages are built and added in TPage order.
    // The stack index of a page is thus its enum value, and a new page needs the same place in the
    // enum and in this list.
    for (QWidget *page :
         {BuildGeneralPage(), BuildMinimizingPage(), BuildWindowDisplayPage(), BuildPasswordsDataListPage(),
          BuildNavigatorPage(), BuildOpeningAndSavingPage(), BuildEncryptionPage()})
        FNotebook->addWidget(page);

    QPushButton *help = NewDialogButton(QStringLiteral("&Help"), "HelpButton", this);
    QPushButton *ok = NewDialogButton(QStringLiteral("&OK"), "OkButton", this);
    ok->setDefault(true);
    QPushButton *cancel = NewDialogButton(QStringLiteral("&Cancel"), "CancelButton", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { platform::Help::ShowTopic(QLatin1String(HelpTopics::Settings)); });
    auto *body = new QHBoxLayout;
    body->addWidget(FTree);
    body->addWidget(FPageGroup, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(DialogButtonRow({help}, {ok, cancel}));

    BuildTree();
    FillControls();
    ShowPage(pgGeneral);
}

void TSettingsForm::BuildTree()
{
    // A node without a parent item goes to the top level. The item constructors attach it at once,
    // and the tree owns it from then on.
    auto node = [this](QTreeWidgetItem *parent, const QString &caption, int page) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(FTree);
        item->setText(0, caption);
        item->setData(0, kPageRole, page);
        return item;
    };
    QTreeWidgetItem *general = node(nullptr, QStringLiteral("General"), pgGeneral);
    node(general, QStringLiteral("Minimizing"), pgMinimizing);
    node(general, QStringLiteral("Window/Display"), pgWindowDisplay);
    node(nullptr, QStringLiteral("Passwords Data List"), pgPasswordsDataList);
    node(nullptr, QStringLiteral("Navigator"), pgNavigator);
    node(nullptr, QStringLiteral("Opening and Saving"), pgOpeningAndSaving);
    node(nullptr, QStringLiteral("Encryption methods"), pgEncryption);
    FTree->expandAll();
    // Connected after the nodes are in, so PageSelected hears of no change until the tree is
    // complete.
    connect(FTree, &QTreeWidget::currentItemChanged, this, &TSettingsForm::PageSelected);
}

// Mouse, keyboard and ShowPage all end up here, since each of them changes the tree's current
// item.
void TSettingsForm::PageSelected(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // The current item is null when the tree has none, and there is then no page to switch to.
    if (!current)
        return;
    const int page = current->data(0, kPageRole).toInt();
    // Both upper limits apply: with seven pages in the stack, a node carrying 8 passes the first
    // limit but is refused by the count.
    if (page < 0 || page > kLastPageNumber || page >= FNotebook->count()) {
        // Going back to the previous node would emit currentItemChanged again and re-enter this
        // method. With the tree's signals blocked, the page and its caption simply stay as they
        // were.
        const QSignalBlocker blocker(FTree);
        FTree->setCurrentItem(previous);
        return;
    }
    FNotebook->setCurrentIndex(page);
    FPageGroup->setTitle(current->text(0));
}

int TSettingsForm::CurrentPage() const
{
    // The stack index can serve as the page number because the constructor adds the pages in enum
    // order.
    return FNotebook->currentIndex();
}

// Goes through the tree rather than the stack, so node, page and caption change together in
// PageSelected. A number that no node carries leaves the selection alone.
void TSettingsForm::ShowPage(int page)
{
    for (QTreeWidgetItemIterator it(FTree); *it; ++it)
        if ((*it)->data(0, kPageRole).toInt() == page)
            FTree->setCurrentItem(*it);
}

// The binding pushed here is what connects the box to its setting: FillControls checks it from the
// member and StoreSettings writes it back. The null second button marks it as a plain check box.
QAbstractButton *TSettingsForm::AddCheck(QVBoxLayout *layout, const QString &caption, bool TUserSettings::*member,
                                         const char *name)
{
    auto *check = new QCheckBox(caption);
    check->setObjectName(QLatin1String(name));
    layout->addWidget(check);
    FBools.push_back({member, check, nullptr});
    return check;
}

// Both buttons are bound, but StoreSettings reads the on choice alone. offFirst changes just the
// order on screen, not which button stands for true.
QGroupBox *TSettingsForm::AddChoice(QVBoxLayout *layout, const QString &title, const QString &onCaption,
                                    const QString &offCaption, bool TUserSettings::*member, const char *name,
                                    bool offFirst)
{
    auto *group = new QGroupBox(title);
    auto *on = new kit::TnoltRadioButton(onCaption, group);
    on->setObjectName(QLatin1String(name));
    auto *off = new kit::TnoltRadioButton(offCaption, group);
    off->setObjectName(QLatin1String(name) + QStringLiteral("Off"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(offFirst ? off : on);
    groupLayout->addWidget(offFirst ? on : off);
    layout->addWidget(group);
    FBools.push_back({member, on, off});
    return group;
}

// Returns the box without a parent, so the caller must put it in a layout. The range also limits
// what is loaded: a stored SnapThreshold of 0 is shown as 1, and accepting the dialog stores 1.
QSpinBox *TSettingsForm::AddNumber(int TUserSettings::*member, int minimum, int maximum, const char *name)
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    FInts.push_back({member, box});
    return box;
}

QWidget *TSettingsForm::BuildGeneralPage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = NewPageLayout(page);
    AddCheck(layout, QStringLiteral("Only allow one Brimvane application to run"), &TUserSettings::OnlyAllowOneInstance,
             "OnlyAllowOneInstance");
    AddCheck(layout, QStringLiteral("Confirm deletes"), &TUserSettings::WarnIfDeleting, "WarnIfDeleting");
    AddCheck(layout, QStringLiteral("Clear clipboard on exit"), &TUserSettings::ClearClipBoardOnExit,
             "ClearClipBoardOnExit");
    QGroupBox *browser = AddChoice(layout, QStringLiteral(" On launching a Website URL "),
                                   QStringLiteral("Launch in a new browser window"),
                                   QStringLiteral("Try to use the currently running browser"),
                                   &TUserSettings::UseBrowserNewWindow, "UseBrowser_NewWindow");
    // Web links go to the desktop's default browser, which alone decides between a new window and a
    // running one: the choice is kept as stored but cannot be made here.
    const QString why = QStringLiteral("This desktop opens web links in its default browser, which decides itself "
                                       "whether to use a new window or the one already running.");
    // Disabling the group disables both choices in it, yet they stay in FBools: FillControls
    // checks the stored one and StoreSettings writes the same value back.
    browser->setEnabled(false);
    browser->setToolTip(why);
    for (QAbstractButton *choice : browser->findChildren<QAbstractButton *>())
        choice->setToolTip(why);
    layout->addStretch();
    return page;
}

QWidget *TSettingsForm::BuildMinimizingPage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = NewPageLayout(page);
    AddChoice(layout, QStringLiteral(" Saving "), QStringLiteral("Save current file on minimize"),
              QStringLiteral("Don't save current file on minimize"), &TUserSettings::SaveFileOnMinimize,
              "SaveFileOnMinimize");
    // The off choice is listed first so that the on choice stands directly above the row added
    // below, because its caption runs on into "to restore, if minimized longer than" and the
    // number.
    QGroupBox *security =
        AddChoice(layout, QStringLiteral(" Security "), QStringLiteral("When minimized, ask for file password"),
                  QStringLiteral("Don't ask for file password on restore"), &TUserSettings::UseMinimizedExpiration,
                  "UseMinimizedExpiration", true);
    // Not made with AddNumber, because FInts copies values unchanged while this box shows seconds
    // for a member in milliseconds.
    FExpirySeconds = new QSpinBox;
    FExpirySeconds->setObjectName(QStringLiteral("MinimizedExpirationSeconds"));
    // The upper end is one day. StoreSettings multiplies by 1000, and 86,400,000 still fits in an
    // int.
    FExpirySeconds->setRange(0, 86400);
    QHBoxLayout *row =
        NumberRow(QStringLiteral("to restore, if minimized longer than"), FExpirySeconds, QStringLiteral("seconds"));
    row->insertSpacing(0, 18);
    // The cast depends on AddChoice giving the group a QVBoxLayout; another layout type there
    // would still compile here but make the cast invalid.
    static_cast<QVBoxLayout *>(security->layout())->addLayout(row);
    // back() is the binding AddChoice has just pushed. Another bound control added between the two
    // calls would tie the seconds box to the wrong button.
    EnableWhileChecked(FBools.back().On, FExpirySeconds);
    layout->addStretch();
    return page;
}

QWidget *TSettingsForm::BuildWindowDisplayPage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = NewPageLayout(page);
    AddChoice(layout, QStringLiteral(" Window Position "), QStringLiteral("Always keep Brimvane inside desktop area"),
              QStringLiteral("Allow Brimvane to move outside desktop"), &TUserSettings::KeepInsideDesktop,
              "KeepInsideDesktop");
    AddChoice(layout, QStringLiteral(" Window Sizing "), QStringLiteral("Allow full resizing"),
              QStringLiteral("Limit resizing to minimum visibility"), &TUserSettings::AllowFullResizing,
              "AllowFullResizing");
    QAbstractButton *snap =
        AddCheck(layout, QStringLiteral("Snap Brimvane to edges of desktop"), &TUserSettings::SnapToDesk, "SnapToDesk");
    // FillControls looks this box up by its object name to set its first enabled state.
    QSpinBox *threshold = AddNumber(&TUserSettings::SnapThreshold, 1, 100, "SnapThreshold");
    QHBoxLayout *row = NumberRow(QStringLiteral("Number of pixels to edge"), threshold);
    row->insertSpacing(0, 18);
    layout->addLayout(row);
    EnableWhileChecked(snap, threshold);
    layout->addStretch();
    return page;
}

QWidget *TSettingsForm::BuildPasswordsDataListPage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = NewPageLayout(page);
    auto *previews = new QGridLayout;
    // Each preview receives the style to start with and a default style; Labels has a default of
    // its own, the other three share DefaultListStyle. The returned pointers are kept because
    // StoreSettings reads the styles back from the previews.
    auto addPreview = [&](const QString &title, const char *name, const TAreaStyle &style,
                          const TAreaStyle &defaultStyle, int row, int column) {
        auto *group = new QGroupBox(title);
        auto *preview = new TAreaPreview(QLatin1String(name), style, defaultStyle, group);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(preview);
        previews->addWidget(group, row, column);
        return preview;
    };
    FListPreview =
        addPreview(QStringLiteral(" Passwords List "), "ListPreview", FSettings.List, DefaultListStyle(), 0, 0);
    FNotesPreview = addPreview(QStringLiteral(" Notes "), "NotesPreview", FSettings.Notes, DefaultListStyle(), 0, 1);
    FLabelsPreview =
        addPreview(QStringLiteral(" Details Labels "), "LabelsPreview", FSettings.Labels, DefaultLabelsStyle(), 1, 0);
    FDataPreview =
        addPreview(QStringLiteral(" Details Data "), "DataPreview", FSettings.Data, DefaultListStyle(), 1, 1);
    layout->addLayout(previews);
    AddCheck(layout, QStringLiteral("Scramble display of Usernames and Passwords"), &TUserSettings::Scramble,
             "Scramble");
    auto *dateLabel = new QLabel(QStringLiteral("Format of date and time display in passwords list:"));
    layout->addWidget(dateLabel);
    // Left empty here: FillControls adds the entries, whose texts show the current moment.
    FDateStyle = new kit::TnoltComboBox;
    NameByLabel(dateLabel, FDateStyle);
    FDateStyle->setObjectName(QStringLiteral("DataFormatOfDataGrid"));
    FDateStyle->SetStyle(kit::csDropDownList);
    layout->addWidget(FDateStyle);
    layout->addStretch();
    return page;
}

QWidget *TSettingsForm::BuildNavigatorPage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = NewPageLayout(page);
    // The three settings on this page are plain bindings, so they need no code of their own in
    // FillControls or StoreSettings.
    AddChoice(layout, QStringLiteral(" Folder Sorting "), QStringLiteral("Automatically sort folders by name"),
              QStringLiteral("Do not sort the folders"), &TUserSettings::AutoSortTree, "AutoSortTree");
    AddChoice(layout, QStringLiteral(" Folder Names "), QStringLiteral("Allow duplicate folder names in the tree"),
              QStringLiteral("Do not allow the same folder names"), &TUserSettings::CanAllowDupTreeNames,
              "CanAllowDupTreeNames");
    AddChoice(layout, QStringLiteral(" Navigator Automatic Folder Scrolling "),
              QStringLiteral("Scroll the contents while dragging items"),
              QStringLiteral("Don't scroll the contents automatically"), &TUserSettings::AutoScrollNavigatorOnDrag,
              "AutoScrollNavigatorOnDrag");
    layout->addStretch();
    return page;
}

QWidget *TSettingsForm::BuildOpeningAndSavingPage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = NewPageLayout(page);
    AddCheck(layout, QStringLiteral("Always create a backup file before saving"), &TUserSettings::MakeBakFile,
             "MakeBakFile");
    AddCheck(layout, QStringLiteral("Start with the last opened file"), &TUserSettings::OpenLastFile, "OpenLastFile");
    AddCheck(layout, QStringLiteral("Automatically save file on exit"), &TUserSettings::SaveFileOnExit,
             "SaveFileOnExit");
    // The on choice is the shorter display, so a true HidePathExtension means filename only.
    AddChoice(layout, QStringLiteral(" Last Open Files History List "), QStringLiteral("Show only filename"),
              QStringLiteral("Show full path and filename"), &TUserSettings::HidePathExtension, "HidePathExtension");

    auto *autoSave = new QGroupBox(QStringLiteral(" Timed Auto Save "));
    auto *autoSaveLayout = new QVBoxLayout(autoSave);
    auto *row = new QHBoxLayout;
    // AddCheck takes a vertical layout, so the check box gets one of its own inside the horizontal
    // row that also holds the number and its unit.
    auto *checks = new QVBoxLayout;
    QAbstractButton *enable = AddCheck(checks, QStringLiteral("Save the current file every"),
                                       &TUserSettings::EnableAutoSave, "EnableAutoSave");
    QSpinBox *minutes = AddNumber(&TUserSettings::AutoSaveMinutes, 1, 1440, "AutoSaveMinutes");
    row->addLayout(checks);
    row->addWidget(minutes);
    auto *unit = new QLabel(QStringLiteral("mins"));
    row->addWidget(unit);
    // The check box before the number says what it counts.
    minutes->setAccessibleName(kit::KitCaptionText(enable->text()));
    minutes->setAccessibleDescription(unit->text());
    row->addStretch();
    autoSaveLayout->addLayout(row);
    layout->addWidget(autoSave);
    EnableWhileChecked(enable, minutes);
    layout->addStretch();
    return page;
}

QWidget *TSettingsForm::BuildEncryptionPage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = NewPageLayout(page);
    auto *intro =
        new QLabel(QStringLiteral("You can choose a default encryption method to use for saving password data files."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // The group keeps the method number of each button as its id, so FillControls can find a
    // button by the stored value and StoreSettings can read the choice back with checkedId.
    FCryptMethod = new QButtonGroup(page);
    for (int method = 1; method <= 10; ++method) {
        auto *choice = new kit::TnoltRadioButton(QLatin1String(kCipherChoices[method - 1]));
        choice->setObjectName(QStringLiteral("UseCryptMethod%1").arg(method));
        FCryptMethod->addButton(choice, method);
        layout->addWidget(choice);
    }
    layout->addStretch();
    return page;
}

// Meant to run once, from the constructor, after the pages exist; a second call would append the
// date styles again.
void TSettingsForm::FillControls()
{
    for (const TBoolBinding &binding : FBools) {
        const bool value = FSettings.*binding.Member;
        binding.On->setChecked(value);
        // A choice group needs its second button checked explicitly: leaving the first unchecked
        // would otherwise show neither choice as selected.
        if (binding.Off)
            binding.Off->setChecked(!value);
    }
    for (const TIntBinding &binding : FInts)
        binding.Box->setValue(FSettings.*binding.Member);
    FExpirySeconds->setValue(MillisecondsToSeconds(FSettings.MinimizedExpirationMS));

    // One moment serves all entries, so they differ in style only.
    const TDateTime now = Now();
    // Without a formatter the entries are blank, but there are still twelve, so each index keeps
    // its meaning.
    for (int style = 0; style < kDateStyleCount; ++style)
        FDateStyle->addItem(FDateStyleText ? FDateStyleText(style, now) : QString());
    const int dateStyle = FSettings.DataFormatOfDataGrid;
    // A stored style outside 0 to 11 selects nothing: 12 gives -1, and StoreSettings then leaves
    // the number in the record instead of replacing it.
    FDateStyle->setCurrentIndex(dateStyle >= 0 && dateStyle < kDateStyleCount ? dateStyle : -1);
    // button returns null for a number outside 1 to 10. No choice is then checked, and
    // StoreSettings keeps the stored number.
    if (QAbstractButton *cipher = FCryptMethod->button(FSettings.UseCryptMethod))
        cipher->setChecked(true);

    // The number boxes follow their switches from here on.
    FExpirySeconds->setEnabled(FSettings.UseMinimizedExpiration);
    // This box and the next have no field of their own and are found by object name. The names
    // must match those passed to AddNumber, because a failed lookup returns null and the result is
    // used at once.
    findChild<QSpinBox *>(QStringLiteral("SnapThreshold"))->setEnabled(FSettings.SnapToDesk);
    findChild<QSpinBox *>(QStringLiteral("AutoSaveMinutes"))->setEnabled(FSettings.EnableAutoSave);
}

// Reads the controls and FSettings without changing either, so it can be called more than once.
void TSettingsForm::StoreSettings(TUserSettings &settings) const
{
    for (const TBoolBinding &binding : FBools)
        settings.*binding.Member = binding.On->isChecked();
    for (const TIntBinding &binding : FInts)
        settings.*binding.Member = binding.Box->value();
    // An untouched box keeps the stored milliseconds, even when they are not whole seconds.
    const int seconds = FExpirySeconds->value();
    // Compares with the value the stored time rounds to: 1500 ms appears as 2, and a box still at
    // 2 keeps 1500, while 3 stores 3000.
    settings.MinimizedExpirationMS = seconds == MillisecondsToSeconds(FSettings.MinimizedExpirationMS)
                                         ? FSettings.MinimizedExpirationMS
                                         : seconds * 1000;
    settings.List = FListPreview->Style();
    settings.Notes = FNotesPreview->Style();
    settings.Labels = FLabelsPreview->Style();
    settings.Data = FDataPreview->Style();
    if (FDateStyle->currentIndex() >= 0)
        settings.DataFormatOfDataGrid = FDateStyle->currentIndex();
    // checkedId is -1 while no button is checked; the real ids begin at 1.
    if (FCryptMethod->checkedId() > 0)
        settings.UseCryptMethod = FCryptMethod->checkedId();
}

bool RunSettingsDialog(QWidget *owner, TUserSettings &settings, const TDateStyleText &dateStyleText)
{
    // The form copies the record, so cancelling leaves the caller's settings as they were. It
    // outlives exec, which lets StoreSettings read the controls after the window has closed.
    TSettingsForm form(settings, dateStyleText, owner);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.StoreSettings(settings);
    return true;
}

} // namespace bv
