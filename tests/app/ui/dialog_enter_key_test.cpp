// Enter in every dialog of the program, pressed as a keyboard user presses it: on a push button
// that Tab brought the focus to, Enter presses that button, never the default one; on an edit it
// presses the dialog's default button.

#include "app/core/user_settings.h"
#include "app/ui/about_form.h"
#include "app/ui/app_tip_form.h"
#include "app/ui/change_pass_form.h"
#include "app/ui/file_tool_form.h"
#include "app/ui/input_form.h"
#include "app/ui/item_form.h"
#include "app/ui/new_user_form.h"
#include "app/ui/pass_gen_form.h"
#include "app/ui/replace_file_form.h"
#include "app/ui/sel_disk_folder_form.h"
#include "app/ui/settings_form.h"
#include "app/ui/splash_form.h"
#include "app/ui/toolbar_customizer.h"
#include "app/ui/toolbar_edit_form.h"
#include "dialog_test_env.h"
#include "keyboard_walk.h"
#include "kit/message_dialog.h"
#include "kit/mm_button.h"
#include "main_window_stand_in.h"
#include "support/temp_dir.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using namespace bv;
using namespace bvtest;

namespace {

// A button that Enter should press when it has the focus: a push or tool button, or a kit button
// that is not a member of a choice group. Check boxes and radio buttons are choices, not commands.
bool IsPushButton(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return !button->isCheckable();
    if (const auto *button = qobject_cast<const kit::TMMButton *>(widget))
        return button->GroupIndex() == 0;
    return false;
}

// The settings' date styles as plain numbers.
QString DateText(int style, TDateTime)
{
    return QString::number(style);
}

bool IsTextEdit(const QWidget *widget)
{
    const auto *edit = qobject_cast<const QLineEdit *>(widget);
    return edit && !edit->isReadOnly();
}

// Every button of a dialog reports its click here, so a test sees which one acted.
class ClickLog
{
public:
    explicit ClickLog(QWidget &dialog)
    {
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
            QObject::connect(button, &QAbstractButton::clicked, &dialog, [this, button] { FClicked << button; });
        for (kit::TMMButton *button : dialog.findChildren<kit::TMMButton *>()) {
            button->OnClick = [this, then = button->OnClick](kit::TMMButton *sender) {
                FClicked << sender;
                if (then)
                    then(sender);
            };
        }
    }
    const QList<const QWidget *> &Clicked() const { return FClicked; }

private:
    QList<const QWidget *> FClicked;
};

// Closes whatever a pressed button opens over the dialog (a message box, a file dialog, the date
// pop-up, a menu), so that each press comes back.
class CloseWhatOpens
{
public:
    explicit CloseWhatOpens(QWidget *dialog)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [dialog] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == dialog)
                return;
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            else
                modal->close();
        });
        FTimer.start(5);
    }

private:
    QTimer FTimer;
};

struct DialogCase
{
    const char *name;
    std::function<std::unique_ptr<QDialog>()> open;
};

class DialogEnterKey : public DialogTest
{
protected:
    DialogEnterKey() { FToolbarCustomizer.InitToolbarCustomizer(FWindow.MainToolbar, Registry(), FToolbarKey); }

