/*
 * Checks the rules of the key tree: order of listing, case, types, limits, deletion and the
 * escaping of user names. Each test works on a registry of its own held in memory, so no file is
 * touched and no state passes from one test to another. Writing a value also makes the keys on its
 * path, which most tests use to build their tree.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

using namespace bv::platform;

namespace {

const QString kCommon = QStringLiteral("Software\\Brimvane 1.90");
const QString kUser = QStringLiteral("Software\\Brimvane 1.90\\alice");
// Lies below kUser, which lies below kCommon. The deletion test relies on this nesting.
const QString kButtons = QStringLiteral("Software\\Brimvane 1.90\\alice\\MainToolbarOrder\\Buttons");

} // namespace

TEST(Registry, ValuesListInWriteOrderAndARewriteKeepsItsPlace)
{
    auto reg = Registry::InMemory();
    reg->WriteString(kButtons, "Button05", "Open");
    reg->WriteString(kButtons, "Button01", "Save");
    reg->WriteString(kButtons, "Button10", "Separator");
    EXPECT_EQ(reg->ValueNames(kButtons), QStringList({"Button05", "Button01", "Button10"}));

    // Rewriting, even under another spelling or with another type, keeps the place and the name.
    reg->WriteString(kButtons, "BUTTON05", "New");
    reg->WriteInteger(kButtons, "Button01", 7);
    EXPECT_EQ(reg->ValueNames(kButtons), QStringList({"Button05", "Button01", "Button10"}));
    EXPECT_EQ(reg->ReadString(kButtons, "Button05"), "New");
    EXPECT_EQ(reg->ReadInteger(kButtons, "Button01"), 7);
    // The integer took the place of the string, so the old content can no longer be read.
    EXPECT_FALSE(reg->ReadString(kButtons, "Button01"));

    // A deleted value that is written again goes to the end.
    EXPECT_TRUE(reg->DeleteValue(kButtons, "button05"));
    EXPECT_FALSE(reg->DeleteValue(kButtons, "Button05"));
    reg->WriteString(kButtons, "Button05", "Open");
    EXPECT_EQ(reg->ValueNames(kButtons), QStringList({"Button01", "Button10", "Button05"}));
}

TEST(Registry, SubKeysListInCreationOrder)
{
    auto reg = Registry::InMemory();
    reg->CreateKey(kUser + "\\Toolbars");
    // The key is made by the write and takes its place in the order just as one made by CreateKey.
    reg->WriteInteger(kUser + "\\PassGen", "Length", 12);
    reg->CreateKey(kUser + "\\ItemDetails");
    // Another spelling of a key that exists: no second key appears and the first spelling stays.
    // Dock, written through a third spelling, lands in the same key.
    reg->CreateKey(kUser + "\\TOOLBARS");
    reg->WriteBool(kUser + "\\toolbars\\Dock", "Visible", true);
    EXPECT_EQ(reg->SubKeys(kUser), QStringList({"Toolbars", "PassGen", "ItemDetails"}));
    EXPECT_EQ(reg->SubKeys(kUser + "\\Toolbars"), QStringList({"Dock"}));
    EXPECT_EQ(reg->SubKeys(kCommon), QStringList({"alice"}));
    EXPECT_TRUE(reg->SubKeys(kUser + "\\Missing").isEmpty());
    EXPECT_TRUE(reg->ValueNames(kUser + "\\Missing").isEmpty());
}

TEST(Registry, KeyAndValueNamesIgnoreCase)
{
    auto reg = Registry::InMemory();
    reg->WriteString(kCommon, "LastUser", "alice");
    // Letters outside ASCII have to match without regard to case too.
    reg->WriteInteger(kCommon + "\\Ärger", "Zähler", 3);
    EXPECT_TRUE(reg->KeyExists("SOFTWARE\\brimvane 1.90"));
    EXPECT_EQ(reg->ReadString("software\\BRIMVANE 1.90", "lastuser"), "alice");
    EXPECT_EQ(reg->ReadInteger(kCommon + "\\ärger", "ZÄHLER"), 3);
    EXPECT_TRUE(reg->ValueExists(kCommon, "LASTUSER"));
    EXPECT_FALSE(reg->ValueExists(kCommon, "LastUsers"));
    EXPECT_EQ(reg->SubKeys(""), QStringList({"Software"}));
}

TEST(Registry, AValueOfAnotherTypeReadsAsAbsent)
{
    auto reg = Registry::InMemory();
    reg->WriteInteger(kUser, "Int", 2);
    reg->WriteBool(kUser, "False", false);
    reg->WriteString(kUser, "Text", "1");
    // The length has to be given, because the first byte is zero and the array would otherwise end
    // there, empty.
    reg->WriteBinary(kUser, "Bytes", QByteArray("\x00\x01", 2));

    EXPECT_EQ(reg->ReadInteger(kUser, "Int"), 2);
    EXPECT_EQ(reg->ReadBool(kUser, "Int"), true); // any non-zero integer is true
    EXPECT_FALSE(reg->ReadString(kUser, "Int"));
    EXPECT_FALSE(reg->ReadBinary(kUser, "Int"));

    EXPECT_EQ(reg->ReadInteger(kUser, "False"), 0);
    EXPECT_EQ(reg->ReadBool(kUser, "False"), false);

    EXPECT_EQ(reg->ReadString(kUser, "Text"), "1");
    // Text that looks like a number is not converted.
    EXPECT_FALSE(reg->ReadInteger(kUser, "Text"));
    EXPECT_FALSE(reg->ReadBool(kUser, "Text"));

    EXPECT_EQ(reg->ReadBinary(kUser, "Bytes"), QByteArray("\x00\x01", 2));
    EXPECT_FALSE(reg->ReadString(kUser, "Bytes"));
    EXPECT_FALSE(reg->ReadInteger(kUser, "Bytes"));

    // ValueExists does not look at the type, so it tells a value of another type from a missing
    // one.
    for (const char *name : {"Int", "False", "Text", "Bytes"})
        EXPECT_TRUE(reg->ValueExists(kUser, name)) << name;
    EXPECT_FALSE(reg->ReadInteger(kUser, "Missing"));
    EXPECT_FALSE(reg->ReadInteger(kUser + "\\Missing", "Int"));
}

TEST(Registry, PathsSkipEmptyPartsAndRefuseTooDeepOrTooLongNames)
{
    auto reg = Registry::InMemory();
    reg->WriteInteger("Software\\Brimvane 1.90\\", "A", 1);
    EXPECT_EQ(reg->ReadInteger("\\Software\\\\Brimvane 1.90", "A"), 1);
    EXPECT_TRUE(reg->KeyExists(""));
    EXPECT_EQ(reg->SubKeys("Software"), QStringList({"Brimvane 1.90"}));

    QString deep;
    // Builds 64 parts, K0 to K63. The backslash at the end adds no part, so this path is just
    // within the depth limit, and one more name makes 65.
    for (int i = 0; i < 64; ++i)
        deep += QStringLiteral("K%1\\").arg(i);
    EXPECT_TRUE(reg->WriteInteger(deep, "Depth", 64));
    EXPECT_FALSE(reg->WriteInteger(deep + "TooDeep", "Depth", 65));
    // A refused write must not leave part of its path behind.
    EXPECT_FALSE(reg->KeyExists(deep + "TooDeep"));
    EXPECT_TRUE(reg->SubKeys(deep).isEmpty());

    // A key name may have 255 characters; 256 are refused.
    EXPECT_TRUE(reg->CreateKey(QString(255, 'k')));
    EXPECT_FALSE(reg->CreateKey(QString(256, 'k')));
    EXPECT_FALSE(reg->WriteInteger(kUser, QString(16384, 'v'), 1));
    EXPECT_FALSE(reg->ValueExists(kUser, QString(16384, 'v')));
}

TEST(Registry, DeleteKeyTakesItsValuesAndSubKeysAlong)
{
    auto reg = Registry::InMemory();
    reg->WriteString(kCommon, "LastUser", "alice");
    reg->WriteInteger(kUser, "MainWindow.Top", 10);
    reg->WriteString(kButtons, "Button00", "Open");
    reg->WriteInteger(kCommon + "\\bob", "MainWindow.Top", 20);

    EXPECT_TRUE(reg->DeleteKey("software\\brimvane 1.90\\ALICE"));
    EXPECT_FALSE(reg->KeyExists(kUser));
    EXPECT_FALSE(reg->KeyExists(kButtons));
    EXPECT_EQ(reg->SubKeys(kCommon), QStringList({"bob"}));
    EXPECT_EQ(reg->ReadString(kCommon, "LastUser"), "alice");
    EXPECT_FALSE(reg->DeleteKey(kUser));
    // The root cannot be deleted.
    EXPECT_FALSE(reg->DeleteKey(""));
    EXPECT_TRUE(reg->KeyExists(kCommon));

    // A key made again starts empty.
    reg->CreateKey(kUser);
    EXPECT_TRUE(reg->ValueNames(kUser).isEmpty());
    EXPECT_TRUE(reg->SubKeys(kUser).isEmpty());
}

TEST(Registry, EscapedUserNamesStayInsideTheirOwnKey)
{
    // Names chosen to break a careless escape. A backslash would split the path, an empty name
    // would be skipped and put the value into the common key, and a%5Cb could be taken for the
    // escaped form of a\b unless the percent sign is escaped as well.
    const QStringList names = {"a\\b", "../x", "x/y", "a", "a%5Cb", "%", "", "..", "tab\tname", "Ünïcode"};
    auto reg = Registry::InMemory();
    QStringList keys;
    for (const QString &name : names) {
        const QString key = EscapeKeyName(name);
        EXPECT_FALSE(key.contains('\\') || key.contains('/') || key.isEmpty()) << key.toStdString();
        EXPECT_EQ(UnescapeKeyName(key), name) << key.toStdString();
        reg->WriteString(kCommon + "\\" + key, "Owner", name);
        keys << key;
    }
    // Every user got a key of his own directly below the common key, and nothing else was made.
    EXPECT_EQ(reg->SubKeys(kCommon), keys);
    EXPECT_FALSE(reg->ValueExists(kCommon, "Owner"));
    // Read back only after all users are written, so a later name that fell on an earlier key
    // would show as a wrong owner.
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(reg->ReadString(kCommon + "\\" + keys[i], "Owner"), names[i]);
        EXPECT_TRUE(reg->SubKeys(kCommon + "\\" + keys[i]).isEmpty());
    }
    EXPECT_EQ(reg->SubKeys(""), QStringList({"Software"}));
}
