/*
 * Edits a toolbar's layout by moving captions between a list of available buttons and a list of
 * current ones. Add, Remove, double clicks, drops and even the first filling of the lists all go
 * through lstSelectedDragDrop. The toolbar stays untouched until Apply or OK hands the captions
 * and options to the customizer; OK also saves. The state captured in the constructor is what
 * Reset and Cancel return to, so it must be taken before any layout is applied. FActiveList
 * records which list the user is working in and decides between Add and Remove.
 */
#include "app/ui/toolbar_edit_form.h"

#include "app/core/message_boxes.h"
#include "app/ui/dialog_button.h"
#include "app/ui/toolbar_button_list.h"
#include "kit/nolt_radio_button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace {

QRadioButton *NewRadio(const QString &caption, const char *name, QWidget *parent)
{
    auto *radio = new kit::TnoltRadioButton(caption, parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

// Two buttons one above the other, in the middle of the column.
QVBoxLayout *CentredColumn(QWidget *upper, QWidget *lower)
{
    auto *column = new QVBoxLayout;
    column->addStretch();
    column->addWidget(upper);
    column->addWidget(lower);
    column->addStretch();
    return column;
}

// Any style other than 1 counts as large, the same choice SetOptionButtons makes.
int IconSideOf(int imageStyle)
{
    return imageStyle == 1 ? TToolbarCustomizer::SmallIconSize : TToolbarCustomizer::LargeIconSize;
}

} // namespace

TToolbarEditForm::TToolbarEditForm(TToolbarCustomizer &customizer, QWidget *parent)
    : kit::TWinMagnetForm(parent), FCustomizer(customizer), FStartOptions(customizer.ReadToolbarOptions()),
      FStartState(customizer.CaptureState())
{
    setObjectName(QStringLiteral("ToolbarEditForm"));
    setWindowTitle(QStringLiteral("Customize Toolbar"));
    BuildControls();
    setFixedSize(478, 365);
    // Comes last because it fills the controls that BuildControls creates.
    ShowLayout(FStartOptions);
}

void TToolbarEditForm::BuildControls()
{
    FAvailable = new TToolbarButtonList(QStringLiteral("lstAvailable"), this);
    FSelected = new TToolbarButtonList(QStringLiteral("lstSelected"), this);
    FInsert = NewDialogButton(QStringLiteral("Add >"), "btnInsert", this);
    FRemove = NewDialogButton(QStringLiteral("< Remove"), "btnRemove", this);
    FUp = NewDialogButton(QStringLiteral("Up"), "TeButton1", this);
    FDown = NewDialogButton(QStringLiteral("Down"), "TeButton2", this);
    // The move buttons leave the focus in the lists, which decides what they may do.
    for (QPushButton *button : {FInsert, FRemove, FUp, FDown})
        button->setFocusPolicy(Qt::NoFocus);

    for (TToolbarButtonList *list : {FAvailable, FSelected}) {
        // The lambda captures the list it is set on, so that list is the target and the reported
        // source is where the entry came from.
        list->OnDropped = [this, list](TToolbarButtonList *source, int row) { lstSelectedDragDrop(list, source, row); };
        list->OnStateChanged = [this, list] { ListStateChanged(list); };
    }
    connect(FAvailable, &QListWidget::itemDoubleClicked, this, &TToolbarEditForm::btnInsertClick);
    connect(FSelected, &QListWidget::itemDoubleClicked, this, &TToolbarEditForm::btnRemoveClick);
    connect(FInsert, &QPushButton::clicked, this, &TToolbarEditForm::btnInsertClick);
    connect(FRemove, &QPushButton::clicked, this, &TToolbarEditForm::btnRemoveClick);
    connect(FUp, &QPushButton::clicked, this, &TToolbarEditForm::TeButton1Click);
    connect(FDown, &QPushButton::clicked, this, &TToolbarEditForm::TeButton2Click);

    // Radio buttons exclude each other within one parent, so the two group boxes keep caption mode
    // and icon size independent.
    auto *captions = new QGroupBox(QStringLiteral(" &Button Captions "), this);
    FCaptionsUnder = NewRadio(QStringLiteral("Show captions under icon"), "RadioButton1", captions);
    FCaptionsRight = NewRadio(QStringLiteral("Show captions on the right"), "TeRadioButton3", captions);
    FNoCaptions = NewRadio(QStringLiteral("No captions"), "RadioButton2", captions);
    auto *captionsLayout = new QVBoxLayout(captions);
    auto *iconSize = new QGroupBox(QStringLiteral(" Icon Size "), this);
    FLargeIcons = NewRadio(QStringLiteral("Large Icons (24x24)"), "TeRadioButton1", iconSize);
    FSmallIcons = NewRadio(QStringLiteral("Small Icons (16x16)"), "TeRadioButton2", iconSize);
    auto *iconLayout = new QVBoxLayout(iconSize);
    for (QRadioButton *radio : {FCaptionsUnder, FCaptionsRight, FNoCaptions}) {
        captionsLayout->addWidget(radio);
        // clicked is sent for the user's clicks but not for setChecked, so showing stored options
        // does not mark the form as changed.
        connect(radio, &QRadioButton::clicked, this, [this] { SetChanged(true); });
    }
    for (QRadioButton *radio : {FLargeIcons, FSmallIcons}) {
        iconLayout->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this] {
            SetChanged(true);
            // Previews the size in the two lists; the toolbar itself waits for Apply or OK.
            SetIconStyle(ChosenOptions().ImageStyle);
        });
    }
    iconLayout->addStretch();

    FRestore = NewDialogButton(QStringLiteral("Reset"), "btnRestore", this);
    FApply = NewDialogButton(QStringLiteral("Apply"), "btnApply", this);
    auto *ok = NewDialogButton(QStringLiteral("&OK"), "btnOK", this);
    ok->setDefault(true);
    auto *cancel = NewDialogButton(QStringLiteral("&Cancel"), "btnCancel", this);
    connect(FRestore, &QPushButton::clicked, this, &TToolbarEditForm::btnRestoreClick);
    connect(FApply, &QPushButton::clicked, this, &TToolbarEditForm::btnApplyClick);
    connect(ok, &QPushButton::clicked, this, &TToolbarEditForm::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TToolbarEditForm::btnCancelClick);

    auto *lists = new QGridLayout;
    // Each caption may run on over the buttons beside its list.
    lists->addWidget(new QLabel(QStringLiteral("Available toolbar buttons:"), this), 0, 0, 1, 2);
    lists->addWidget(FAvailable, 1, 0);
    lists->addLayout(CentredColumn(FInsert, FRemove), 1, 1);
    lists->addWidget(new QLabel(QStringLiteral("Current toolbar buttons:"), this), 0, 2, 1, 2);
    lists->addWidget(FSelected, 1, 2);
    lists->addLayout(CentredColumn(FUp, FDown), 1, 3);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);

    auto *options = new QHBoxLayout;
    options->addWidget(captions, 3);
    options->addWidget(iconSize, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FRestore);
    buttons->addWidget(FApply);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);
}

