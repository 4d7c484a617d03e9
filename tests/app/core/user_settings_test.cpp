/*
 * Checks what is written to and read from a registry store when one user's settings are saved and
 * loaded. The tests save a record or plant raw values, then look at the store directly or load
 * into another record and compare. The table of first-save values fixes names, types and order,
 * while ChangedSettings supplies values away from the defaults, so that a value lost on the way
 * shows up. Some values depend on state: a maximised window, the view on show or a shrunken
 * splitter makes a save leave stored sizes as they were. The one-instance switch lies in the key
 * above the users and is shared by them.
 */
#include "app/core/settings_keys.h"
#include "app/core/user_settings.h"
#include "platform/registry.h"
#include "support/temp_dir.h"

#include <QFile>

#include "support/qt_string_print.h"

#include <gtest/gtest.h>

#include <variant>

using namespace bv;
using platform::Registry;

namespace {

// Plain letters, so the name appears unchanged in the key, unlike "..\\bob" in a later test.
const QString kUser = QStringLiteral("alice");

// Every value a new user's first save writes, in the order it writes them.
struct StoredValue
{
    const char *name;
    // The type held here selects the check: int is read back as an integer, text as a string.
    // Switches are listed as 0 or 1.
    std::variant<int, const char *> value;
};

// The names are compared with the store as an ordered list, so a new setting has to be added here
// at the place where the save writes it. Names that depend on state are absent: no LastV sizes, as
// the normal view is on show, and no MRU0, as the count is 0. OnlyAllowOneInstance is absent
// because it goes to another key.
const StoredValue kNewUserValues[] = {
    {"MainWindow.Top", 100},
    {"MainWindow.Left", 198},
    {"MainWindow.Width", 900},
    {"MainWindow.Height", 600},
    {"MainWindow.Maximized", 0},
    {"LastHClientWidth", 892},
    {"LastHClientHeight", 566},
    {"LastHX", 198},
    {"LastHY", 100},
    {"vdt.height", 199},
    {"SplitterPasswordsDet.shrunken", 0},
    {"RzPanel19.width", 135},
    {"ExSplitterDetails.shrunken", 0},
    {"ViewButton.tag", 0},
    {"UseMinimizedExpiration", 0},
    {"MinimizedExpirationMS", 6000},
    {"showhints", 1},
    {"ShowAppTipsOnStartup", 1},
    {"ShowSplash", 1},
    {"CanAllowDupTreeNames", 0},
    {"AutoSortTree", 1},
    {"MakeBakFile", 0},
    {"OpenLastFile", 1},
    {"SaveFileOnExit", 0},
    {"SaveFileOnMinimize", 0},
    {"WarnIfDeleting", 1},
    {"ClearClipBoardOnExit", 1},
    {"UseCryptMethod", 9},
    {"UseHashMethod", 1},
    {"UseBrowser_NewWindow", 0},
    {"List_Background", clWindow},
    {"List_FontSize", 8},
    {"List_FontColor", clWindowText},
    {"List_FontName", "Verdana"},
    {"List_FontBold", 0},
    {"List_FontItalic", 0},
    {"Notes_Background", clWindow},
    {"Notes_FontSize", 8},
    {"Notes_FontColor", clWindowText},
    {"Notes_FontName", "Verdana"},
    {"Notes_FontBold", 0},
    {"Notes_FontItalic", 0},
    {"Labels_Background", clWindow},
    {"Labels_FontSize", 8},
    {"Labels_FontColor", RGBColor(128, 128, 128)},
    {"Labels_FontName", "Verdana"},
    {"Labels_FontBold", 0},
    {"Labels_FontItalic", 0},
    {"Data_Background", clWindow},
    {"Data_FontSize", 8},
    {"Data_FontColor", clWindowText},
    {"Data_FontName", "Verdana"},
    {"Data_FontBold", 0},
    {"Data_FontItalic", 0},
    {"KeepInsideDesktop", 0},
    {"AllowFullResizing", 0},
    {"SnapToDesk", 1},
    {"SnapThreshold", 8},
    {"AutoScrollNavigatorOnDrag", 1},
    {"EnableAutoSave", 0},
    {"AutoSaveMinutes", 5},
    {"HidePathExtension", 1},
    {"Scramble", 0},
    {"DataFormatOfDataGrid", 0},
    {"MRU.MaxItems", 20},
    {"LastVstHeight", 440},
    {"LastVstWidth", 224},
    {"MRU.Count", 0},
    {"LastOpenFileName", ""},
    {"vdt.ListViewColWid.0", 85},
    {"vdt.ListViewColPos.0", 0},
    {"vdt.ListViewColVis.0", 1},
    {"vdt.ListViewColWid.1", 85},
    {"vdt.ListViewColPos.1", 1},
    {"vdt.ListViewColVis.1", 1},
    {"vdt.ListViewColWid.2", 105},
    {"vdt.ListViewColPos.2", 2},
    {"vdt.ListViewColVis.2", 1},
    {"vdt.ListViewColWid.3", 80},
    {"vdt.ListViewColPos.3", 3},
    {"vdt.ListViewColVis.3", 1},
    {"vdt.ListViewColWid.4", 96},
    {"vdt.ListViewColPos.4", 4},
    {"vdt.ListViewColVis.4", 1},
    {"vdt.Header.SortColumn", -1},
    {"vdt.Header.SortDirection", 0},
};

// A settings record in which every read value differs from its default.
TUserSettings ChangedSettings()
{
    // The maximised, small view and shrunken switches keep their defaults on purpose: each makes a
    // save skip some of the sizes set here, which would then fail to come back.
    TUserSettings s;
    s.MainWindowTop = 11;
    s.MainWindowLeft = 12;
    s.MainWindowWidth = 700;
    s.MainWindowHeight = 500;
    s.LastHClientWidth = 800;
    s.LastHClientHeight = 600;
    s.LastHX = 5;
    s.LastHY = 6;
    s.LastVstWidth = 150;
    s.LastVstHeight = 220;
    s.VdtHeight = 250;
    s.RzPanel19Width = 160;
    s.UseMinimizedExpiration = true;
    s.MinimizedExpirationMS = 30000;
    s.ShowHints = false;
    s.ShowAppTipsOnStartup = false;
    s.CanAllowDupTreeNames = true;
    s.AutoSortTree = false;
    s.MakeBakFile = true;
    s.OpenLastFile = false;
    s.SaveFileOnExit = true;
    s.SaveFileOnMinimize = true;
    s.WarnIfDeleting = false;
    s.ClearClipBoardOnExit = false;
    s.UseCryptMethod = 3;
    s.UseHashMethod = 2;
    s.UseBrowserNewWindow = true;
    // Gives each area a style of its own, so that two areas mixed up in the store would be
    // noticed. List gets red 10, font size 9 and "DejaVu Sans 1"; Data gets red 40, size 12 and
    // "DejaVu Sans 4".
    int n = 0;
    for (TAreaStyle *area : {&s.List, &s.Notes, &s.Labels, &s.Data}) {
        ++n;
        *area = {
            RGBColor(10 * n, 20, 30), 8 + n, RGBColor(1, 2, n), QStringLiteral("DejaVu Sans %1").arg(n), true, true};
    }
    s.KeepInsideDesktop = true;
    s.AllowFullResizing = true;
    s.SnapToDesk = false;
    s.SnapThreshold = 15;
    s.AutoScrollNavigatorOnDrag = false;
    s.EnableAutoSave = true;
    s.AutoSaveMinutes = 12;
    s.HidePathExtension = false;
    s.Scramble = true;
    s.DataFormatOfDataGrid = 7;
    s.MRUMaxItems = 4;
    s.LastOpenFileName = QStringLiteral("/home/alice/vault.bvf");
    // Positions run backwards and so remain a valid ordering. With five columns, column 0 gets
    // width 50, position 4 and is visible, and column 1 gets width 51, position 3 and is hidden.
    for (int i = 0; i < ItemListColumnCount; ++i)
        s.Columns[i] = {50 + i, ItemListColumnCount - 1 - i, i % 2 == 0};
    s.SortColumn = 3;
    s.SortDirection = 1;
    s.OnlyAllowOneInstance = true;
    return s;
}

// A missing value fails too, because the integer read is an optional compared with a filled one.
void ExpectStoredValue(const Registry &registry, const QString &key, const StoredValue &expected)
{
    const QString name = QString::fromLatin1(expected.name);
    if (auto *number = std::get_if<int>(&expected.value))
        EXPECT_EQ(registry.ReadInteger(key, name), std::optional<int32_t>(*number)) << expected.name;
    else
        EXPECT_EQ(registry.ReadString(key, name), QString::fromUtf8(std::get<const char *>(expected.value)))
            << expected.name;
}

} // namespace

