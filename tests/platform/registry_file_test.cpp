/*
 * Checks how a registry kept in a JSON file is loaded and saved. Changes collect in memory and
 * reach the disk on Flush or when the object is destroyed, and only if something changed. So the
 * tests often end a block to close one registry, then open the same path again to see what was
 * stored. A failed save has to leave the old file whole, and a damaged file is set aside by the
 * first save that follows. The helpers turn a registry into comparable text and make writes fail
 * on demand.
 */
#include "platform/registry.h"

#include "app/core/file_bytes.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace bv::platform;

using bvtest::ModeOf;

namespace {

const QString kUserKey = QStringLiteral("Software\\Brimvane 1.90\\alice");

// Every key and value of a registry, in listing order, with its type and content.
QStringList Dump(const Registry &reg, const QString &path = {})
{
    // The typed reads are tried in turn, and a read of the wrong type gives nothing, so the first
    // one that answers names the type. Booleans show up as integers, 1 or 0.
    QStringList lines;
    for (const QString &name : reg.ValueNames(path)) {
        QString line = path + " | " + name + " | ";
        if (const auto integer = reg.ReadInteger(path, name))
            line += "integer " + QString::number(*integer);
        else if (const auto text = reg.ReadString(path, name))
            line += "string " + *text;
        else if (const auto bytes = reg.ReadBinary(path, name))
            line += "binary " + QString::fromLatin1(bytes->toHex());
        lines << line;
    }
    // Goes depth first, each key followed by all that lies below it. The root has an empty path,
    // so its subkeys are joined without a leading backslash.
    for (const QString &sub : reg.SubKeys(path)) {
        const QString subPath = path.isEmpty() ? sub : path + "\\" + sub;
        lines << subPath;
        lines << Dump(reg, subPath);
    }
    return lines;
}

// Limits the size of files this process may write, so that writing the settings fails the way
// a full disk makes it fail.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error instead, so it has to be set before the limit is lowered.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limit = FOld;
        // Only the soft limit goes down. A process without privileges may raise it again up to the
        // hard limit, which the destructor relies on.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        // Restored last, after the old limit is back, so no write can meet the low limit with the
        // signal active.
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int);
};

} // namespace

TEST(RegistryFile, ReloadGivesTheSameOrderTypesAndContent)
{
    bvtest::TempDir tmp;
    const QString path = tmp.file("config/Brimvane/registry.json");
    QByteArray allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.append(static_cast<char>(i));

    // Declared outside the block so that the listing outlives the registry it was taken from.
    QStringList written;
    {
        auto reg = Registry::OpenFile(path);
        EXPECT_TRUE(reg->OpenError().isEmpty());
        reg->WriteString("Software\\Brimvane 1.90", "LastUser", "alice");
        reg->WriteInteger(kUserKey, "MainWindow.Top", std::numeric_limits<int32_t>::min());
        reg->WriteInteger(kUserKey, "MainWindow.Left", std::numeric_limits<int32_t>::max());
        reg->WriteBool(kUserKey, "MainWindow.Maximized", true);
        reg->WriteString(kUserKey, "List_FontName", QString::fromUtf8("Verdana \"ß\" \\ 日本"));
        reg->WriteString(kUserKey, "Empty", "");
        // Control characters and an unpaired surrogate, which has no valid UTF-8 form, must
        // survive the trip through the file too.
        reg->WriteString(kUserKey, "Odd", QString("\x01\n\t") + QChar(0xD800) + QChar(0x7F));
        // Written after other keys on purpose: loading refuses a file that lists the root after
        // other keys, so saving has to put it first.
        reg->WriteInteger("", "AtTheRoot", 1);
        reg->WriteBinary(kUserKey + "\\Toolbars", "State", allBytes);
        // Empty content still has to come back as a binary value, not as a missing one.
        reg->WriteBinary(kUserKey + "\\Toolbars", "Nothing", QByteArray());
        reg->WriteString(kUserKey + "\\MainToolbarOrder\\Buttons", "Button07", "Open");
        // Button07 comes before Button02, so a save or load that sorted the names would show in
        // the comparison.
        reg->WriteString(kUserKey + "\\MainToolbarOrder\\Buttons", "Button02", "Separator");
        // Keys without values have to be stored as well, or they would vanish on reload.
        reg->CreateKey(kUserKey + "\\MainToolbarOrder\\Options");
        reg->CreateKey(kUserKey + "\\EmptyKey");
        reg->WriteInteger(kUserKey, "MainWindow.Top", -5); // rewritten: keeps its place
        EXPECT_TRUE(reg->Flush());
        EXPECT_FALSE(reg->IsDirty());
        written = Dump(*reg);
    }
    EXPECT_EQ(ModeOf(path), 0600u);
    // The test makes neither folder itself; the save creates both and closes them to other users.
    EXPECT_EQ(ModeOf(tmp.file("config/Brimvane")), 0700u);
    EXPECT_EQ(ModeOf(tmp.file("config")), 0700u);

    auto reloaded = Registry::OpenFile(path);
    EXPECT_TRUE(reloaded->OpenError().isEmpty()) << reloaded->OpenError().toStdString();
    EXPECT_EQ(Dump(*reloaded), written);
    EXPECT_EQ(reloaded->ValueNames(kUserKey).first(), "MainWindow.Top");
    EXPECT_EQ(reloaded->ReadInteger(kUserKey, "MainWindow.Top"), -5);
    EXPECT_EQ(reloaded->ReadBinary(kUserKey + "\\Toolbars", "State"), allBytes);
    // Loading fills the registry but must not count as a change, or closing it would write the
    // file again.
    EXPECT_FALSE(reloaded->IsDirty());
}

