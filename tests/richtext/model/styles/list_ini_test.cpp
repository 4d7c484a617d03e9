/*
 * Checks how a list style is written to an ini section and read back. The last argument is a key
 * template whose %s is replaced by the property name, and keys of a level also carry Lvl and the
 * level's index. Writing leaves out most values that equal their defaults, and reading fills them
 * in again, so both sides must agree on each default.
 */
#include "richtext/model/styles/list_info.h"

#include "richtext/model/streaming/persistent.h"
#include "richtext/model/styles/style_ini.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

TEST(TDVListInfoIni, ADefaultLevelWritesOnlyItsFormatString)
{
    TDVMemIniFile ini;
    TDVListInfo list;
    list.Levels.Add();
    list.WriteToIni(ini, QStringLiteral("L"), QStringLiteral("%s"));
    // The format string is written even at its default, because reading a missing key gives an
    // empty string and not the middle dot.
    EXPECT_EQ(ini.Keys(QStringLiteral("L")), (QStringList{"StyleName", "LevelsCount", "LvlFormatString0"}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("L"), QStringLiteral("LvlFormatString0"), {}), QStringLiteral("\u00B7"));
}

TEST(TDVListInfoIni, RoundTripOfEveryKey)
{
    TDVListInfo list;
    list.StyleName = QStringLiteral("Outline");
    list.OneLevelPreview = true;
    TDVListLevel *first = list.Levels.Add();
    first->SetListType(dvlstUpperRoman);
    first->SetFormatString("%0:s.");
    first->SetLeftIndent(24);
    first->SetFirstIndent(-12);
    first->SetMarkerIndent(4);
    first->SetMarkerAlignment(dvmaRight);
    first->SetImageIndex(3);
    // Only dvloContinuous is missing compared with the defaults, so level 0 writes LvlContinuous0
    // but no key for the level reset.
    first->SetOptions({dvloLevelReset});
    first->GetFont().Name = QStringLiteral("Wingdings");
    first->GetFont().Style = bv::platform::fsItalic;
    first->GetFont().Color = bv::clRed;
    TDVListLevel *second = list.Levels.Add();
    second->SetListType(dvlstUnicodeBullet);
    second->SetFormatStringW(QStringLiteral("\u2022"));
    // With both default options off, level 1 writes a key for each of them.
    second->SetOptions({});

    TDVMemIniFile ini;
    list.WriteToIni(ini, QStringLiteral("L"), QStringLiteral("S1%s"));
    // OneLevelPreview has no S1 in front because its key does not go through the template.
    EXPECT_EQ(ini.Keys(QStringLiteral("L")),
              (QStringList{"S1StyleName", "S1LevelsCount", "OneLevelPreview", "S1LvlListType0", "S1LvlImageIndex0",
                           "S1LvlFormatString0", "S1LvlLeftIndent0", "S1LvlFirstIndent0", "S1LvlMarkerIndent0",
                           "S1LvlMarkerAlignment0", "S1LvlFont0", "S1LvlContinuous0", "S1LvlListType1",
                           "S1LvlFormatString1", "S1LvlContinuous1", "S1LvlLevelReset1", "S1LvlFormatStringW1"}));
    // Each unit is written low byte first: U+2022 has the bytes 22 and 20, which gives 2220.
    EXPECT_EQ(ini.ReadString(QStringLiteral("L"), QStringLiteral("S1LvlFormatStringW1"), {}), QStringLiteral("2220"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("L"), QStringLiteral("S1LvlContinuous0"), {}), QStringLiteral("No"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("L"), QStringLiteral("S1LvlFont0"), {}),
              QStringLiteral("Wingdings,-11,I,0,clRed,1"));

    // Reading twice into the same style leaves one set of levels.
    TDVListInfo read;
    read.ReadFromIni(ini, QStringLiteral("L"), QStringLiteral("S1%s"));
    read.ReadFromIni(ini, QStringLiteral("L"), QStringLiteral("S1%s"));
    // The identity has no key in the section, so the comparison must ignore it.
    EXPECT_TRUE(read.EqualsStyle(list, false, true));
    EXPECT_EQ(read.StyleName, QStringLiteral("Outline"));
    EXPECT_EQ(read.Levels.Count(), 2);
}

TEST(TDVListInfoIni, MissingKeysGiveDefaultsAndKeepWhatHasNoKey)
{
    TDVMemIniFile ini;
    const QString section = QStringLiteral("L");
    ini.WriteString(section, QStringLiteral("LevelsCount"), QStringLiteral("1"));
    ini.WriteString(section, QStringLiteral("LvlListType0"), QStringLiteral("42"));
    ini.WriteString(section, QStringLiteral("LvlFormatStringW0"), QStringLiteral("41004"));
    TDVListInfo list;
    // The flag and the level with a font are set beforehand to show that reading replaces them
    // instead of keeping old values.
    list.OneLevelPreview = true;
    list.Levels.Add()->GetFont();
    list.ReadFromIni(ini, section, QStringLiteral("%s"));
    EXPECT_EQ(list.StyleName, QStringLiteral("List Style"));
    EXPECT_FALSE(list.OneLevelPreview);
    ASSERT_EQ(list.Levels.Count(), 1);
    const TDVListLevel &level = *list.Levels[0];
    EXPECT_EQ(level.ListType(), dvlstBullet); // no list type of that value
    // The format string key is missing, so the text is empty, unlike that of a newly made level.
    EXPECT_EQ(level.FormatString(), QByteArray());
    EXPECT_EQ(level.FormatStringW(), QString()); // odd hexadecimal text
    EXPECT_EQ(level.FirstIndent(), 10);
    EXPECT_EQ(level.Options(), dvloDefaultOptions);
    EXPECT_FALSE(level.HasFont());

    // A level can also be read by itself, on top of values it already holds.
    TDVListLevel legal;
    legal.SetOptions({dvloLegalStyleNumbering});
    legal.SetStartFrom(5);
    // Here the template already contains the level's index: ListType, for example, gives
    // LvlListType0.
    legal.ReadFromIni(ini, section, QStringLiteral("Lvl%s0"));
    // The missing keys turn on dvloContinuous and dvloLevelReset, while dvloLegalStyleNumbering
    // and the start value 5 stay as they were set.
    EXPECT_EQ(legal.Options(), (TDVListLevelOptions{dvloContinuous, dvloLevelReset, dvloLegalStyleNumbering}));
    EXPECT_EQ(legal.StartFrom(), 5);

    // A font key that is not a font's text raises the conversion error.
    ini.WriteString(section, QStringLiteral("LvlFont0"), QStringLiteral("Arial,big"));
    EXPECT_THROW(list.ReadFromIni(ini, section, QStringLiteral("%s")), EConvertError);
}

} // namespace
} // namespace dv