TEST(UserSettings, NewUserKeepsDefaultsAndTheFirstSaveWritesEveryDefaultInOrder)
{
    auto registry = Registry::InMemory();
    TUserSettings settings;
    // False means that the user has no stored settings yet. The record must keep its defaults, and
    // merely loading must not create the key.
    EXPECT_FALSE(LoadUserSettings(*registry, kUser, settings));
    EXPECT_EQ(settings, TUserSettings());
    EXPECT_FALSE(registry->KeyExists(UserSettingsKey(kUser)));

    ASSERT_TRUE(SaveUserSettings(*registry, kUser, settings));

    // Spelled out instead of taken from UserSettingsKey, so that a change to the path, which would
    // cut users off from their stored settings, fails here.
    const QString key = QStringLiteral("Software\\Brimvane 1.90\\alice");
    QStringList expectedNames;
    for (const auto &value : kNewUserValues) {
        expectedNames << QString::fromLatin1(value.name);
        ExpectStoredValue(*registry, key, value);
    }
    // Checks order and completeness at once: a value written in addition to the table fails as
    // well as a missing one.
    EXPECT_EQ(registry->ValueNames(key), expectedNames);
    EXPECT_EQ(registry->ReadInteger(QStringLiteral("Software\\Brimvane 1.90"), QStringLiteral("OnlyAllowOneInstance")),
              0);

    // Loading over changed values proves that the stored defaults are really read. A value that
    // the load skipped would keep its changed setting and break the comparison.
    TUserSettings reloaded = ChangedSettings();
    reloaded.RecentFiles.clear();
    ASSERT_TRUE(LoadUserSettings(*registry, kUser, reloaded));
    EXPECT_EQ(reloaded, TUserSettings());
}

