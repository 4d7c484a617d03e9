#include "app/core/item_field.h"
#include "app/core/item_list_columns.h"
#include "app/core/item_list_samples.h"
#include "app/core/item_type_table.h"
#include "app/core/vault.h"
#include "app/ui/details_pane.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/item_list_model.h"
#include "app/ui/item_list_view.h"
#include "kit/kit_form_colors.h"
#include "kit/kit_palette.h"
#include "kit/nolt_memo.h"
#include "platform/sys_color.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QSplitter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace bv;
using bvtest::ListItem;

namespace {

// One item of each type, filled as a user would fill it.
TItemList SevenItems()
{
    struct Sample
    {
        TItemType type;
        const char *description, *user, *password;
        TDateTime expiry;
    } samples[] = {
        {itGeneral, "Home router", "admin", "r0uter!", 0},
        {itAtmCashCard, "Travel cash card", "4711", "TC-99812", 46100},
        {itBanking, "Savings account", "Savings", "20-45-77 1234", 0},
        {itCreditCard, "Visa Gold", "4929 1234 5678 9012", "737", 46300},
        {itOfficeBusiness, "Office alarm", "1984", "A-7731", 0},
        {itSoftware, "Photo editor", "j.smith", "PE-2231-XK", 45900},
        {itWebsite, "Online shop", "jsmith@example.com", "s3cret-Shop", 0},
    };
    TItemList items;
    for (const Sample &s : samples) {
        TItem item = ListItem(s.type, s.description, s.user, s.password, s.expiry);
        item.Data.DateAdded = 45300;
        items.push_back(item);
    }
    TItem &bank = items[2];
    SetFieldText(bank, TItemField::FieldD, "Mrs A. Jones");
    SetFieldText(bank, TItemField::FieldE, "1 High Street\r\nSpringfield\r\nSP1 2AB");
    SetFieldText(bank, TItemField::FieldF, "Tel 01234 567890\r\nFax 01234 567891");
    SetFieldText(bank, TItemField::FieldG, "www.example-bank.com");
    SetFieldText(bank, TItemField::FieldH, "help@example-bank.com");
    SetFieldText(bank, TItemField::FieldC, "20-45-77");
    bank.Notes = "Statements arrive on the 1st of the month.\r\nOnline banking since 2019.";
    bank.Data.Selected = 1;
    return items;
}

} // namespace

// The item list, notes and details of a folder with one item of each type, the Banking item
// selected, in the default blue. With BV_SCREENSHOT_DIR set the picture is saved there.
TEST(ItemListPicture, SevenTypesWithTheDetailsOfOne)
{
    kit::KitSetBaseColor(kit::KitDefaultBlue);
    const auto resetPalette = qScopeGuard([] { kit::KitResetPalette(); });
    TVault vault;
    vault.SetFocusedFolder(vault.Tree().ResetToNewVault());
    vault.Items() = SevenItems();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Item list"));
    auto *rows = new QSplitter(Qt::Vertical, &window);
    TItemListController controller(vault, rows);
    auto *lower = new QSplitter(Qt::Horizontal, rows);
    rows->addWidget(controller.List());
    rows->addWidget(lower);
    lower->addWidget(controller.Notes());
    lower->addWidget(controller.Details());
    lower->setSizes({200, 330});
    rows->setSizes({200, 260});
    (new QVBoxLayout(&window))->addWidget(rows);
    window.resize(560, 480);
    kit::KitApplyColorsToForm(&window);
    TUserSettings settings;
    controller.ApplyAppearance(settings);
    controller.ApplyLayout(settings);
    controller.FolderLoaded();
    controller.SortBy(icType); // the types are in code order already: the glyph shows, nothing moves
    window.show();
    window.activateWindow();
    controller.List()->setFocus();
    QApplication::processEvents();

    ASSERT_EQ(controller.FocusedRow(), 2);
    EXPECT_EQ(controller.Details()->model()->rowCount(), 11);
    const QImage list = controller.List()->viewport()->grab().toImage();
    const QColor background = platform::ToQColor(settings.List.Background);
    for (int row = 0; row < 7; ++row) {
        // The type picture: something other than the background left of the type caption.
        const QRect cell = controller.List()->visualRect(controller.Model()->index(row, 0));
        int drawn = 0;
        for (int x = cell.left() + 2; x < cell.left() + 18; ++x)
            for (int y = cell.top() + 2; y < cell.top() + 18; ++y)
                drawn += list.pixelColor(x, y) != list.pixelColor(cell.left() + 1, cell.top() + 1) ? 1 : 0;
        EXPECT_GT(drawn, 40) << row;
        const QRect description = controller.List()->visualRect(controller.Model()->index(row, 1));
        const QColor fill = list.pixelColor(description.right() - 2, description.top() + 2);
        EXPECT_EQ(fill == background, row != 2) << row;
    }

    if (const QString folder = qEnvironmentVariable("BV_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/item_list.png")));
        controller.SetScramble(true);
        EXPECT_TRUE(controller.List()->grab().save(folder + QStringLiteral("/item_list_scrambled.png")));
    }
}
