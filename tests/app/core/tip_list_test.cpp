/*
 * Checks how tips are cut out of a text in which a marker line closes each one, how they are
 * loaded from a file, and how the index of the last tip is kept in the registry. ParseTips is
 * tested on strings, LoadTips on a temporary file, and the index on a registry held in memory.
 */
#include "app/core/tip_list.h"

#include "platform/registry.h"
#include "support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

using bv::ParseTips;

TEST(TipList, TipsEndAtTheMarkerAndAreTrimmed)
{
    // A tip counts once its marker line is reached, so a marker on the first line yields an empty
    // tip and text after the last marker yields none. Trimming affects only the ends: the CR LF
    // inside "a\r\nb" stays. A marker followed by a space is ordinary text.
    struct Case
    {
        const char *name;
        QString text;
        QStringList tips;
    } cases[] = {
        {"one line each", QStringLiteral("First\n[EndOfTexTip]\nSecond\n[EndOfTexTip]\n"), {"First", "Second"}},
        {"lines joined with CR LF", QStringLiteral("a\r\nb\r\n[EndOfTexTip]\r\n"), {"a\r\nb"}},
        {"blanks and controls trimmed", QStringLiteral("\t  x \x01\n\n[EndOfTexTip]\n"), {"x"}},
        {"an empty tip counts", QStringLiteral("[EndOfTexTip]\nz\n[EndOfTexTip]"), {"", "z"}},
        {"lines after the last marker are dropped", QStringLiteral("a\n[EndOfTexTip]\nunfinished\n"), {"a"}},
        {"the marker must be the whole line", QStringLiteral("a [EndOfTexTip]\n[EndOfTexTip] \n"), {}},
        {"no file text", QString(), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseTips(c.text), c.tips);
    }
}

TEST(TipList, ReadsAtMost254Tips)
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("Tip number %1\n[EndOfTexTip]\n").arg(i);
    const QStringList tips = ParseTips(text);
    ASSERT_EQ(tips.size(), bv::MaxTips);
    // Numbering starts at 0, so the 254th tip is number 253 and the later 46 are ignored.
    EXPECT_EQ(tips.back(), QStringLiteral("Tip number 253"));
}

TEST(TipList, LoadsAFileAndNothingWithoutOne)
{
    bvtest::TempDir dir;
    // A missing file is no error; it gives an empty list.
    EXPECT_TRUE(bv::LoadTips(dir.file("Tips.txt")).isEmpty());
    QFile file(dir.file("Tips.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two escaped bytes are one character in UTF-8, so this also checks the decoding.
    file.write("Caf\xc3\xa9 tip\r\n[EndOfTexTip]\r\n");
    file.close();
    EXPECT_EQ(bv::LoadTips(dir.file("Tips.txt")), QStringList{QStringLiteral("Caf\u00e9 tip")});
}

TEST(TipList, ShippedTipsAreWellFormed)
{
    QFile file(QStringLiteral(BV_SOURCE_DIR "/resources/Tips.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList tips = ParseTips(text);
    EXPECT_GE(tips.size(), 10);
    // Every tip is closed by its marker: nothing is left over after the last one.
    EXPECT_TRUE(text.trimmed().endsWith(QLatin1String(bv::TipEndMarker)));
    for (const QString &tip : tips)
        EXPECT_FALSE(tip.isEmpty());
}

TEST(TipList, LastIndexIsSharedByEveryUser)
{
    auto registry = bv::platform::Registry::InMemory();
    EXPECT_FALSE(bv::ReadLastTipIndex(*registry));
    bv::WriteLastTipIndex(*registry, 7);
    // Reading the raw value pins the key path, which contains no user name.
    EXPECT_EQ(
        registry->ReadInteger(QStringLiteral("Software\\Brimvane 1.90\\AppTipForm"), QStringLiteral("LastTexTipIndex")),
        7);
    EXPECT_EQ(bv::ReadLastTipIndex(*registry), 7);
}
