/*
 * Checks how dialog settings go to the registry and come back. A key is built from the user name
 * and the dialog name, and a settings struct is spread over named values under that key. The tests
 * use an in-memory registry and look both at the stored values and at the struct read back.
 */
#include "app/core/dialog_state_key.h"
#include "app/core/file_tool_settings.h"
#include "app/core/pass_gen_settings.h"

#include "platform/registry.h"

#include <gtest/gtest.h>

using bv::platform::Registry;

TEST(DialogState, KeysAreKeptPerUserAndNotWithoutOne)
{
    EXPECT_EQ(bv::UserDialogKey(QStringLiteral("ann"), QStringLiteral("EncryptFiles")),
              QStringLiteral("Software\\Brimvane 1.90\\ann\\EncryptFiles"));
    // A backslash separates key levels, so the one in the user name is stored as %5C; left alone
    // it would split the name into two levels.
    EXPECT_EQ(bv::UserDialogKey(QStringLiteral("a\\b"), QStringLiteral("PassGen")),
              QStringLiteral("Software\\Brimvane 1.90\\a%5Cb\\PassGen"));
    // Without a user there is no key, and so no place to keep settings.
    EXPECT_EQ(bv::UserDialogKey(QString(), QStringLiteral("PassGen")), QString());
}

TEST(DialogState, FileToolSettingsRoundTrip)
{
    auto registry = Registry::InMemory();
    const QString key = QStringLiteral("Software\\Brimvane 1.90\\ann\\EncryptFiles");
    bv::TFileToolSettings settings;
    // Left is the third value and Width the fourth, as the checks for 20 and 600 below show.
    settings.Placement = {false, 10, 20, 600, 480};
    settings.Files = {QStringLiteral("/x/one"), QStringLiteral("/y/two")};
    // Column 0 stays unset, so no width may be written for it.
    settings.Columns[1] = {150, 0, true};
    settings.Columns[3] = {80, 3, false};
    settings.SortColumn = 2;
    settings.SortDirection = 1;
    settings.EncMethod = 4;
    settings.LastSaveFolder = QStringLiteral("/out");
    bv::WriteFileToolSettings(*registry, key, settings);

    // The value names are checked directly because a renamed value would still pass the round trip
    // below, yet lose settings already stored.
    EXPECT_EQ(registry->ReadString(key, QStringLiteral("MRU1")), QStringLiteral("/y/two"));
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("MRU.Count")), 2);
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("vst.ListViewColWid.1")), 150);
    EXPECT_EQ(registry->ReadBool(key, QStringLiteral("vst.ListViewColVis.3")), false);
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("vst.Header.SortDirection")), 1);
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("Enc.Method")), 4);
    EXPECT_EQ(registry->ReadInteger(key, QStringLiteral("MainWindow.Width")), 600);
    EXPECT_FALSE(registry->ValueExists(key, QStringLiteral("vst.ListViewColWid.0")));

    const bv::TFileToolSettings back = bv::ReadFileToolSettings(*registry, key);
    EXPECT_EQ(back.Files, settings.Files);
    EXPECT_EQ(back.Columns[3].Position, 3);
    EXPECT_FALSE(back.Columns[0].Width);
    EXPECT_EQ(back.SortColumn, 2);
    EXPECT_EQ(back.EncMethod, 4);
    EXPECT_EQ(back.LastSaveFolder, QStringLiteral("/out"));
    EXPECT_EQ(back.Placement.Maximized, false);
    EXPECT_EQ(back.Placement.Left, 20);
}

TEST(DialogState, AbsentOrHostileValuesReadAsAbsent)
{
    auto registry = Registry::InMemory();
    const QString key = QStringLiteral("Software\\Brimvane 1.90\\ann\\DecryptFiles");
    EXPECT_TRUE(bv::ReadFileToolSettings(*registry, key).Files.isEmpty());
    // The count promises two billion entries but only MRU0 exists; the list must end up with that
    // one entry.
    registry->WriteInteger(key, QStringLiteral("MRU.Count"), 2000000000);
    registry->WriteString(key, QStringLiteral("MRU0"), QStringLiteral("/only"));
    // Text where a number is expected counts as no value and does not spoil the rest of the read.
    registry->WriteString(key, QStringLiteral("Enc.Method"), QStringLiteral("not a number"));
    const bv::TFileToolSettings settings = bv::ReadFileToolSettings(*registry, key);
    EXPECT_EQ(settings.Files, QStringList{QStringLiteral("/only")});
    EXPECT_FALSE(settings.EncMethod);
    EXPECT_FALSE(settings.Placement.Maximized);
}

TEST(DialogState, PassGenOptionsRoundTripAndPartialReads)
{
    auto registry = Registry::InMemory();
    const QString key = QStringLiteral("Software\\Brimvane 1.90\\ann\\PassGen");
    bv::TPassGenOptions options;
    options.Case = bv::TPassGenCase::Upper;
    options.IncludeAlpha = false;
    options.IncludeSpaces = true;
    options.MinLength = 8;
    options.MaxLength = 30;
    bv::WritePassGenOptions(*registry, key, options);
    // The case choice is stored as separate flags, so Upper sets TypeUpper and clears TypeMix.
    EXPECT_EQ(registry->ReadBool(key, QStringLiteral("TypeUpper")), true);
    EXPECT_EQ(registry->ReadBool(key, QStringLiteral("TypeMix")), false);
    EXPECT_EQ(registry->ReadBool(key, QStringLiteral("IncludeSpaces")), true);

    bv::TPassGenOptions back;
    bv::ReadPassGenOptions(*registry, key, back);
    EXPECT_EQ(back.Case, bv::TPassGenCase::Upper);
    EXPECT_TRUE(back.IncludeNum);
    // The default is true, so false can only have come from the registry.
    EXPECT_FALSE(back.IncludeAlpha);
    EXPECT_EQ(back.MaxLength, 30);

    // Only what is stored changes.
    auto partial = Registry::InMemory();
    partial->WriteInteger(key, QStringLiteral("MaxLength"), 99);
    // ReadPassGenOptions fills an object that already holds values, so the defaults set here
    // remain for every name that is not stored.
    bv::TPassGenOptions defaults;
    bv::ReadPassGenOptions(*partial, key, defaults);
    EXPECT_EQ(defaults.Case, bv::TPassGenCase::Mix);
    EXPECT_TRUE(defaults.IncludeAlpha);
    EXPECT_EQ(defaults.MinLength, 6);
    EXPECT_EQ(defaults.MaxLength, 99);
}
