#pragma once

#include "app/core/vault_tree.h"
#include "app/ui/main_window.h"
#include "app_fixture.h"
#include "modal_script.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTreeView>

#include <gtest/gtest.h>

namespace bvtest {

// A person's ways into a logged-in main window.

// Shows the main window without its tips and logs name in at the login window, as a person does;
// false when the window did not open or the login window asked something unexpected.
inline bool ShowLoggedIn(bv::TMain &main, const QString &name, const QString &password)
{
    main.OnShowTips = nullptr;
    ModalScript script;
    script.Then([name, password](QWidget *login) { LogIn(login, name, password); });
    return main.FormShow() && script.Errors().isEmpty();
}

// The command with the given object name; a missing one fails the test.
inline QAction *Action(const bv::TMain &main, const char *name)
{
    auto *action = main.findChild<QAction *>(QLatin1String(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// The first folder of the vault (in tree order) with the given name; null when there is none.
inline bv::TFolderNode *FolderNamed(bv::TMain &main, const QString &name)
{
    for (bv::TFolderNode *folder : main.Vault().Tree().PreOrder())
        if (folder->Data.Name.text() == name)
            return folder;
    return nullptr;
}

// Adds a sub folder of the focused folder through the command and names it in the in-place
// editor, as a person would. The new folder has the focus afterwards.
inline bv::TFolderNode *AddSubFolder(bv::TMain &main, const QString &name)
{
    Action(main, "TBItem26")->trigger();
    auto *tree = main.findChild<QTreeView *>(QStringLiteral("vst"));
    // Editors of earlier edits may still wait for their deletion, hidden.
    QLineEdit *editor = nullptr;
    for (QLineEdit *edit : tree->viewport()->findChildren<QLineEdit *>())
        if (edit->isVisible())
            editor = edit;
    EXPECT_NE(editor, nullptr);
    if (!editor)
        return nullptr;
    editor->setText(name);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    return FolderNamed(main, name);
}

// The descriptions of the items of the focused folder, in list order.
inline QStringList ItemDescriptions(bv::TMain &main)
{
    QStringList names;
    for (const bv::TItem &item : main.Vault().Items())
        names << item.Data.Description.text();
    return names;
}

} // namespace bvtest
