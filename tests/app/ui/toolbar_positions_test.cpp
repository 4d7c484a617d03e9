/*
 * Takes one user's toolbar layout through a save, a load into another window and a refused load,
 * all against one in-memory registry. The order matters: the first window finds nothing stored and
 * saves a changed layout, the second must take that layout over, and the third meets an
 * overwritten value and must keep its defaults.
 */
#include "app/core/settings_keys.h"
#include "app/ui/toolbar_positions.h"
#include "main_window_stand_in.h"
#include "platform/registry.h"

#include <gtest/gtest.h>

using namespace bv;
using platform::Registry;

TEST(ToolbarPositions, ToolbarsComeBackWhereTheyWereLeft)
{
    auto registry = Registry::InMemory();
    const QString user = QStringLiteral("alice");
    {
        // This window is gone at the end of the block, so only the registry can carry the layout
        // on.
        bvtest::MainWindowStandIn window;
        EXPECT_FALSE(LoadToolbarPositions(*registry, user, window));
        auto *navigator = window.findChild<QToolBar *>(QStringLiteral("TBToolbar5"));
        window.addToolBar(Qt::LeftToolBarArea, navigator);
        window.findChild<QToolBar *>(QStringLiteral("TBToolbar4"))->hide();
        ASSERT_TRUE(SaveToolbarPositions(*registry, user, window));
    }
    EXPECT_TRUE(
        registry->ValueExists(UserSettingsSubKey(user, QStringLiteral("Toolbars")), QStringLiteral("Positions")));

    bvtest::MainWindowStandIn window;
    auto *navigator = window.findChild<QToolBar *>(QStringLiteral("TBToolbar5"));
    auto *logo = window.findChild<QToolBar *>(QStringLiteral("TBToolbar4"));
    ASSERT_TRUE(LoadToolbarPositions(*registry, user, window));
    EXPECT_EQ(window.toolBarArea(navigator), Qt::LeftToolBarArea);
    EXPECT_EQ(window.toolBarArea(window.MainToolbar), Qt::TopToolBarArea);
    EXPECT_TRUE(logo->isHidden());

    // Damaged positions change nothing.
    registry->WriteBinary(UserSettingsSubKey(user, QStringLiteral("Toolbars")), QStringLiteral("Positions"),
                          QByteArray("\x00\x00\x00\xFF garbage", 13));
    // The window above already has the restored layout, so it takes a new one to show that a
    // refused load leaves the defaults alone.
    bvtest::MainWindowStandIn fresh;
    auto *freshNavigator = fresh.findChild<QToolBar *>(QStringLiteral("TBToolbar5"));
    EXPECT_FALSE(LoadToolbarPositions(*registry, user, fresh));
    EXPECT_EQ(fresh.toolBarArea(freshNavigator), Qt::TopToolBarArea);
    EXPECT_FALSE(fresh.findChild<QToolBar *>(QStringLiteral("TBToolbar4"))->isHidden());
}