TEST(UserSettings, EveryValueComesBackFromTheStore)
{
    bvtest::TempDir dir;
    QStringList files;
    // The files have to exist, because a load drops recent files that are missing.
    for (const char *name : {"a.bvf", "b.bvf", "c.bvf"}) {
        QFile file(dir.file(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        files << file.fileName();
    }
    auto registry = Registry::InMemory();
    TUserSettings saved = ChangedSettings();
    // Three names fit within the MRUMaxItems of 4 set by ChangedSettings, so none is cut off.
    saved.RecentFiles = files;
    ASSERT_TRUE(SaveUserSettings(*registry, kUser, saved));

    TUserSettings loaded;
    ASSERT_TRUE(LoadUserSettings(*registry, kUser, loaded));
    // The splash switch is stored for compatibility only and never read back.
    saved.ShowSplash = true;
    // LastOpenFileName comes back although the test creates no such file: unlike the recent files,
    // it is not checked against the disk.
    EXPECT_EQ(loaded, saved);
}

TEST(UserSettings, ValuesOfAnotherTypeKeepTheirDefaultsAndTheRestIsRead)
{
    auto registry = Registry::InMemory();
    const QString key = UserSettingsKey(kUser);
    // Must not count as maximised. If it did, the width stored on the next line would be skipped
    // and the comparison with 900 would fail.
    registry->WriteString(key, QStringLiteral("MainWindow.Maximized"), QStringLiteral("yes"));
    registry->WriteInteger(key, QStringLiteral("MainWindow.Width"), 900);
    // The text "0" is not converted to a number, so the hints stay on. The real integer 0 on the
    // next line does take effect.
    registry->WriteString(key, QStringLiteral("showhints"), QStringLiteral("0"));
    registry->WriteInteger(key, QStringLiteral("WarnIfDeleting"), 0);
    registry->WriteBinary(key, QStringLiteral("UseCryptMethod"), QByteArray("\x03", 1));
    registry->WriteInteger(key, QStringLiteral("List_FontName"), 12);
    registry->WriteString(key, QStringLiteral("Notes_FontName"), QStringLiteral("DejaVu Serif"));
    // A count of the wrong type falls back to 0, so the list of recent files stays empty.
    registry->WriteString(key, QStringLiteral("MRU.Count"), QStringLiteral("3"));
    // A bad width affects its own column alone: column 2 keeps its default of 105 while column 3
    // still takes 140.
    registry->WriteString(key, QStringLiteral("vdt.ListViewColWid.2"), QStringLiteral("wide"));
    registry->WriteInteger(key, QStringLiteral("vdt.ListViewColWid.3"), 140);
    registry->WriteInteger(key, QStringLiteral("vdt.Header.SortDirection"), 1);

    TUserSettings settings;
    ASSERT_TRUE(LoadUserSettings(*registry, kUser, settings));
    TUserSettings expected;
    expected.MainWindowWidth = 900;
    expected.WarnIfDeleting = false;
    expected.Notes.FontName = QStringLiteral("DejaVu Serif");
    expected.Columns[3].Width = 140;
    expected.SortDirection = 1;
    EXPECT_EQ(settings, expected);

    // A save puts every value back with its own type.
    ASSERT_TRUE(SaveUserSettings(*registry, kUser, settings));
    // Was a one-byte binary value and is now an integer again. It holds the default 9, since the
    // load ignored the binary value.
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("UseCryptMethod")), 9);
    EXPECT_EQ(registry->ReadString(key, QStringLiteral("List_FontName")), QStringLiteral("Verdana"));
}