TEST(RegistryFile, PendingChangesAreWrittenOnDestructionAndOnlyThen)
{
    bvtest::TempDir tmp;
    const QString path = tmp.file("registry.json");
    // The temporary registry is destroyed at the end of this statement, and its destructor saves
    // the value before the next line opens the file.
    Registry::OpenFile(path)->WriteInteger(kUserKey, "A", 1);
    EXPECT_EQ(Registry::OpenFile(path)->ReadInteger(kUserKey, "A"), 1);

    // Nothing changed: nothing is written, so a removed file stays removed.
    auto reg = Registry::OpenFile(path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(reg->Flush());
    // The destructor gets its chance to write here as well and must not use it.
    reg.reset();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(RegistryFile, EverySaveLeavesTheFileReadableByTheOwnerOnly)
{
    bvtest::TempDir tmp;
    const QString path = tmp.file("registry.json");
    auto reg = Registry::OpenFile(path);
    reg->WriteInteger(kUserKey, "A", 1);
    ASSERT_TRUE(reg->Flush());
    // Opens the file to other readers, so a save that copied the mode of the existing file would
    // fail the check below.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // A different value is needed here, since Flush writes nothing when there is no change.
    reg->WriteInteger(kUserKey, "A", 2);
    ASSERT_TRUE(reg->Flush());
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(RegistryFile, AFailedWriteKeepsTheOldFileAndReportsIt)
{
    bvtest::TempDir tmp;
    const QString path = tmp.file("registry.json");
    auto reg = Registry::OpenFile(path);
    reg->WriteString(kUserKey, "LastOpenFileName", "/home/alice/vault.bvf");
    ASSERT_TRUE(reg->Flush());
    const QByteArray before = bvtest::ReadFile(path);

    // Binary content is stored as hex digits, two for each byte, so 8192 bytes need 16384
    // characters, far more than the 100 spare bytes allowed below.
    reg->WriteBinary(kUserKey + "\\Toolbars", "State", QByteArray(8192, 'x'));
    {
        // The limit holds only inside this block, so the later Flush can succeed with the same
        // pending changes.
        ScopedFileSizeLimit limit(static_cast<rlim_t>(before.size() + 100));
        EXPECT_FALSE(reg->Flush());
    }
    EXPECT_TRUE(reg->LastError().contains(path)) << reg->LastError().toStdString();
    EXPECT_TRUE(reg->IsDirty());
    EXPECT_EQ(bvtest::ReadFile(path), before);
    // No half-written temporary file may be left beside the old one.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList({"registry.json"}));

    // The changes are still pending and go out with the next successful write.
    EXPECT_TRUE(reg->Flush());
    EXPECT_TRUE(reg->LastError().isEmpty());
    EXPECT_EQ(Registry::OpenFile(path)->ReadBinary(kUserKey + "\\Toolbars", "State"), QByteArray(8192, 'x'));
}

TEST(RegistryFile, ADamagedFileIsReportedAndKeptAsBadWhenSettingsAreSaved)
{
    // Wraps the key entries in a valid header and ending, so that a case differs from a good file
    // only in the defect it names.
    const auto file = [](const char *keys) {
        return QByteArray(R"({"format": "Brimvane settings", "version": 1, "keys": [)") + keys + "]}";
    };
    // Some defects are subtle. 2147483648 is one more than a 32-bit integer holds; x and X, or A
    // and a, are the same name because case is ignored; and the doubled backslashes in the JSON
    // text leave an empty part between A and B.
    const struct
    {
        const char *what;
        QByteArray content;
    } cases[] = {
        {"not JSON", "\x01\x02garbage{"},
        {"truncated", file(R"({"path": "A", "values": [{"name": "x", "integer": 1})").chopped(3)},
        {"another format", R"({"format": "Something else", "version": 1, "keys": []})"},
        {"newer version", R"({"format": "Brimvane settings", "version": 2, "keys": []})"},
        {"unknown member", R"({"format": "Brimvane settings", "version": 1, "keys": [], "extra": 1})"},
        {"integer out of range", file(R"({"path": "A", "values": [{"name": "x", "integer": 2147483648}]})")},
        {"fractional integer", file(R"({"path": "A", "values": [{"name": "x", "integer": 1.5}]})")},
        {"odd hex", file(R"({"path": "A", "values": [{"name": "x", "binary": "abc"}]})")},
        {"not hex", file(R"({"path": "A", "values": [{"name": "x", "binary": "zz"}]})")},
        {"two types", file(R"({"path": "A", "values": [{"name": "x", "integer": 1, "string": "1"}]})")},
        {"no type", file(R"({"path": "A", "values": [{"name": "x"}]})")},
        {"duplicate values",
         file(R"({"path": "A", "values": [{"name": "x", "integer": 1}, {"name": "X", "integer": 2}]})")},
        {"key listed twice", file(R"({"path": "A"}, {"path": "a"})")},
        {"key before its parent", file(R"({"path": "A\\B"}, {"path": "A"})")},
        {"empty name in a path", file(R"({"path": "A"}, {"path": "A\\\\B"})")},
        {"root after other keys", file(R"({"path": "A"}, {"path": "", "values": []})")},
        {"key without path", file(R"({"values": []})")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the name ending in .bad is still free every time.
        bvtest::TempDir tmp;
        const QString path = tmp.file("registry.json");
        bvtest::WriteFile(path, c.content);

        // Opened and closed without a change: the damaged file stays as it was.
        {
            auto reg = Registry::OpenFile(path);
            EXPECT_TRUE(reg->OpenError().contains(path)) << reg->OpenError().toStdString();
            // Nothing is taken over from a damaged file, not even the sound entries before the
            // defect, such as the first A of the key listed twice.
            EXPECT_TRUE(reg->SubKeys("").isEmpty());
            EXPECT_TRUE(reg->ValueNames("").isEmpty());
        }
        EXPECT_EQ(bvtest::ReadFile(path), c.content);
        EXPECT_FALSE(QFileInfo::exists(path + ".bad"));

        // The first save keeps the damaged file beside the new one.
        {
            auto reg = Registry::OpenFile(path);
            reg->WriteString("Software\\Brimvane 1.90", "LastUser", "alice");
            EXPECT_TRUE(reg->Flush()) << reg->LastError().toStdString();
        }
        EXPECT_EQ(bvtest::ReadFile(path + ".bad"), c.content);
        auto reopened = Registry::OpenFile(path);
        EXPECT_TRUE(reopened->OpenError().isEmpty());
        EXPECT_EQ(reopened->ReadString("Software\\Brimvane 1.90", "LastUser"), "alice");
    }
}

// Settings damaged twice: each damaged file is kept under a name of its own, ".bad" and then
// ".bad.2", as the opening message says, and neither copy replaces the other.
TEST(RegistryFile, EveryDamagedFileIsKeptUnderANumberedName)
{
    bvtest::TempDir tmp;
    const QString path = tmp.file("registry.json");
    const QByteArray damaged[] = {"\x01\x02first damage{", "second damage, not JSON"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // In the second round the first name is taken by the copy from the first round, so the
        // number 2 is added.
        const QString kept = i == 0 ? path + ".bad" : path + ".bad.2";
        bvtest::WriteFile(path, damaged[i]);
        auto reg = Registry::OpenFile(path);
        // The message names the copy before any save has made it. The closing quote matters:
        // without it, the name ending in .bad would also match the one ending in .bad.2.
        EXPECT_TRUE(reg->OpenError().contains("\"" + kept + "\"")) << reg->OpenError().toStdString();
        reg->WriteString("Software\\Brimvane 1.90", "LastUser", "alice");
        ASSERT_TRUE(reg->Flush()) << reg->LastError().toStdString();
        EXPECT_EQ(bvtest::ReadFile(kept), damaged[i]);
    }
    EXPECT_EQ(bvtest::ReadFile(path + ".bad"), damaged[0]);
    EXPECT_FALSE(QFileInfo::exists(path + ".bad.3"));
    EXPECT_EQ(Registry::OpenFile(path)->ReadString("Software\\Brimvane 1.90", "LastUser"), "alice");
}

TEST(RegistryFile, AppRegistryUsesTheConfigFolderAndCanBeReplaced)
{
    bvtest::TempDir tmp;
    bvtest::ScopedEnv config("BRIMVANE_CONFIG_DIR", tmp.file("cfg"));
    // With the current registry taken out, the next AppRegistry call opens a new one, and by then
    // the variable names the test folder.
    auto previous = SetAppRegistry(nullptr);

    AppRegistry().WriteString("Software\\Brimvane 1.90", "LastUser", "alice");
    EXPECT_EQ(AppRegistry().FilePath(), tmp.file("cfg/registry.json"));
    EXPECT_TRUE(AppRegistry().Flush());
    EXPECT_EQ(Registry::OpenFile(tmp.file("cfg/registry.json"))->ReadString("Software\\Brimvane 1.90", "LastUser"),
              "alice");

    auto fileBacked = SetAppRegistry(Registry::InMemory());
    EXPECT_TRUE(AppRegistry().FilePath().isEmpty());
    EXPECT_FALSE(AppRegistry().KeyExists("Software"));
    // Puts back the registry that was there before, so later tests in this process do not see the
    // one in memory.
    SetAppRegistry(std::move(previous));
}
