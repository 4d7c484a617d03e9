#pragma once

#include "base/color.h"

#include <QString>
#include <QStringList>

#include <array>

namespace bv::platform {
class Registry;
}

namespace bv {

// Colours and font of one text area of the main window (item list, notes, details labels,
// details data), stored as "<Area>_Background", "<Area>_FontSize" ...
struct TAreaStyle
{
    TColor Background = clWindow;
    int FontSize = 8;
    TColor FontColor = clWindowText;
    QString FontName = QStringLiteral("Verdana");
    bool FontBold = false;
    bool FontItalic = false;

    bool operator==(const TAreaStyle &) const = default;
};

// The default style of an area: window background, "Verdana" 8, window text (gray for the
// details labels).
TAreaStyle DefaultListStyle();
TAreaStyle DefaultLabelsStyle();

// Width, position and visibility of one item-list column.
struct TColumnLayout
{
    int Width = 0;
    int Position = 0;
    bool Visible = true;

    bool operator==(const TColumnLayout &) const = default;
};

constexpr int ItemListColumnCount = 5;

// The small view's smallest and first size (its toolbars whole, five item rows).
constexpr int SmallViewMinimumWidth = 760;
constexpr int SmallViewMinimumHeight = 700;
using TColumnLayouts = std::array<TColumnLayout, ItemListColumnCount>;

// The item list's designed columns: Type, Description, Username / Id, Password, Expiry date.
TColumnLayouts DefaultColumnLayouts();

// Every preference and layout value of one user, as stored under the user's key. The members
// carry the stored names ("ViewButton.tag" is ViewButtonTag, "vdt.height" VdtHeight); the
// initialisers are the defaults a new user starts with. The main window owns one, copies its
// window geometry, splitter and column state into it before saving and applies it after
// loading.
struct TUserSettings
{
    // Window layout.
    bool MainWindowMaximized = false;
    int MainWindowTop = 100;
    int MainWindowLeft = 198;
    // Wider and taller than the classic 640 x 448: with the desktop's fonts the main toolbar and
    // the details pane need the room to show their captions and rows in full.
    int MainWindowWidth = 900;
    int MainWindowHeight = 600;
    int LastHClientWidth = 892;
    int LastHClientHeight = 566;
    int LastHX = 198;
    int LastHY = 100;
    int LastVClientWidth = SmallViewMinimumWidth;
    int LastVClientHeight = SmallViewMinimumHeight;
    int LastVX = 198;
    int LastVY = 100;
    int LastVstWidth = 224;
    int LastVstHeight = 440;
    int ViewButtonTag = 0; // 0 normal view, 1 small view
    int VdtHeight = 199;
    bool SplitterPasswordsDetShrunken = false;
    int RzPanel19Width = 135;
    bool ExSplitterDetailsShrunken = false;

    // Preferences.
    bool UseMinimizedExpiration = false;
    int MinimizedExpirationMS = 6000;
    bool ShowHints = true; // "showhints"
    bool ShowAppTipsOnStartup = true;
    bool ShowSplash = true; // written, never read
    bool CanAllowDupTreeNames = false;
    bool AutoSortTree = true;
    bool MakeBakFile = false;
    bool OpenLastFile = true;
    bool SaveFileOnExit = false;
    bool SaveFileOnMinimize = false;
    bool WarnIfDeleting = true;
    bool ClearClipBoardOnExit = true;
    int UseCryptMethod = 9;
    int UseHashMethod = 1;
    bool UseBrowserNewWindow = false; // "UseBrowser_NewWindow"
    TAreaStyle List = DefaultListStyle();
    TAreaStyle Notes = DefaultListStyle();
    TAreaStyle Labels = DefaultLabelsStyle();
    TAreaStyle Data = DefaultListStyle();
    bool KeepInsideDesktop = false;
    bool AllowFullResizing = false;
    bool SnapToDesk = true;
    int SnapThreshold = 8;
    bool AutoScrollNavigatorOnDrag = true;
    bool EnableAutoSave = false;
    int AutoSaveMinutes = 5;
    bool HidePathExtension = true;
    bool Scramble = false;
    int DataFormatOfDataGrid = 0;
    int MRUMaxItems = 20;    // "MRU.MaxItems"
    QStringList RecentFiles; // "MRU" + i, the most recent first
    QString LastOpenFileName;
    TColumnLayouts Columns = DefaultColumnLayouts(); // "vdt.ListViewCol*." + i
    int SortColumn = -1;                             // "vdt.Header.SortColumn"; -1 unsorted
    int SortDirection = 0;                           // "vdt.Header.SortDirection"; 0 ascending, 1 descending

    // Kept under the common key, for the program entry to read before anyone logs in.
    bool OnlyAllowOneInstance = false;

    bool operator==(const TUserSettings &) const = default;
};

// Reads the settings of userName into settings. Only values that are present and of their
// type are taken; the others keep what settings held (a value of another type counts as
// absent, and the rest is still read). Recent files that no longer exist are dropped.
// Returns false, leaving the per-user values alone, when the user has no key yet.
// "OnlyAllowOneInstance" is read from the common key either way.
bool LoadUserSettings(const platform::Registry &registry, const QString &userName, TUserSettings &settings);

// Writes the settings of userName, creating the key when missing, and flushes the registry.
// Does nothing and returns true when userName is empty. Returns false when the registry
// could not be written (Registry::LastError says why).
bool SaveUserSettings(platform::Registry &registry, const QString &userName, const TUserSettings &settings);

} // namespace bv
