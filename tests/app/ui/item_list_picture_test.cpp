/*
 * Paints the item list of a seven-item vault in a window and checks the pixels rather than the
 * model's data, once for each base colour. The vault gets its folder and items first, the
 * controller is built on it, and colours, appearance and layout are applied before the folder is
 * loaded and the window shown. The viewport is then grabbed as one image, and each row is probed
 * at positions taken from the view's own cell rectangles.
 */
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
using bvtest::SevenItems;

// The item list, notes and details of a folder with one item of each type, the Banking item
// selected, in the default blue and in the Windows style. With BV_SCREENSHOT_DIR set the
// pictures are saved there.
class ItemListPicture : public ::testing::TestWithParam<kit::TColor>
{
};

INSTANTIATE_TEST_SUITE_P(ColourStyles, ItemListPicture, ::testing::Values(kit::KitDefaultBlue, kit::KitWindowsStyle));

TEST_P(ItemListPicture, SevenTypesWithTheDetailsOfOne)
{
    kit::KitSetBaseColor(GetParam());
    // The guard also runs when an ASSERT leaves the test early, so the base colour set here does
    // not carry over to later tests.
    const auto resetPalette = qScopeGuard([] { kit::KitResetPalette(); });
    const QString style = GetParam() == kit::KitDefaultBlue ? QStringLiteral("blue") : QStringLiteral("windows");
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
    // Lets the pending show, layout and focus events run, so that the rectangles and pixels read
    // below are settled.
    QApplication::processEvents();

    // Rows count from 0, so this is the third item. The fill check in the loop relies on this row
    // being the selected one.
    ASSERT_EQ(controller.FocusedRow(), 2);
    EXPECT_EQ(controller.Details()->model()->rowCount(), 11);
    // The viewport is grabbed, not the whole list, because visualRect gives viewport coordinates;
    // headers and frame would shift them.
    const QImage list = controller.List()->viewport()->grab().toImage();
    const QColor background = platform::ToQColor(settings.List.Background);
    for (int row = 0; row < 7; ++row) {
        // The type picture: something other than the background left of the type caption.
        const QRect cell = controller.List()->visualRect(controller.Model()->index(row, 0));
        // Counts pixels in a 16 by 16 square that differ from the cell's own corner pixel.
        // Comparing with that corner and not with the setting keeps the count valid on the
        // selected row too. More than 40 of the 256 must differ.
        int drawn = 0;
        for (int x = cell.left() + 2; x < cell.left() + 18; ++x)
            for (int y = cell.top() + 2; y < cell.top() + 18; ++y)
                drawn += list.pixelColor(x, y) != list.pixelColor(cell.left() + 1, cell.top() + 1) ? 1 : 0;
        EXPECT_GT(drawn, 40) << row;
        const QRect description = controller.List()->visualRect(controller.Model()->index(row, 1));
        // A point near the top right corner of the description, away from the start of its text,
        // to read the row's fill.
        const QColor fill = list.pixelColor(description.right() - 2, description.top() + 2);
        // Both sides are true for an unselected row; for row 2 both must be false, so its fill has
        // to differ from the list background.
        EXPECT_EQ(fill == background, row != 2) << row;
    }

    // Comes after the pixel checks because scrambling changes what the list shows.
    if (const QString folder = qEnvironmentVariable("BV_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/item_list_%1.png").arg(style)));
        controller.SetScramble(true);
        EXPECT_TRUE(controller.List()->grab().save(folder + QStringLiteral("/item_list_scrambled_%1.png").arg(style)));
    }
}