TEST(UserSettings, WindowBoundsFollowTheMaximisedStateAndTheViewOnShow)
{
    auto registry = Registry::InMemory();
    const QString key = UserSettingsKey(kUser);
    TUserSettings stored = ChangedSettings();
    ASSERT_TRUE(SaveUserSettings(*registry, kUser, stored));

    // The small view on show writes its own metrics and leaves the normal view's alone.
    TUserSettings small = stored;
    // A tag of 1 puts the small view on show, so the LastV values are the ones to be saved.
    small.ViewButtonTag = 1;
    // These two belong to the normal view, which is not on show. They are set to 1 so that a save
    // that wrote them anyway would spoil the 800 and 5 already stored.
    small.LastHClientWidth = 1;
    small.LastHX = 1;
    small.LastVClientWidth = 330;
    small.LastVClientHeight = 470;
    small.LastVX = 40;
    small.LastVY = 50;
    ASSERT_TRUE(SaveUserSettings(*registry, kUser, small));
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("LastHClientWidth")), stored.LastHClientWidth);
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("LastHX")), stored.LastHX);
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("LastVClientWidth")), 330);
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("LastVY")), 50);

    // A maximised window writes only that it is maximised.
    TUserSettings maximised = small;
    maximised.MainWindowMaximized = true;
    // These sizes and the position below must not reach the store: the earlier 700 and 40 are what
    // the window needs when it is restored.
    maximised.MainWindowWidth = 2000;
    maximised.LastVClientWidth = 2;
    maximised.LastVX = 2;
    ASSERT_TRUE(SaveUserSettings(*registry, kUser, maximised));
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("MainWindow.Maximized")), 1);
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("MainWindow.Width")), stored.MainWindowWidth);
    // Still the small view's value from the save before, not the 2 set above.
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("LastVX")), 40);

    // Loading a maximised window keeps the bounds and client sizes it started with, but takes
    // the view positions and panel sizes.
    TUserSettings loaded;
    ASSERT_TRUE(LoadUserSettings(*registry, kUser, loaded));
    EXPECT_TRUE(loaded.MainWindowMaximized);
    EXPECT_EQ(loaded.MainWindowWidth, TUserSettings().MainWindowWidth);
    EXPECT_EQ(loaded.LastVClientWidth, TUserSettings().LastVClientWidth);
    // The store holds 600 from the first save, yet the default is expected, which shows that
    // client sizes are passed over for both views.
    EXPECT_EQ(loaded.LastHClientHeight, TUserSettings().LastHClientHeight);
    EXPECT_EQ(loaded.LastVX, 40);
    // Stored by the first save, while the normal view was on show, and still read although the
    // small view is on show now.
    EXPECT_EQ(loaded.LastHY, stored.LastHY);
    EXPECT_EQ(loaded.LastVstWidth, stored.LastVstWidth);
    EXPECT_EQ(loaded.ViewButtonTag, 1);
}

