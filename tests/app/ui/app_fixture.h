#pragma once

#include "app/core/user_accounts.h"
#include "app/core/users_file.h"
#include "kit/kit_palette.h"
#include "modal_script.h"
#include "platform/message_service.h"
#include "platform/recording_help.h"
#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "platform/service_slot.h"
#include "support/temp_dir.h"

#include "kit/nolt_combo_box.h"
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace bvtest {

// The program's surroundings for one test: its own data folder, an in-memory registry, and
// scripted message boxes, file dialogs and help.
class AppFixture : public ::testing::Test
{
protected:
    AppFixture() { kit::KitResetPalette(); }
    ~AppFixture() override { kit::KitResetPalette(); }

    QString Data(const QString &name) const { return FDir.file(QStringLiteral("data/") + name); }
    bv::platform::Registry &Registry() { return *FRegistry; }

    // Stores a user in the users file.
    void AddUser(const QString &name, const QString &password)
    {
        bv::TUserTable users = bv::LoadUsers(bv::UsersFilePath()).Users;
        bv::CreateUser(users, bv::UsersFilePath(), name, password);
    }

    TempDir FDir;
    ScopedEnv FDataEnv{"BRIMVANE_DATA_DIR", FDir.file(QStringLiteral("data"))};
    bv::platform::ScopedService<bv::platform::Registry, bv::platform::Registry> FRegistry{
        bv::platform::SetAppRegistry, bv::platform::Registry::InMemory()};
    bv::platform::ScopedService<bv::platform::Dialogs, bv::platform::ScriptedDialogs> FDialogs{
        bv::platform::SetAppDialogs, std::make_unique<bv::platform::ScriptedDialogs>()};
    bv::platform::ScopedService<bv::platform::HelpViewer, bv::platform::RecordingHelp> FHelp{
        bv::platform::SetAppHelpViewer, std::make_unique<bv::platform::RecordingHelp>()};
    bv::platform::ScriptedMessageService FMessages;
    bv::platform::ScopedMessageService FMessageScope{FMessages};
};

// The steps of a person at the login window.
inline void LogIn(QWidget *login, const QString &name, const QString &password)
{
    auto *users = Find<kit::TnoltComboBox>(login, "RzComboBox1");
    users->setCurrentIndex(users->findText(name));
    Find<QLineEdit>(login, "RzMultiEdit1")->setText(password);
    Find<QPushButton>(login, "OkButton")->click();
}

inline void FillNewUser(QWidget *form, const QString &name, const QString &password)
{
    Find<QLineEdit>(form, "RzMultiEdit1")->setText(name);
    Find<QLineEdit>(form, "ValueEdit")->setText(password);
    Find<QLineEdit>(form, "Edit1")->setText(password);
    Find<QPushButton>(form, "OkButton")->click();
}

// The steps of a person who creates a user through the login window's "New User" and logs in as
// that user.
inline ModalScript &NewUserAndLogIn(ModalScript &script, const QString &name, const QString &password)
{
    return script
        .Then([name, password](QWidget *login) {
            Find<QPushButton>(login, "MMButton1")->click(); // the next step runs meanwhile
            LogIn(login, name, password);
        })
        .Then([name, password](QWidget *newUser) { FillNewUser(newUser, name, password); });
}

} // namespace bvtest
