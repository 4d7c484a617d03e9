#pragma once

#include "app/ui/toolbar_customizer.h"
#include "kit/win_magnet_form.h"

class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace bv {

class TToolbarButtonList;

// "Customize Toolbar": the available buttons and the toolbar's current buttons side by side,
// moved between and within the lists by "Add >", "< Remove", "Up", "Down", double clicks and
// dragging; the caption mode and icon size; "Reset", "Apply", "&OK", "&Cancel". Nothing is
// stored before "&OK"; every way of cancelling puts the toolbar back as it was when the
// dialog was made.
class TToolbarEditForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    TToolbarEditForm(TToolbarCustomizer &customizer, QWidget *parent = nullptr);

    // Moves the selected entry of source into target before the entry at row (-1: at the
    // end). "Separator" is copied, not moved, out of the available list, and dropped when it
    // goes back there.
    void lstSelectedDragDrop(TToolbarButtonList *target, TToolbarButtonList *source, int row);

    void btnInsertClick();
    void btnRemoveClick();
    void TeButton1Click(); // Up
    void TeButton2Click(); // Down
    void btnRestoreClick();
    void btnApplyClick();
    void btnOKClick();
    void btnCancelClick();

    // Cancel, Escape and the close box: the toolbar goes back to its state at creation.
    void reject() override;

private:
    void BuildControls();
    void ShowLayout(const TToolbarOptions &options);
    void SetAvailableList();
    void SetSelectedList();
    QListWidgetItem *NewEntry(const QString &caption) const;
    QIcon SeparatorIcon() const;
    void SetIconStyle(int imageStyle);
    void SetOptionButtons(const TToolbarOptions &options);
    TToolbarOptions ChosenOptions() const;
    void MoveSelectedEntry(int step);
    void FocusList(TToolbarButtonList *list);
    void ListStateChanged(TToolbarButtonList *list);
    void UpdateArrowButtons();
    void SetChanged(bool changed);

    TToolbarCustomizer &FCustomizer;
    TToolbarOptions FStartOptions;
    TToolbarState FStartState;

    TToolbarButtonList *FAvailable;
    TToolbarButtonList *FSelected;
    TToolbarButtonList *FActiveList = nullptr;
    QPushButton *FInsert;
    QPushButton *FRemove;
    QPushButton *FUp;
    QPushButton *FDown;
    QRadioButton *FCaptionsUnder;
    QRadioButton *FCaptionsRight;
    QRadioButton *FNoCaptions;
    QRadioButton *FLargeIcons;
    QRadioButton *FSmallIcons;
    QPushButton *FRestore;
    QPushButton *FApply;
};

// Runs the toolbar editor modally over owner; true when it was closed with "&OK".
bool RunToolbarEditor(QWidget *owner, TToolbarCustomizer &customizer);

} // namespace bv
