#pragma once

#include "app/core/user_settings.h"
#include "base/date_time.h"
#include "kit/win_magnet_form.h"

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace kit {
class TnoltComboBox;
}

namespace bv {

class TAreaPreview;

// The text of a moment in one of the twelve date styles (the date-style formatter of the
// utility routines); the date-style drop-down lists the current moment in each.
using TDateStyleText = std::function<QString(int style, TDateTime value)>;

// "Brimvane - Settings": a page tree on the left, the selected page in a group box captioned
// with the page's name on the right, and "&Help", "&OK", "&Cancel". The controls are filled
// from a settings record when the form is made; StoreSettings copies them back.
class TSettingsForm : public kit::TWinMagnetForm
{
    Q_OBJECT

public:
    // Pages, in the order of the tree.
    enum TPage : int {
        pgGeneral,
        pgMinimizing,
        pgWindowDisplay,
        pgPasswordsDataList,
        pgNavigator,
        pgOpeningAndSaving,
        pgEncryption,
        PageCount
    };

    TSettingsForm(const TUserSettings &settings, TDateStyleText dateStyleText, QWidget *parent = nullptr);

    // Copies every control back into settings; values the dialog does not show stay as they are.
    void StoreSettings(TUserSettings &settings) const;

    // The page on show; ShowPage selects its tree node.
    int CurrentPage() const;
    void ShowPage(int page);

private:
    // A yes/no setting shown by a check box or by the first choice of a two-choice group.
    struct TBoolBinding
    {
        bool TUserSettings::*Member;
        QAbstractButton *On;
        QAbstractButton *Off; // the second choice; null for a check box
    };
    struct TIntBinding
    {
        int TUserSettings::*Member;
        QSpinBox *Box;
    };

    void BuildTree();
    QWidget *BuildGeneralPage();
    QWidget *BuildMinimizingPage();
    QWidget *BuildWindowDisplayPage();
    QWidget *BuildPasswordsDataListPage();
    QWidget *BuildNavigatorPage();
    QWidget *BuildOpeningAndSavingPage();
    QWidget *BuildEncryptionPage();

    QAbstractButton *AddCheck(QVBoxLayout *layout, const QString &caption, bool TUserSettings::*member,
                              const char *name);
    // A group of two choices: onCaption checked while the setting is on, offCaption otherwise;
    // the choices are listed in that order unless offFirst.
    QGroupBox *AddChoice(QVBoxLayout *layout, const QString &title, const QString &onCaption, const QString &offCaption,
                         bool TUserSettings::*member, const char *name, bool offFirst = false);
    QSpinBox *AddNumber(int TUserSettings::*member, int minimum, int maximum, const char *name);
    void FillControls();
    void PageSelected(QTreeWidgetItem *current, QTreeWidgetItem *previous);

    TUserSettings FSettings; // the values the form was filled from
    TDateStyleText FDateStyleText;
    std::vector<TBoolBinding> FBools;
    std::vector<TIntBinding> FInts;

    QTreeWidget *FTree;
    QGroupBox *FPageGroup;
    QStackedWidget *FNotebook;
    QSpinBox *FExpirySeconds = nullptr;
    TAreaPreview *FListPreview = nullptr;
    TAreaPreview *FNotesPreview = nullptr;
    TAreaPreview *FLabelsPreview = nullptr;
    TAreaPreview *FDataPreview = nullptr;
    kit::TnoltComboBox *FDateStyle = nullptr;
    QButtonGroup *FCryptMethod = nullptr;
};

// Runs the settings dialog modally over owner; on OK copies the controls into settings and
// returns true. The caller then applies and saves the settings.
bool RunSettingsDialog(QWidget *owner, TUserSettings &settings, const TDateStyleText &dateStyleText);

} // namespace bv