// The order matters. The icon size comes first because separator icons are drawn at that size, and
// the available list comes before the selected one, which takes its entries from it.
// SetChanged(false) must follow the filling, since each move sets the flag. Focus ends on the
// available list, so Add starts out enabled and Remove disabled.
void TToolbarEditForm::ShowLayout(const TToolbarOptions &options)
{
    SetOptionButtons(options);
    SetIconStyle(options.ImageStyle);
    SetAvailableList();
    SetSelectedList();
    SetChanged(false);
    FSelected->SelectEntry(FSelected->item(0));
    FocusList(FSelected);
    FAvailable->SelectEntry(FAvailable->item(0));
    FocusList(FAvailable);
}

QIcon TToolbarEditForm::SeparatorIcon() const
{
    // The size is the one SetIconStyle gave the list. At 24 pixels the line stands at x = 12 from
    // y = 2 to 21, at 16 pixels at x = 8 from 2 to 13.
    const QSize size = FAvailable->iconSize();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    const int x = size.width() / 2;
    painter.drawLine(x, 2, x, size.height() - 3);
    return QIcon(pixmap);
}

QListWidgetItem *TToolbarEditForm::NewEntry(const QString &caption) const
{
    auto *entry = new QListWidgetItem(caption);
    // ButtonIcon has no icon for the separator caption, so one is drawn here. The caption is an
    // entry's whole identity: it finds the icon now and names the button when the layout is
    // applied.
    entry->setIcon(caption == ToolbarSeparatorText() ? SeparatorIcon() : FCustomizer.ButtonIcon(caption));
    return entry;
}

