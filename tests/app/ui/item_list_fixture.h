#pragma once

#include "app/core/item_list_samples.h"
#include "app/core/message_boxes.h"
#include "app/core/vault.h"
#include "app/ui/details_pane.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/item_list_model.h"
#include "app/ui/item_list_view.h"
#include "kit/nolt_memo.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace bvtest {

// A vault with two folders, the first one focused, and the item list's three controls in a
// shown window: the list on top, the notes memo and the details pane below it. Message boxes
// are answered from Script.
struct ItemListFixture : ::testing::Test
{
    ItemListFixture()
    {
        Folder = Vault.Tree().ResetToNewVault();
        Other = Vault.Tree().NewFolder(Vault.Tree().Home(), "Other");
        Vault.SetFocusedFolder(Folder);
        Controller = new bv::TItemListController(Vault, &Host);
        auto *lower = new QHBoxLayout;
        lower->addWidget(Controller->Notes(), 1);
        lower->addWidget(Controller->Details(), 2);
        auto *layout = new QVBoxLayout(&Host);
        layout->addWidget(Controller->List(), 1);
        layout->addLayout(lower, 1);
        Host.resize(620, 480);
        Host.show();
        Controller->OnModified = [this] { ++Modified; };
        Controller->OnSelectionChanged = [this] { ++SelectionChanges; };
    }

    // Puts items into the focused folder's list, as the vault does when the folder gains the focus.
    void Load(bv::TItemList items)
    {
        Vault.Items() = std::move(items);
        Controller->FolderLoaded();
    }

    bv::TItemListView *List() const { return Controller->List(); }
    bv::TDetailsPane *Details() const { return Controller->Details(); }

    // The centre of a cell of the list, in viewport coordinates.
    QPoint CellCentre(int row, int column = 1) const
    {
        return List()->visualRect(Controller->Model()->index(row, column)).center();
    }

    // The cell texts of one column, top to bottom, joined by "|".
    std::string ColumnTexts(int column) const
    {
        std::string texts;
        for (int row = 0; row < Controller->Model()->rowCount(); ++row)
            texts += (row ? "|" : "") + Controller->Model()->index(row, column).data().toString().toStdString();
        return texts;
    }

    bv::platform::ScriptedMessageService Script;
    bv::platform::ScopedMessageService Installed{Script};
    bv::TVault Vault;
    QWidget Host;
    bv::TFolderNode *Folder = nullptr;
    bv::TFolderNode *Other = nullptr;
    bv::TItemListController *Controller = nullptr;
    int Modified = 0;
    int SelectionChanges = 0;
};

} // namespace bvtest
