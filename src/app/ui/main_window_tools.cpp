// TMain: the Tools and Help menus and the dialogs they open.

#include "app/ui/main_window.h"

#include "app/core/date_text.h"
#include "app/core/help_topics.h"
#include "app/core/installed_tools.h"
#include "app/core/link_opener.h"
#include "app/core/message_boxes.h"
#include "app/ui/about_form.h"
#include "app/ui/app_tip_form.h"
#include "app/ui/decrypt_files_form.h"
#include "app/ui/encrypt_files_form.h"
#include "app/ui/hint_switch.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/navigator.h"
#include "app/ui/pass_gen_form.h"
#include "app/ui/settings_form.h"
#include "app/ui/toolbar_customizer.h"
#include "app/ui/toolbar_edit_form.h"
#include "platform/help.h"
#include "platform/registry.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>

namespace bv {

namespace {

} // namespace

void TMain::ShowHelpTopic(const QString &page)
{
    platform::Help::ShowTopic(page);
}

// The tag picks the action: 0 and 1 show help topics, 2, 3 and 6 open web pages, 5 shows the about
// box. A tag without a case, such as 4, does nothing.
void TMain::TBItem57Click(int tag)
{
    const QString site = TfAbout::WebAddress();
    switch (tag) {
    case 0:
        ShowHelpTopic(QLatin1String(HelpTopics::Welcome));
        break;
    case 1:
        ShowHelpTopic(QLatin1String(HelpTopics::GettingStarted));
        break;
    case 2:
        // The leading slash makes resolved() replace the whole path of the site's address and keep
        // just its scheme and host.
        OpenLink(QUrl(site).resolved(QUrl(QStringLiteral("/products/"))).toString());
        break;
    case 3:
        OpenLink(QUrl(site).resolved(QUrl(QStringLiteral("/contact/"))).toString());
        break;
    case 5:
        ShowAboutBox(this);
        break;
    case 6:
        OpenLink(site);
        break;
    default:
        break;
    }
}

void TMain::TBItem240Click()
{
    // The answer changes FSettings in memory only; SaveSessionSettings writes it out later, and
    // StartSession reads it to decide whether to post WM_SHOWTIPS.
    FSettings.ShowAppTipsOnStartup = ShowAppTips(this, FSettings.ShowAppTipsOnStartup);
}

void TMain::TBItem150Click()
{
    if (!FSession.LoggedIn())
        return;
    if (!RunSettingsDialog(this, FSettings, [](int style, TDateTime value) { return FormatDateStyle(style, value); }))
        return;
    ApplyDisplaySettings();
    ApplyMinimumSize();
    // ApplyDisplaySettings has just copied this flag from FSettings, so the test sees the new
    // choice. Fitting comes before the save because SaveSessionSettings also captures the window's
    // position and size.
    if (KeepInsideDesktop) {
        UpdateWorkArea();
        FitIntoWorkArea();
    }
    // Written at once: what the user chose does not wait for the end of the session, which a
    // crash would never reach.
    SaveSessionSettings();
}

// Brings the live window in line with FSettings, both at the start of a session and after the
// settings dialog. The navigator must get its settings before the folders are sorted and the tree
// is refreshed.
void TMain::ApplyDisplaySettings()
{
    SnapToDesk = FSettings.SnapToDesk;
    SnapThreshold = FSettings.SnapThreshold;
    KeepInsideDesktop = FSettings.KeepInsideDesktop;
    SetShowHints(FSettings.ShowHints);
    FNavigator->SetSettings(&FSettings);
    FNavigator->Commands().SortFolders();
    FNavigator->Refresh();
    FItemList->ApplyAppearance(FSettings);
    ScrambleButton->setChecked(FSettings.Scramble);
    UpdateCommandState();
}

void TMain::TBItem193Click()
{
    ShowPassGenForm(this, FSession.FUserName);
}

void TMain::TBXItem10Click()
{
    TEncryptFilesForm form(FSession.FUserName, this);
    form.exec();
}

void TMain::TBXItem11Click()
{
    TDecryptFilesForm form(FSession.FUserName, this);
    form.exec();
}

void TMain::TBXItem14Click()
{
    // Without a toolbar attached to the customizer there is nothing to edit, so the click is
    // ignored.
    if (FToolbarCustomizer->Toolbar())
        RunToolbarEditor(this, *FToolbarCustomizer);
}

void TMain::BuildToolsMenu()
{
    const std::vector<TInstalledTool> tools =
        ReadInstalledTools(platform::AppRegistry(), QCoreApplication::applicationFilePath());
    if (!tools.empty())
        ToolsMenu->addSeparator();
    for (const TInstalledTool &tool : tools) {
        QAction *entry = ToolsMenu->addAction(tool.DisplayName);
        entry->setObjectName(QStringLiteral("Tool%1").arg(FToolPaths.size()));
        // The entry carries the index its path is about to get in FToolPaths, so the size must be
        // read before the append. With two tools the entries hold 0 and 1.
        entry->setData(static_cast<int>(FToolPaths.size()));
        FToolPaths.append(tool.Path);
        connect(entry, &QAction::triggered, this, [this, entry] { RunTool(entry); });
    }
}

void TMain::RunTool(QAction *sender)
{
    // A null sender gives -1, which the range check below turns away before FToolPaths is indexed.
    const int tag = sender ? sender->data().toInt() : -1;
    if (tag < 0 || tag >= FToolPaths.size())
        return;
    const QString name = sender ? sender->text() : QStringLiteral("Tool");
    const QString &path = FToolPaths[tag];
    // Checked at each click, since a tool can be removed after the menu was built; a folder at
    // that path counts as missing too.
    if (QFileInfo(path).isFile())
        RunProgram(path, QString());
    else
        ShowMessageBox(mkInformation, ToolMissingText(name, path), QLatin1String(HelpTopics::NotInInstalledLocations));
}

} // namespace bv