void TToolbarEditForm::SetAvailableList()
{
    FAvailable->clear();
    // The list starts with a separator entry that serves as a template: adding it to the selected
    // list copies it.
    FAvailable->addItem(NewEntry(ToolbarSeparatorText()));
    for (const TToolbarItem &item : FCustomizer.Items())
        if (item.Kind == TToolbarItemKind::Button)
            FAvailable->addItem(NewEntry(item.Caption));
}

// Starts from a full available list and moves over the captions now on the toolbar, leaving the
// unused buttons behind. Since a moved button leaves the available list, two buttons with the same
// caption are matched one after the other.
void TToolbarEditForm::SetSelectedList()
{
    FSelected->clear();
    for (const QString &caption : CaptureToolbarLayout(FCustomizer.Items())) {
        const QList<QListWidgetItem *> found = FAvailable->findItems(caption, Qt::MatchExactly);
        // A caption without an entry in the available list is skipped.
        if (found.isEmpty())
            continue;
        FAvailable->SelectEntry(found.first());
        lstSelectedDragDrop(FSelected, FAvailable, -1);
    }
}

// Moves the source's selected entry to the target; a row below 0 means the end. Buttons are moved,
// but separators differ between the lists: going to the selected list leaves the template in
// place, and going back just deletes the entry, as the template is already there. Dropping within
// one list reorders it.
void TToolbarEditForm::lstSelectedDragDrop(TToolbarButtonList *target, TToolbarButtonList *source, int row)
{
    QListWidgetItem *entry = source ? source->SelectedEntry() : nullptr;
    if (!entry)
        return;
    const bool separator = entry->text() == ToolbarSeparatorText();
    QListWidgetItem *shown = nullptr;
    if (separator && source == FSelected && target == FAvailable) {
        shown = FAvailable->findItems(ToolbarSeparatorText(), Qt::MatchExactly).value(0);
    } else {
        shown = entry->clone();
        // The copy goes in before the original comes out, so the row still means the entry dropped
        // on. In A, B, C, dragging A onto C inserts at 2, giving A, B, A, C; removing row 0 leaves
        // B, A, C.
        target->insertItem(row < 0 ? target->count() : row, shown);
    }
    if (!(separator && source == FAvailable && target == FSelected))
        delete source->takeItem(source->row(entry));
    target->SelectEntry(shown);
    FocusList(target);
    SetChanged(true);
}

void TToolbarEditForm::btnInsertClick()
{
    if (FAvailable->SelectedEntry())
        lstSelectedDragDrop(FSelected, FAvailable, -1);
}

void TToolbarEditForm::btnRemoveClick()
{
    if (FSelected->SelectedEntry())
        lstSelectedDragDrop(FAvailable, FSelected, -1);
}

void TToolbarEditForm::MoveSelectedEntry(int step)
{
    QListWidgetItem *entry = FSelected->SelectedEntry();
    const int row = entry ? FSelected->row(entry) : -1;
    // Nothing selected, or a step past either end, leaves the list alone: with 3 entries, row 2
    // and step 1 give 3, which is out of range.
    if (row < 0 || row + step < 0 || row + step >= FSelected->count())
        return;
    FSelected->takeItem(row);
    // The same item goes back in, counted in the list without it: moving A down in A, B, C takes
    // it from B, C and inserts it at 1, giving B, A, C. Taking it out loses the selection, so it
    // is selected again.
    FSelected->insertItem(row + step, entry);
    FSelected->SelectEntry(entry);
    FocusList(FSelected);
}

void TToolbarEditForm::TeButton1Click()
{
    MoveSelectedEntry(-1);
}

void TToolbarEditForm::TeButton2Click()
{
    MoveSelectedEntry(1);
}

