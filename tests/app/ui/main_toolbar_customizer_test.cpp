/*
 * Checks that hiding a menu button through the edit form survives in the registry and reaches a
 * second main window. The fixture binds a customizer to the toolbar when it is constructed, so the
 * test body starts with a layout already stored. The same order of captions is then compared in
 * three places: the live toolbar, the registry values and the form's list.
 */
#include "app/core/settings_keys.h"
#include "app/ui/main_window.h"
#include "app/ui/toolbar_button_list.h"
#include "app/ui/toolbar_customizer.h"
#include "app/ui/toolbar_edit_form.h"
#include "app_fixture.h"
#include "layout_check.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "support/qt_string_print.h"

using namespace bv;
using namespace bvtest;

namespace {

// The customiser bound to the main window's own "Main Toolbar", whose buttons include one with
// a drop-down menu.
class MainToolbarCustomizerTest : public AppFixture
{
protected:
    MainToolbarCustomizerTest() { FCustomizer.InitToolbarCustomizer(Toolbar(), Registry(), FKey); }

    QToolBar *Toolbar() { return FMain.findChild<QToolBar *>(QStringLiteral("TBToolbar3")); }
    QStringList Shown() const { return CaptureToolbarLayout(FCustomizer.Items()); }
    // Reads the layout straight from the registry, bypassing the customizer, so a fault in its own
    // reading cannot hide one in its writing. The order of the value names is taken as the button
    // order.
    QStringList Stored()
    {
        const QString buttons = FKey + QStringLiteral("\\Buttons");
        QStringList stored;
        for (const QString &name : Registry().ValueNames(buttons))
            stored << Registry().ReadString(buttons, name).value_or(QString());
        return stored;
    }
    static QStringList Entries(const QListWidget *list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }
    // The caption of the toolbar's button that opens a menu.
    QString MenuButtonCaption()
    {
        // The first action with a menu wins; without one the caption is empty.
        for (QAction *action : Toolbar()->actions())
            if (action->menu())
                return action->text();
        return {};
    }

    // Members are built in this order and destroyed in reverse, so the customizer goes before the
    // window that owns its toolbar.
    const QString FKey = UserSettingsSubKey(QStringLiteral("alice"), QStringLiteral("MainToolbarOrder"));
    TMain FMain;
    TToolbarCustomizer FCustomizer;
};

TEST_F(MainToolbarCustomizerTest, TheMainToolbarIsStoredOfferedAndLaidOutAgain)
{
    ASSERT_NE(Toolbar(), nullptr);
    const QStringList design = Shown();
    const QString menuButton = MenuButtonCaption();
    ASSERT_TRUE(design.contains(menuButton)) << design.join(QLatin1Char(',')).toStdString();
    // Binding alone has written the untouched layout, before any edit.
    EXPECT_EQ(Stored(), design);

    QStringList expected = design;
    {
        TToolbarEditForm form(FCustomizer);
        form.show();
        // Lets the shown form finish its layout before it is measured and captured.
        QApplication::processEvents();
        EXPECT_EQ(LayoutFaults(&form), "");
        SaveScreenshot(&form, QStringLiteral("customizer-main-toolbar"));
        auto *selected = form.findChild<TToolbarButtonList *>(QStringLiteral("lstSelected"));
        EXPECT_EQ(Entries(selected), design);

        // The drop-down button leaves the toolbar like any other.
        selected->SelectEntry(selected->findItems(menuButton, Qt::MatchExactly).first());
        form.btnRemoveClick();
        form.btnOKClick();
    }
    // With buttons A, M and B, where M has the menu, A and B remain in that order.
    expected.removeOne(menuButton);
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(Stored(), expected);
    for (QAction *action : Toolbar()->actions()) {
        if (action->text() == menuButton) {
            // A removed button may stay among the toolbar's actions, but must be invisible.
            EXPECT_FALSE(action->isVisible());
        }
    }

    // The next login lays the toolbar of a new main window out the same way.
    TMain next;
    TToolbarCustomizer nextCustomizer;
    // Only the shared registry key links this customizer to the first one.
    nextCustomizer.InitToolbarCustomizer(next.findChild<QToolBar *>(QStringLiteral("TBToolbar3")), Registry(), FKey);
    EXPECT_EQ(CaptureToolbarLayout(nextCustomizer.Items()), expected);
}

} // namespace
