/*
 * Follows one base colour between the stored settings, the palette shared by the whole program and
 * the faces of open windows. Loading takes the colour from the common settings key and applies it
 * to the windows; saving writes the colour in force back there. The menu tests drive the same
 * state through fixed choices, the colour grid and a scripted colour dialog. As the palette
 * outlives a single test, the fixture resets it on both sides of each one.
 */
#include "app/core/settings_keys.h"
#include "app/core/theme_color_store.h"
#include "app/ui/theme_color.h"
#include "app/ui/theme_color_grid.h"
#include "app/ui/theme_color_menu.h"
#include "kit/kit_form_colors.h"
#include "kit/kit_palette.h"
#include "kit/win_magnet_form.h"
#include "platform/registry.h"
#include "platform/scripted_dialogs.h"
#include "platform/service_slot.h"
#include "platform/sys_color.h"
#include "layout_check.h"
#include "widget_events.h"

#include <QApplication>
#include <QMainWindow>

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;
using platform::Registry;
using platform::ToQColor;

namespace {

const QString kThemeValue = QStringLiteral("NoltBaseThemeColor");

// Every test starts and ends with the start-up palette and a main form of its own.
class ThemeColorTest : public ::testing::Test
{
protected:
    ThemeColorTest()
    {
        kit::KitResetPalette();
        kit::KitSetMainForm(&FMain);
    }
    ~ThemeColorTest() override
    {
        // FMain is destroyed only after this body has run, so the kit must let go of its address
        // here, while the window still exists.
        kit::KitSetMainForm(nullptr);
        kit::KitResetPalette();
    }

    static QColor FaceOf(const QWidget &window) { return window.palette().color(QPalette::Window); }

    QMainWindow FMain;
};

} // namespace

TEST_F(ThemeColorTest, StoredColourIsTakenOnceForAllUsersAndAppliedToEveryOpenWindow)
{
    kit::TWinMagnetForm dialog;
    dialog.show();
    // This form is never shown, so the loop below also proves that a window need not be visible to
    // be recoloured.
    kit::TWinMagnetForm hidden;
    auto registry = Registry::InMemory();
    registry->WriteInteger(AppSettingsKey(), kThemeValue, RGBColor(255, 206, 206));
    // Bob's colour differs from the common one on purpose: if loading looked at a user's key, the
    // result would be blue and not 255, 206, 206.
    registry->WriteInteger(UserSettingsKey(QStringLiteral("bob")), kThemeValue, kit::KitDefaultBlue);

    LoadThemeColor(*registry);
    EXPECT_EQ(ThemeColor(), RGBColor(255, 206, 206));
    EXPECT_FALSE(kit::KitIsWindowsStyle());
    for (const QWidget *window : {static_cast<const QWidget *>(&FMain), static_cast<const QWidget *>(&dialog),
                                  static_cast<const QWidget *>(&hidden)})
        EXPECT_EQ(FaceOf(*window), QColor(255, 206, 206)) << window->metaObject()->className();

    ChangeThemeColor(kit::KitDefaultBlue);
    // Saving into an empty registry shows exactly what is written: the value under the common key
    // and no subkey beside it.
    auto other = Registry::InMemory();
    ASSERT_TRUE(SaveThemeColor(*other));
    EXPECT_EQ(other->ReadInteger(AppSettingsKey(), kThemeValue), kit::KitDefaultBlue);
    EXPECT_EQ(other->SubKeys(AppSettingsKey()), QStringList());
    EXPECT_EQ(FaceOf(dialog), ToQColor(kit::KitDefaultBlue));
}