void TToolbarEditForm::btnRestoreClick()
{
    // The toolbar goes back first, because ShowLayout fills both lists from the toolbar's items.
    FCustomizer.RestoreState(FStartState);
    ShowLayout(FStartOptions);
}

void TToolbarEditForm::btnApplyClick()
{
    QStringList buttons;
    // The captions in list order are the whole layout passed on; buttons left in the available
    // list are not named in it.
    for (int i = 0; i < FSelected->count(); ++i)
        buttons << FSelected->item(i)->text();
    FCustomizer.ApplyToolbarLayout(buttons, ChosenOptions());
    UpdateArrowButtons();
}

void TToolbarEditForm::btnOKClick()
{
    // Saving reads the toolbar and not the lists, so the edits have to be applied before the save.
    btnApplyClick();
    const bool saved = FCustomizer.SaveToolbarLayout(ChosenOptions());
    accept();
    // As with the settings' OK: the layout stays in force and the failure is said; the settings
    // are written again at the next Log Off or exit.
    if (!saved)
        ShowMessageBox(mkError, FCustomizer.SaveError());
}

void TToolbarEditForm::btnCancelClick()
{
    reject();
}

void TToolbarEditForm::reject()
{
    // Undoes layouts already shown with Apply. Placing it in reject covers Escape as well as the
    // Cancel button, since QDialog sends both here.
    FCustomizer.RestoreState(FStartState);
    kit::TWinMagnetForm::reject();
}

void TToolbarEditForm::SetIconStyle(int imageStyle)
{
    // Both lists get the new size before the separator entries are redrawn, because SeparatorIcon
    // reads it from the list. Button entries keep their QIcon, which supplies the new size itself.
    const int side = IconSideOf(imageStyle);
    for (TToolbarButtonList *list : {FAvailable, FSelected})
        list->setIconSize({side, side});
    for (TToolbarButtonList *list : {FAvailable, FSelected})
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == ToolbarSeparatorText())
                list->item(i)->setIcon(SeparatorIcon());
}

// Caption mode 1 is captions on the right and 2 none; any other value selects captions under the
// icon. Image style 1 is small icons, any other large.
void TToolbarEditForm::SetOptionButtons(const TToolbarOptions &options)
{
    (options.CaptionMode == 1   ? FCaptionsRight
     : options.CaptionMode == 2 ? FNoCaptions
                                : FCaptionsUnder)
        ->setChecked(true);
    (options.ImageStyle == 1 ? FSmallIcons : FLargeIcons)->setChecked(true);
}

TToolbarOptions TToolbarEditForm::ChosenOptions() const
{
    // The caption mode comes first, then the image style: captions on the right with small icons
    // give {1, 1}.
    return {FCaptionsRight->isChecked() ? 1 : FNoCaptions->isChecked() ? 2 : 0, FSmallIcons->isChecked() ? 1 : 0};
}

void TToolbarEditForm::FocusList(TToolbarButtonList *list)
{
    list->setFocus();
    // Set directly rather than left to the focus event, which does not arrive while the form is
    // still hidden, as during construction.
    FActiveList = list;
    UpdateArrowButtons();
}

void TToolbarEditForm::ListStateChanged(TToolbarButtonList *list)
{
    // A selection changed by code in the list without the focus must not make that list the active
    // one; the buttons are refreshed either way.
    if (list->hasFocus())
        FActiveList = list;
    UpdateArrowButtons();
}

void TToolbarEditForm::UpdateArrowButtons()
{
    // At most one of the two is enabled, as each requires its own list to be active and to have a
    // selection.
    FInsert->setEnabled(FActiveList == FAvailable && FAvailable->SelectedEntry());
    FRemove->setEnabled(FActiveList == FSelected && FSelected->SelectedEntry());
}

void TToolbarEditForm::SetChanged(bool changed)
{
    FRestore->setEnabled(changed);
    FApply->setEnabled(changed);
}

// Runs the editor modally. The result is true after OK even if saving failed, because the form is
// accepted before the failure is shown.
bool RunToolbarEditor(QWidget *owner, TToolbarCustomizer &customizer)
{
    TToolbarEditForm form(customizer, owner);
    return form.exec() == QDialog::Accepted;
}

} // namespace bv