TEST(UserSettings, ShrunkSplittersKeepTheSizeToComeBackTo)
{
    auto registry = Registry::InMemory();
    const QString key = UserSettingsKey(kUser);
    TUserSettings settings;
    settings.VdtHeight = 230;
    settings.RzPanel19Width = 170;
    // Puts real sizes in the store first, so that the next save has something to preserve.
    ASSERT_TRUE(SaveUserSettings(*registry, kUser, settings));

    settings.SplitterPasswordsDetShrunken = true;
    settings.ExSplitterDetailsShrunken = true;
    // A shrunken panel has no useful size. If the 1 were stored, opening the splitter again would
    // bring back a panel of that size.
    settings.VdtHeight = 1;
    settings.RzPanel19Width = 1;
    ASSERT_TRUE(SaveUserSettings(*registry, kUser, settings));
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("vdt.height")), 230);
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("RzPanel19.width")), 170);
    // The shrunken state itself is stored even though the size beside it is held back.
    EXPECT_EQ(registry->ReadBool(key, QStringLiteral("SplitterPasswordsDet.shrunken")), true);
    EXPECT_EQ(registry->ReadBool(key, QStringLiteral("ExSplitterDetails.shrunken")), true);
}

TEST(UserSettings, RecentFilesDropMissingFilesAndSurviveADamagedCount)
{
    bvtest::TempDir dir;
    const QString kept0 = dir.file(QStringLiteral("kept0.bvf"));
    const QString kept2 = dir.file(QStringLiteral("kept2.bvf"));
    for (const QString &name : {kept0, kept2}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto registry = Registry::InMemory();
    const QString key = UserSettingsKey(kUser);
    registry->WriteString(key, QStringLiteral("MRU0"), kept0);
    registry->WriteString(key, QStringLiteral("MRU1"), dir.file(QStringLiteral("deleted.bvf")));
    registry->WriteString(key, QStringLiteral("MRU2"), kept2);
    // Repeats the first entry, and the expected lists hold it once.
    registry->WriteString(key, QStringLiteral("MRU3"), kept0);
    // A folder exists on disk but is not a file, so it has to be dropped like the deleted one.
    registry->WriteString(key, QStringLiteral("MRU4"), dir.path());

    struct Case
    {
        // The raw MRU.Count, which says how many numbered entries to look at, not how many files
        // to return. With 2, MRU0 and MRU1 are considered and the second is missing, so one file
        // remains.
        int count;
        // Limits the result whatever the count says: with 5 entries and a limit of 1, just the
        // first file is kept.
        int maxItems;
        QStringList expected;
    } cases[] = {
        {5, 20, {kept0, kept2}},          {2, 20, {kept0}}, {5, 1, {kept0}}, {0, 20, {}}, {-4, 20, {}},
        {0x7FFFFFFF, 20, {kept0, kept2}},
    };
    // A negative count acts like 0. The count 0x7FFFFFFF is the largest 32-bit integer and must
    // give the same two files as 5, so a damaged count neither loses entries nor stalls the load.
    for (const Case &c : cases) {
        registry->WriteInteger(key, QStringLiteral("MRU.Count"), c.count);
        registry->WriteInteger(key, QStringLiteral("MRU.MaxItems"), c.maxItems);
        TUserSettings settings;
        // The old list has to be replaced, not extended, even when the count leaves nothing to
        // read.
        settings.RecentFiles = QStringList{QStringLiteral("stale")};
        ASSERT_TRUE(LoadUserSettings(*registry, kUser, settings));
        EXPECT_EQ(settings.RecentFiles, c.expected) << c.count << " " << c.maxItems;
    }
}

TEST(UserSettings, AnUntitledVaultIsNotRememberedAndNoUserWritesNothing)
{
    auto registry = Registry::InMemory();
    const QString key = UserSettingsKey(kUser);
    TUserSettings settings;
    settings.LastOpenFileName = QStringLiteral("/home/alice/old.bvf");
    ASSERT_TRUE(SaveUserSettings(*registry, kUser, settings));
    // The capitals show that the untitled name is recognised whatever its case. The save succeeds
    // and leaves the earlier file name in the store.
    settings.LastOpenFileName = QStringLiteral("Untitled.BVF");
    ASSERT_TRUE(SaveUserSettings(*registry, kUser, settings));
    EXPECT_EQ(registry->ReadString(key, QStringLiteral("LastOpenFileName")), QStringLiteral("/home/alice/old.bvf"));

    auto empty = Registry::InMemory();
    // Having no user is not an error: the save reports success and creates no key at all, so the
    // shared switch is not written either.
    EXPECT_TRUE(SaveUserSettings(*empty, QString(), settings));
    EXPECT_TRUE(empty->SubKeys(QString()).isEmpty());
    // Without a user only the shared value is read.
    TUserSettings untouched = ChangedSettings();
    EXPECT_FALSE(LoadUserSettings(*registry, QString(), untouched));
    TUserSettings expected = ChangedSettings();
    // The shared switch was stored as false by the saves above, and it replaces the true in the
    // record even though the load returns false.
    expected.OnlyAllowOneInstance = false;
    EXPECT_EQ(untouched, expected);
}

TEST(UserSettings, UserNamesStayInsideTheirOwnKeyAndOneInstanceIsShared)
{
    auto registry = Registry::InMemory();
    TUserSettings bob;
    bob.AutoSaveMinutes = 33;
    bob.OnlyAllowOneInstance = true;
    // Taken as a path, this name would lead out of the application's key.
    ASSERT_TRUE(SaveUserSettings(*registry, QStringLiteral("..\\bob"), bob));
    // The backslash is stored as %5C, which leaves one plain key name directly below the
    // application's key.
    EXPECT_EQ(registry->SubKeys(AppSettingsKey()), QStringList{QStringLiteral("..%5Cbob")});

    TUserSettings other;
    // "bob" and "..\\bob" are different users, so nothing is found here and the minutes stay at 5.
    // The shared switch saved by the other user is still picked up.
    EXPECT_FALSE(LoadUserSettings(*registry, QStringLiteral("bob"), other));
    EXPECT_EQ(other.AutoSaveMinutes, 5);
    EXPECT_TRUE(other.OnlyAllowOneInstance);

    TUserSettings same;
    ASSERT_TRUE(LoadUserSettings(*registry, QStringLiteral("..\\bob"), same));
    EXPECT_EQ(same.AutoSaveMinutes, 33);
}

TEST(UserSettings, AFailingStoreIsReported)
{
    bvtest::TempDir dir;
    // A plain file stands where a folder is needed, so the registry file below it cannot be
    // created. Unlike folder permissions, this holds even when the tests run as root.
    const QString blocker = dir.file(QStringLiteral("not-a-folder"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Opening still yields a usable object here. The failure shows in the result of the save, and
    // the reason is then found in LastError.
    auto registry = Registry::OpenFile(blocker + QStringLiteral("/registry.json"));
    EXPECT_FALSE(SaveUserSettings(*registry, kUser, TUserSettings()));
    EXPECT_FALSE(registry->LastError().isEmpty());
}