TEST_F(ThemeColorTest, WithoutAStoredColourTheStartUpStateStaysAndIsWrittenBack)
{
    auto registry = Registry::InMemory();
    LoadThemeColor(*registry); // no common key: nothing happens, not even applying
    EXPECT_TRUE(kit::KitIsWindowsStyle());
    EXPECT_FALSE(registry->KeyExists(AppSettingsKey()));

    // A value of another type is ignored; the colour in force is still applied.
    registry->WriteString(AppSettingsKey(), kThemeValue, QStringLiteral("blue"));
    kit::KitSetBaseColor(kit::KitDefaultBlue);
    LoadThemeColor(*registry);
    EXPECT_EQ(ThemeColor(), kit::KitDefaultBlue);
    EXPECT_EQ(FaceOf(FMain), ToQColor(kit::KitDefaultBlue));

    kit::KitResetPalette();
    ASSERT_TRUE(SaveThemeColor(*registry));
    // The top bit is set, so the stored 32-bit integer is negative (-2147483633); the cast
    // compares it as the signed number the registry holds.
    EXPECT_EQ(registry->ReadInteger(AppSettingsKey(), kThemeValue), static_cast<int32_t>(0x8000000F));
    // The round trip must bring back Windows style itself, not merely a colour that looks like it.
    LoadThemeColor(*registry);
    EXPECT_TRUE(kit::KitIsWindowsStyle());
}

TEST_F(ThemeColorTest, MenuChoicesSetTheBaseColourAndOnlyTheExactButtonFaceIsWindowsStyle)
{
    platform::ScopedService<platform::Dialogs, platform::ScriptedDialogs> dialogs(
        platform::SetAppDialogs, std::make_unique<platform::ScriptedDialogs>());
    TThemeColorMenu menu(&FMain);
    int changes = 0;
    menu.OnThemeColorChanged = [&changes] { ++changes; };
    auto checks = [&menu] {
        // Emitting the signal by hand makes the menu refresh its check marks without opening it.
        // The pair is default blue first, Windows style second.
        Q_EMIT menu.aboutToShow();
        return std::pair(menu.DefaultBlueItem()->isChecked(), menu.WindowsStyleItem()->isChecked());
    };
    EXPECT_EQ(checks(), std::pair(false, true));

    menu.DefaultBlueItem()->trigger();
    EXPECT_EQ(ThemeColor(), kit::KitDefaultBlue);
    // Unlike exec(), popup() returns at once, so the test can go on and look at the open menu.
    menu.popup(QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_TRUE(menu.DefaultBlueItem()->isChecked());
    bvtest::SaveScreenshot(&menu, QStringLiteral("theme-menu"));
    menu.close();
    EXPECT_EQ(FaceOf(FMain), ToQColor(kit::KitDefaultBlue));
    EXPECT_EQ(checks(), std::pair(true, false));

    // The grid's cell in row 1, column 2 is colour 8 of the set.
    TThemeColorGrid *grid = menu.ColorGrid();
    EXPECT_EQ(grid->objectName(), QStringLiteral("cpThemeColor"));
    bvtest::ClickAt(grid, grid->CellRect(8).center());
    EXPECT_EQ(ThemeColor(), RGBColor(255, 206, 206));
    EXPECT_EQ(checks(), std::pair(false, false));
    bvtest::ClickAt(grid, QPoint(1, 1)); // the margin picks nothing
    EXPECT_EQ(ThemeColor(), RGBColor(255, 206, 206));

    // The button face's own RGB value, picked as another colour, is not Windows style.
    dialogs->AnswerColor(platform::DefaultSysColor(COLOR_BTNFACE));
    menu.OtherColorItem()->trigger();
    ASSERT_EQ(dialogs->Calls().size(), 1u);
    EXPECT_EQ(dialogs->Calls()[0].InitialColor, RGBColor(255, 206, 206));
    EXPECT_EQ(ThemeColor(), platform::DefaultSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(kit::KitIsWindowsStyle());
    EXPECT_EQ(checks(), std::pair(false, false));

    dialogs->AnswerColor(std::nullopt); // cancelled: nothing changes
    menu.OtherColorItem()->trigger();
    EXPECT_EQ(ThemeColor(), platform::DefaultSysColor(COLOR_BTNFACE));

    menu.WindowsStyleItem()->trigger();
    EXPECT_TRUE(kit::KitIsWindowsStyle());
    EXPECT_EQ(checks(), std::pair(false, true));
    // The four changes are default blue, the grid cell, the other colour and Windows style; the
    // click on the margin and the cancelled dialog do not count.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(dialogs->Errors().isEmpty());
}
