/*
 * Builds a set of the program's dialogs and checks that their controls come from the kit rather
 * than from stock Qt. One test constructs each dialog through a table of factories and hands it to
 * a helper that lists stock controls, expecting an empty list. The other looks up the note panel
 * on the two user dialogs and compares its border, bevel and colour. No dialog is shown or run, so
 * both tests see only what construction leaves behind.
 */
#include "app/core/date_text.h"
#include "app/core/user_settings.h"
#include "app/ui/change_pass_form.h"
#include "app/ui/file_tool_form.h"
#include "app/ui/input_form.h"
#include "app/ui/item_form.h"
#include "app/ui/new_user_form.h"
#include "app/ui/pass_gen_form.h"
#include "app/ui/settings_form.h"
#include "app/ui/splash_form.h"
#include "app_fixture.h"
#include "kit/nolt_combo_box.h"
#include "kit/nolt_edit.h"
#include "kit/nolt_panel.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <functional>
#include <memory>
#include <vector>

using namespace bv;
using namespace bvtest;

namespace {

// The text fields and drop-down lists of a dialog that are not the kit's: line edits that are
// not kit edits (those inside spin boxes and stock combo boxes belong to them) and stock combo
// boxes, by name, one per line.
QString StockControls(QWidget *dialog)
{
    QStringList found;
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
        // Spin boxes and combo boxes hold their inner QLineEdit as a direct child, so looking at
        // the immediate parent is enough to leave it out.
        const bool owned =
            qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) || qobject_cast<QComboBox *>(edit->parentWidget());
        if (!owned && !qobject_cast<kit::TnoltEdit *>(edit))
            found << QStringLiteral("edit ") + edit->objectName();
    }
    // There is no kit test here: anything derived from QComboBox is reported, even though its
    // inner edit was skipped above.
    for (QComboBox *combo : dialog->findChildren<QComboBox *>())
        found << QStringLiteral("combo box ") + combo->objectName();
    // An unnamed control still leaves its "edit " or "combo box " prefix, so an empty result means
    // that nothing was found.
    return found.join(QLatin1Char('\n'));
}

class DialogKitControls : public AppFixture
{
};

} // namespace

TEST_F(DialogKitControls, TextFieldsAndDropDownListsOfTheDialogsAreTheKits)
{
    const TUserSettings settings;
    const std::vector<std::function<std::unique_ptr<QWidget>()>> dialogs = {
        [] { return std::make_unique<TSplashForm>(); },
        [] { return std::make_unique<TNewUserForm>(); },
        [] { return std::make_unique<TChangePassForm>(QByteArray("old")); },
        [] { return std::make_unique<TInputForm>(); },
        [] { return std::make_unique<TItemForm>(); },
        [] { return std::make_unique<TPassGenForm>(QString()); },
        [] { return std::make_unique<TFileToolForm>(TFileCryptDirection::Encrypt, QString()); },
        [] { return std::make_unique<TFileToolForm>(TFileCryptDirection::Decrypt, QString()); },
        [&settings] {
            return std::make_unique<TSettingsForm>(
                settings, [](int style, TDateTime value) { return FormatDateStyle(style, value); });
        },
    };
    for (const auto &create : dialogs) {
        const std::unique_ptr<QWidget> dialog = create();
        SCOPED_TRACE(dialog->metaObject()->className());
        EXPECT_EQ(StockControls(dialog.get()), QString());
    }
}

TEST_F(DialogKitControls, NotesOnTheUserDialogsAreKitPanels)
{
    TNewUserForm newUser;
    TChangePassForm changePass(QByteArray("old"));
    const struct
    {
        QWidget *dialog;
        // The bytes run blue, green, red from the high end down, so 0xE1FFFF is blue 0xE1 with
        // full green and red.
        bv::TColor color;
    } notes[] = {
        {&newUser, 0xFFFFFF},    // white
        {&changePass, 0xE1FFFF}, // pale yellow
    };
    for (const auto &[dialog, color] : notes) {
        SCOPED_TRACE(dialog->metaObject()->className());
        auto *note = Find<kit::TnoltPanel>(dialog, "RzPanel2");
        EXPECT_EQ(note->BorderStyle(), kit::bsSingle);
        EXPECT_EQ(note->BevelOuter(), kit::bvNone);
        EXPECT_EQ(note->Color(), color);
    }
}