    // Every dialog of the program, on the page that shows its buttons.
    std::vector<DialogCase> Dialogs()
    {
        const QString user = QStringLiteral("ann");
        return {
            {"message box",
             [] {
                 auto box = std::make_unique<kit::TteDynaMess>();
                 box->Prepare({platform::mkConfirmation, platform::TMessageButtons::YesNoCancel,
                               QStringLiteral("Do you want to save changes to Personal.bvf"), QString()});
                 return box;
             }},
            {"login", [] { return std::make_unique<TSplashForm>(); }},
            {"new user", [] { return std::make_unique<TNewUserForm>(); }},
            {"change file password", [] { return std::make_unique<TChangePassForm>(QByteArray("old")); }},
            {"file password", [] { return std::make_unique<TInputForm>(); }},
            {"item editor (date buttons)", [user] { return std::make_unique<TItemForm>(nullptr, user); }},
            {"settings, General page", [] { return std::make_unique<TSettingsForm>(TUserSettings(), DateText); }},
            {"settings, Passwords Data List page (preview buttons)",
             [] {
                 auto form = std::make_unique<TSettingsForm>(TUserSettings(), DateText);
                 form->ShowPage(TSettingsForm::pgPasswordsDataList);
                 return form;
             }},
            {"toolbar customiser", [this] { return std::make_unique<TToolbarEditForm>(FToolbarCustomizer); }},
            {"encrypt files", [user] { return std::make_unique<TFileToolForm>(TFileCryptDirection::Encrypt, user); }},
            {"decrypt files", [user] { return std::make_unique<TFileToolForm>(TFileCryptDirection::Decrypt, user); }},
            {"folder picker",
             [this] {
                 auto picker = std::make_unique<TSelDiskFolderForm>();
                 picker->SetPath(FDir.path());
                 return picker;
             }},
            {"replace file", [this] { return std::make_unique<TReplaceFileForm>(FDir.file("notes.txt")); }},
            {"password generator", [user] { return std::make_unique<TPassGenForm>(user); }},
            {"tips", [] { return std::make_unique<TAppTipForm>(); }},
            {"about", [] { return std::make_unique<TfAbout>(); }},
        };
    }

    // Opens the dialog as the active window with the focus where it puts it.
    static std::unique_ptr<QDialog> Show(const DialogCase &dialog)
    {
        std::unique_ptr<QDialog> form = dialog.open();
        form->show();
        form->activateWindow();
        QApplication::processEvents();
        return form;
    }

    TempDir FDir;
    ScopedEnv FDataEnv{"BRIMVANE_DATA_DIR", FDir.file(QStringLiteral("data"))};
    MainWindowStandIn FWindow;
    TToolbarCustomizer FToolbarCustomizer;
    const QString FToolbarKey = QStringLiteral("Software\\Brimvane 1.90\\ann\\MainToolbarOrder");
};

} // namespace

// Tab to each push button of each dialog in turn, Enter: the button that had the focus, and no
// other, is the one that acted. With the focus on an edit, Enter presses the default button.
TEST_F(DialogEnterKey, EnterPressesTheFocusedButtonInEveryDialog)
{
    for (const DialogCase &dialog : Dialogs()) {
        SCOPED_TRACE(dialog.name);
        // The Tab stops of a first opening: their names and what they are.
        struct Stop
        {
            QString name;
            bool button;
            bool edit;
        };
        QList<Stop> stops;
        {
            std::unique_ptr<QDialog> form = Show(dialog);
            for (QWidget *stop : TabStops())
                stops.append({stop->objectName(), IsPushButton(stop), IsTextEdit(stop)});
        }
        int buttons = 0;
        bool editTried = false;
        for (qsizetype stop = 0; stop < stops.size(); ++stop) {
            const bool button = stops[stop].button;
            if (!button && (editTried || !stops[stop].edit))
                continue;
            std::unique_ptr<QDialog> form = Show(dialog);
            for (qsizetype i = 0; i < stop; ++i)
                Key(Qt::Key_Tab);
            QWidget *focused = Focused();
            ASSERT_NE(focused, nullptr);
            ASSERT_EQ(focused->objectName(), stops[stop].name);
            SCOPED_TRACE(focused->objectName().toStdString());
            ClickLog log(*form);
            CloseWhatOpens closer(form.get());
            QPushButton *defaultButton = nullptr;
            for (QPushButton *candidate : form->findChildren<QPushButton *>())
                if (candidate->isDefault() && candidate->isVisible())
                    defaultButton = candidate;
            Key(Qt::Key_Return);
            if (button) {
                ++buttons;
                EXPECT_EQ(log.Clicked(), QList<const QWidget *>{focused}) << "Enter pressed another button";
            } else {
                editTried = true;
                ASSERT_NE(defaultButton, nullptr) << "a dialog with an edit has a default button";
                const QList<const QWidget *> expected =
                    defaultButton->isEnabled() ? QList<const QWidget *>{defaultButton} : QList<const QWidget *>{};
                EXPECT_EQ(log.Clicked(), expected) << "Enter on an edit presses the default button";
            }
        }
        EXPECT_GT(buttons, 0) << "Tab reaches the dialog's buttons";
    }
}
