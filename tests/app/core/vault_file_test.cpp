#include "app/core/vault_file.h"

#include "app/core/file_password.h"
#include "app/core/item_field.h"
#include "app/core/item_samples.h"
#include "app/core/item_stream.h"
#include "app/core/killed_saves.h"
#include "app/core/password_file_head.h"
#include "app/core/vault.h"
#include "app/core/vault_cipher.h"
#include "base/file_error.h"
#include "platform/file_calls.h"
#include "platform/message_service.h"
#include "support/qt_string_print.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace bv;

namespace {

// An item whose texts all have their largest length.
TItem MaximalItem()
{
    TItem item = bvtest::MakeItem(3);
    TItemNodeData &d = item.Data;
    d.Description.assign(QByteArray(TItemNodeData::DescriptionLength, 'D'));
    for (TItemNodeData::Field *field :
         {&d.FieldA, &d.FieldB, &d.FieldC, &d.FieldD, &d.FieldE, &d.FieldF, &d.FieldG, &d.FieldH, &d.FieldI})
        field->assign(QByteArray(TItemNodeData::FieldLength, '\xE9'));
    item.Notes = QByteArray(70000, 'n');
    item.SecondText = QByteArray(1, '\0') + QByteArray(300, 's');
    return item;
}

TItemList ItemsOfEveryType()
{
    TItemList items;
    for (int seed = 0; seed < 8; ++seed) // types 0, 10 ... 70
        items.push_back(bvtest::MakeItem(seed));
    items.push_back(MaximalItem());
    items.push_back(TItem{}); // every text empty
    return items;
}

// Nested folders (levels 0, 1, 2, 3, 1, 1) with every record member set, a maximal and an empty
// name, empty and large item streams.
void BuildSampleTree(TVaultTree &tree)
{
    TFolderNode *folder1 = tree.ResetToNewVault();
    TFolderNode *home = tree.Home();
    home->Data.Reserved8 = 7;
    home->Data.FlagMarker = 3;
    home->Data.FolderIcon = 12;
    home->Data.TextColor = 0x123456;
    home->Data.Reserved104[0] = -1;
    home->Data.Reserved120[1] = 99;

    const TItemList items = ItemsOfEveryType();
    folder1->Items = PackItems(items);
    folder1->Data.ItemCount = static_cast<int32_t>(items.size());

    TFolderNode *longName = tree.NewFolder(folder1, QByteArray(TFolderNodeData::NameLength, '\xC4'));
    longName->Data.Expanded = 1;
    TFolderNode *noName = tree.NewFolder(longName, QByteArray());
    noName->Items = PackItems({MaximalItem()});
    noName->Data.ItemCount = 5; // a stale count is kept as stored

    TFolderNode *folder2 = tree.NewFolder(home, "Folder 2");
    folder2->Items = PackItems({bvtest::MakeItem(20)});
    TFolderNode *folder3 = tree.NewFolder(home, "Folder 3");
    folder3->Data.FolderId = 5000;
    folder3->Data.Level = 17; // stale: the writer stores the depth
}

// Every folder in pre-order as (depth, stored record with the depth as Level, item stream).
using FolderSnapshot = std::tuple<int, QByteArray, QByteArray>;

std::vector<FolderSnapshot> Snapshot(const TVaultTree &tree)
{
    std::vector<FolderSnapshot> folders;
    for (const TFolderNode *node : tree.PreOrder()) {
        TFolderNodeData data = node->Data;
        data.Level = node->Depth();
        folders.emplace_back(node->Depth(), RecordToBytes(data), node->Items);
    }
    return folders;
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A password prompt that answers from the test and records the captions it was shown with.
struct ScriptedPrompt
{
    std::optional<QByteArray> Answer;
    QStringList Captions;

    TPasswordPrompt Hook()
    {
        return [this](const QString &caption) {
            Captions << caption;
            return Answer;
        };
    }
};

struct VaultFileTest : ::testing::Test
{
    VaultFileTest() { BuildSampleTree(tree); }

    QString Save(CipherId cipher = DefaultCipherId, const QByteArray &password = "secret", int32_t focused = -1,
                 bool makeBak = false)
    {
        SaveVaultFile(tree, fileName, ScrambleText(password), cipher, makeBak, focused);
        return fileName;
    }

    TVaultLoadResult Load(const QString &name, const QByteArray &password = "secret")
    {
        prompt.Answer = password;
        return LoadVaultFile(name, prompt.Hook());
    }

    bvtest::TempDir dir;
    QString fileName = dir.file("vault.bvf");
    platform::ScriptedMessageService boxes;
    platform::ScopedMessageService boxScope{boxes};
    ScriptedPrompt prompt;
    TVaultTree tree;
};

TEST_F(VaultFileTest, RoundTripThroughEveryCipher)
{
    for (CipherId id = cidTwofish; id <= cidSerpent; ++id) {
        SCOPED_TRACE(id);
        Save(id, "secret", 5000);
        prompt.Captions.clear();
        const TVaultLoadResult loaded = Load(fileName);
        ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
        EXPECT_EQ(prompt.Captions, QStringList{"Brimvane - Enter File Password"});
        EXPECT_EQ(loaded.Cipher, id);
        EXPECT_EQ(loaded.FilePassword, ScrambleText("secret"));
        EXPECT_EQ(loaded.FocusedFolderId, 5000);
        EXPECT_EQ(Snapshot(*loaded.Tree), Snapshot(tree));
        EXPECT_EQ(loaded.Tree->NextFolderId(), 5000);
        EXPECT_EQ(loaded.Tree->TopLevelCount(), 1);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// Every item stream is one piece of the chain, however large: with the stream cipher the output
// depends on where the pieces split, so a writer that split a large stream could not be read back.
TEST_F(VaultFileTest, LargeStreamsRoundTripThroughEveryCipher)
{
    TFolderNode *big = tree.NewFolder(tree.Home(), "Big");
    TItem item = bvtest::MakeItem(7);
    item.Notes = QByteArray(3 * 1024 * 1024 + 5, 'n');
    big->Items = PackItems({item, bvtest::MakeItem(1)});
    for (CipherId id = cidTwofish; id <= cidSerpent; ++id) {
        SCOPED_TRACE(id);
        Save(id, {});
        const TVaultLoadResult loaded = Load(fileName);
        ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
        EXPECT_TRUE(Snapshot(*loaded.Tree) == Snapshot(tree));
    }
}

// The file read back piece by piece as its layout describes, with a cipher of the test's own: the
// head, then each record and each stream as one piece of one chain, so that a 132-byte record's
// short tail feeds the chain of the stream after it.
TEST_F(VaultFileTest, LayoutAndCipherPieces)
{
    const std::vector<FolderSnapshot> expected = Snapshot(tree);
    for (CipherId id = cidTwofish; id <= cidSerpent; ++id) {
        SCOPED_TRACE(id);
        const QByteArray file = ReadAll(Save(id, "pw", 5000));
        EXPECT_EQ(file.left(23), "Nolt - BV.PFile v1.1 - ");
        EXPECT_EQ(qFromLittleEndian<int32_t>(file.constData() + 23), id);
        EXPECT_EQ(file.mid(27, 129), MakePasswordField(ScrambleText("pw")));
        TVaultCipher cipher;
        cipher.Init(id, "Wopt519047762831");
        EXPECT_EQ(file.mid(156, 32), QByteArray(reinterpret_cast<const char *>(cipher.KeyCheck().data()), 32));
        EXPECT_EQ(qFromLittleEndian<int32_t>(file.constData() + 188), 5000);

        qsizetype at = 192;
        for (const auto &[depth, record, items] : expected) {
            QByteArray storedRecord = file.mid(at, 132);
            cipher.Decrypt(storedRecord);
            EXPECT_EQ(storedRecord, record) << "depth " << depth;
            const int32_t length = qFromLittleEndian<int32_t>(file.constData() + at + 132);
            ASSERT_EQ(length, items.size());
            QByteArray stream = file.mid(at + 136, length);
            cipher.Decrypt(stream);
            EXPECT_EQ(stream, items);
            at += 136 + length;
        }
        EXPECT_EQ(at, file.size());
    }
}

TEST_F(VaultFileTest, FileWithoutPasswordAsksNothing)
{
    const QByteArray file = ReadAll(Save(cidRijndael, {}));
    EXPECT_EQ(file.mid(27, 129), QByteArray(129, '\0'));
    const TVaultLoadResult loaded = Load(fileName);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
    EXPECT_TRUE(prompt.Captions.isEmpty());
    EXPECT_TRUE(loaded.FilePassword.isEmpty());
    EXPECT_EQ(Snapshot(*loaded.Tree), Snapshot(tree));
}

TEST_F(VaultFileTest, SettingOutsideTheTenCiphersWritesAFileThatOpens)
{
    for (CipherId setting : {0, 11, -5}) {
        SCOPED_TRACE(setting);
        const QByteArray file = ReadAll(Save(setting));
        EXPECT_EQ(qFromLittleEndian<int32_t>(file.constData() + 23), cidRijndael);
        const TVaultLoadResult loaded = Load(fileName);
        ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
        EXPECT_EQ(loaded.Cipher, cidRijndael);
    }
}

TEST_F(VaultFileTest, WrongOrCancelledPasswordIsRefused)
{
    Save();
    TVaultLoadResult wrong = Load(fileName, "Secret");
    EXPECT_EQ(wrong.Status, TVaultLoadStatus::WrongPassword);
    EXPECT_EQ(wrong.Tree, nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Kind, platform::mkError);
    EXPECT_EQ(boxes.Shown()[0].Text, "The password you entered was incorrect.");
    EXPECT_EQ(boxes.Shown()[0].HelpTopic, "::/Application Dialog Messages\\Incorrect Password.htm");

    prompt.Answer.reset();
    const TVaultLoadResult cancelled = LoadVaultFile(fileName, prompt.Hook());
    EXPECT_EQ(cancelled.Status, TVaultLoadStatus::Cancelled);
    EXPECT_EQ(cancelled.Tree, nullptr);
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// What a refused file does to an open vault: the caller adopts only a loaded file.
TEST_F(VaultFileTest, AdoptingALoadedFileFocusesTheStoredFolder)
{
    TVault vault;
    vault.Tree().ResetToNewVault();
    const struct
    {
        int32_t focused;
        QByteArray name;
        std::size_t listed;
    } cases[] = {{-1, {}, 0}, {0, "Brimvane", 0}, {101, "Folder 1", 10}, {12345, {}, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focused);
        Save(cidRC6, {}, c.focused);
        TVaultLoadResult loaded = Load(fileName);
        ASSERT_TRUE(loaded.Loaded());
        TFolderNode *focused = AdoptLoadedVault(vault, loaded);
        EXPECT_EQ(vault.FocusedFolder(), focused);
        EXPECT_EQ(focused ? focused->Data.Name.value() : QByteArray(), c.name);
        EXPECT_EQ(vault.Items().size(), c.listed);
        EXPECT_EQ(Snapshot(vault.Tree()), Snapshot(tree));
    }
    vault.SetFocusedFolder(vault.Tree().FindById(101));
    bvtest::ExpectSameItems(vault.Items(), ItemsOfEveryType());
}

// A file with a valid head and folder records of the test's own making (their 132 bytes as given),
// each record and stream encrypted as one piece of the chain.
QByteArray MakeRawFile(const std::vector<std::pair<QByteArray, QByteArray>> &folders, CipherId id = cidRC6)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TVaultCipher cipher;
    WritePasswordFileHead(buffer, id, {}, -1, cipher);
    for (auto [record, items] : folders) {
        cipher.Encrypt(record);
        buffer.write(record);
        char length[4];
        qToLittleEndian<int32_t>(static_cast<int32_t>(items.size()), length);
        buffer.write(length, 4);
        cipher.Encrypt(items);
        buffer.write(items);
    }
    return buffer.data();
}

QByteArray MakeRawFile(const std::vector<std::pair<TFolderNodeData, QByteArray>> &folders, CipherId id = cidRC6)
{
    std::vector<std::pair<QByteArray, QByteArray>> records;
    for (const auto &[data, items] : folders)
        records.emplace_back(RecordToBytes(data), items);
    return MakeRawFile(records, id);
}

TFolderNodeData Folder(int32_t id, int32_t level, const QByteArray &name)
{
    TFolderNodeData data{};
    data.FolderId = id;
    data.Level = level;
    data.Name.assign(name);
    return data;
}

TEST_F(VaultFileTest, LevelJumpsAttachToThePreviousFolder)
{
    const QByteArray file = MakeRawFile({{Folder(0, 0, "home"), {}},
                                         {Folder(7, 1, "a"), {}},
                                         {Folder(8, 3, "a/b"), PackItems({bvtest::MakeItem(2)})},
                                         {Folder(9, 6, "a/b/c"), {}},
                                         {Folder(3, 1, "d"), {}}});
    WriteAll(fileName, file);
    const TVaultLoadResult loaded = Load(fileName);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
    QStringList paths;
    for (const TFolderNode *node : loaded.Tree->PreOrder())
        paths << QString::number(node->Depth()) + ":" + node->Data.Name.text();
    EXPECT_EQ(paths, (QStringList{"0:home", "1:a", "2:a/b", "3:a/b/c", "1:d"}));
    EXPECT_EQ(loaded.Tree->FindById(8)->Items, PackItems({bvtest::MakeItem(2)}));
    EXPECT_EQ(loaded.Tree->NextFolderId(), 9);
}

TEST_F(VaultFileTest, FoldersNestAtMostTheLimit)
{
    std::vector<std::pair<TFolderNodeData, QByteArray>> chain;
    for (int level = 0; level <= MaxFolderDepth; ++level)
        chain.push_back({Folder(level, level, "f"), {}});
    WriteAll(fileName, MakeRawFile(chain));
    const TVaultLoadResult deepest = Load(fileName);
    ASSERT_TRUE(deepest.Loaded()) << deepest.Message.toStdString();

    chain.push_back({Folder(5, MaxFolderDepth + 1, "too deep"), {}});
    WriteAll(fileName, MakeRawFile(chain));
    const TVaultLoadResult tooDeep = Load(fileName);
    EXPECT_EQ(tooDeep.Status, TVaultLoadStatus::Damaged);
    EXPECT_TRUE(tooDeep.Message.contains("deeper than 1000 levels")) << tooDeep.Message.toStdString();

    // The writer refuses such a vault, so every file it writes opens again.
    TFolderNode *deepestFolder = deepest.Tree->PreOrder().back();
    deepest.Tree->NewFolder(deepestFolder, "too deep");
    EXPECT_THROW(SaveVaultFile(*deepest.Tree, dir.file("deep.bvf"), {}, DefaultCipherId, false, -1), EFileError);
    EXPECT_FALSE(QFile::exists(dir.file("deep.bvf")));
}

TEST_F(VaultFileTest, DamagedFilesAreRefused)
{
    const QByteArray good = ReadAll(Save(cidRC6, "secret", -1));
    const QByteArray oneFolder = MakeRawFile({{Folder(0, 0, "home"), "0123456789"}});
    auto withInt = [](QByteArray file, qsizetype offset, int32_t value) {
        qToLittleEndian(value, file.data() + offset);
        return file;
    };
    auto flipped = [](QByteArray file, qsizetype offset) {
        file[offset] = char(file[offset] ^ 1);
        return file;
    };
    constexpr qsizetype firstLength = 192 + 132;
    // A byte flipped in the first cipher block of the second folder's first item garbles that
    // block: its selection mark among others.
    constexpr qsizetype firstItem = firstLength + 4 + 132 + 4;

    enum Loudness { Quiet, Box };
    const struct
    {
        const char *what;
        QByteArray file;
        TVaultLoadStatus status;
        Loudness loudness;
        const char *reason;
    } cases[] = {
        {"empty", {}, TVaultLoadStatus::NotPasswordFile, Quiet, ""},
        {"158 bytes", good.left(158), TVaultLoadStatus::NotPasswordFile, Quiet, ""},
        {"another header", flipped(good, 3), TVaultLoadStatus::NotPasswordFile, Quiet, ""},
        {"cipher 11", withInt(good, 23, 11), TVaultLoadStatus::NotPasswordFile, Quiet, ""},
        {"159 bytes", good.left(159), TVaultLoadStatus::Damaged, Box, "ends inside its head (159 bytes)"},
        {"188 bytes", good.left(188), TVaultLoadStatus::Damaged, Box, "ends inside its head"},
        {"191 bytes", good.left(191), TVaultLoadStatus::Damaged, Box, "ends inside its head"},
        {"key check", flipped(good, 170), TVaultLoadStatus::KeyCheckFailed, Quiet, ""},
        {"another cipher", withInt(good, 23, cidSerpent), TVaultLoadStatus::KeyCheckFailed, Quiet, ""},
        {"head only", good.left(192), TVaultLoadStatus::Damaged, Box, "holds no folder"},
        {"cut in the first record", good.left(192 + 100), TVaultLoadStatus::Damaged, Box,
         "Folder 1 at byte 192 is cut short"},
        {"cut in a length", good.left(firstLength + 2), TVaultLoadStatus::Damaged, Box, "is cut short"},
        {"cut in the last stream", oneFolder.left(oneFolder.size() - 1), TVaultLoadStatus::Damaged, Box,
         "only 9 bytes"},
        {"a tail after the last stream", good + "ab", TVaultLoadStatus::Damaged, Box, "is cut short"},
        {"negative length", withInt(good, firstLength, -1), TVaultLoadStatus::Damaged, Box, "negative length (-1)"},
        {"huge length", withInt(good, firstLength, 0x7FFFFFFF), TVaultLoadStatus::Damaged, Box,
         "2147483647 bytes long"},
        {"length past the end", withInt(oneFolder, firstLength, 11), TVaultLoadStatus::Damaged, Box, "only 10 bytes"},
        {"first folder not home", MakeRawFile({{Folder(0, 1, "home"), {}}}), TVaultLoadStatus::Damaged, Box,
         "not the home folder (its level is 1)"},
        {"a byte flipped in an item", flipped(good, firstItem + 5), TVaultLoadStatus::Damaged, Box,
         "The items of folder 2 at byte 328 are damaged: Item 1 has a selection mark of"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(fileName, c.file);
        const std::size_t boxesBefore = boxes.Shown().size();
        prompt.Captions.clear();
        const TVaultLoadResult loaded = Load(fileName);
        EXPECT_EQ(loaded.Status, c.status) << loaded.Message.toStdString();
        EXPECT_EQ(loaded.Tree, nullptr);
        EXPECT_TRUE(loaded.Message.contains(QString::fromLatin1(c.reason))) << loaded.Message.toStdString();
        ASSERT_EQ(boxes.Shown().size() - boxesBefore, c.loudness == Box ? 1u : 0u);
        if (c.loudness == Box) {
            EXPECT_EQ(boxes.Shown().back().Text, loaded.Message);
            EXPECT_TRUE(loaded.Message.startsWith("The password file \"" + fileName + "\" is damaged"));
        }
        // A head cut short is refused before anyone is asked for a password.
        if (c.file.size() < 192) {
            EXPECT_TRUE(prompt.Captions.isEmpty());
        }
    }

    const TVaultLoadResult missing = Load(dir.file("none.bvf"));
    EXPECT_EQ(missing.Status, TVaultLoadStatus::Missing);
}

// Damage in each region of a password file. What the format can tell is refused with the part
// named; what it cannot tell opens, and this table lists it as the README's security note does:
// a changed focused id that names another folder, a file cut exactly after a folder other than the
// focused one, and changed bytes inside texts or in the unused bytes after them (no checksum covers
// the encrypted data). With the stream cipher a flipped byte flips the same byte of the plain data,
// so single members are hit; under a block cipher a flipped byte garbles its whole block.
TEST_F(VaultFileTest, DamageInEachRegionIsRefusedOrListedAsUndetectable)
{
    // Pre-order: home (record at 192, empty stream), "Folder 1" (id 101, record at 328, stream
    // length at 460, first item at 464), ..., "Folder 3" (id 5000), the last folder, empty.
    constexpr qsizetype folder1Length = 460;
    constexpr qsizetype firstItem = 464;
    constexpr qsizetype lastFolderSize = 132 + 4;
    const QByteArray stream = ReadAll(Save(cidRC4, "secret", 101));
    const QByteArray blocks = ReadAll(Save(cidRC6, "secret", 101));
    const QByteArray lastFocused = ReadAll(Save(cidRC6, "secret", 5000));
    auto flipped = [](QByteArray file, qsizetype offset, char mask = 1) {
        file[offset] = char(file[offset] ^ mask);
        return file;
    };
    auto withInt = [](QByteArray file, qsizetype offset, int32_t value) {
        qToLittleEndian(value, file.data() + offset);
        return file;
    };
    auto withByte = [](QByteArray file, qsizetype offset, char value) {
        file[offset] = value;
        return file;
    };
    // The folders with their items as they read, without the unused bytes after the texts.
    auto contents = [](const TVaultTree &folders) {
        std::vector<FolderSnapshot> snapshot = Snapshot(folders);
        for (auto &folder : snapshot)
            std::get<2>(folder) = PackItems(UnpackItems(std::get<2>(folder)));
        return snapshot;
    };
    enum TOutcome { Refused, OpensUnchanged, OpensChanged };
    const struct
    {
        const char *what;
        QByteArray file;
        TOutcome outcome;
        const char *reason; // for Refused: part of the message
    } cases[] = {
        {"header text", flipped(blocks, 10), Refused, "not a password file"},
        {"cipher number", flipped(blocks, 23), Refused, "key check block"},
        {"password length above 127", withByte(blocks, 27, char(200)), Refused,
         "password field gives the password a length of 200"},
        {"byte after the password", flipped(blocks, 27 + 1 + 6 + 40), Refused, "zero after the password"},
        {"password byte", flipped(blocks, 28), Refused, "incorrect"},
        {"key check block", flipped(blocks, 160), Refused, "key check block"},
        {"focused id of no folder", withInt(blocks, 188, 77777), Refused, "id 77777 (at byte 188) names no folder"},
        {"focused id of another folder", withInt(blocks, 188, 0), OpensChanged, ""},
        {"folder record padding", flipped(stream, 328 + 2), Refused, "Folder 2 at byte 328 holds bytes where"},
        {"folder record, garbled block", flipped(blocks, 328 + 40), Refused, "Folder 2 at byte 328"},
        {"stream length one more",
         withInt(blocks, folder1Length, qFromLittleEndian<int32_t>(blocks.constData() + folder1Length) + 1), Refused,
         "damaged"},
        {"stream length too large", flipped(blocks, folder1Length + 3, 0x40), Refused, "bytes are left in the file"},
        {"item padding", flipped(stream, firstItem + 2), Refused, "Item 1 holds bytes where the writer leaves zeros"},
        {"item padding after the fields", flipped(stream, firstItem + 1166), Refused,
         "Item 1 holds bytes where the writer leaves zeros (at byte 1165)"},
        {"item hot mark", flipped(stream, firstItem + 3300, 4), Refused, "hot mark"},
        {"item date", flipped(stream, firstItem + 1168 + 7, 0x20), Refused, "date added that is no date"},
        {"cut in a record", blocks.left(328 + 100), Refused, "cut short"},
        {"cut in a stream", blocks.left(firstItem + 1000), Refused, "bytes are left in the file"},
        {"cut inside the last folder", lastFocused.left(lastFocused.size() - lastFolderSize + 50), Refused,
         "cut short"},
        {"cut off the focused folder", lastFocused.left(lastFocused.size() - lastFolderSize), Refused,
         "id 5000 (at byte 188) names no folder"},
        {"cut off a folder not focused", blocks.left(blocks.size() - lastFolderSize), OpensChanged, ""},
        {"a character of a text field", flipped(stream, firstItem + 398), OpensChanged, ""},
        {"a text's length byte within its field", flipped(stream, firstItem + 397, 2), OpensChanged, ""},
        {"a text's length byte grown over the unused bytes", flipped(stream, firstItem + 397, 0x10), Refused,
         "zero byte inside its field A"},
        {"the unused bytes after a text", flipped(blocks, firstItem + 600), OpensUnchanged, ""},
        {"a reserved member", flipped(stream, firstItem + 3240), OpensChanged, ""},
    };
    const auto expected = contents(tree);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(fileName, c.file);
        const std::size_t boxesBefore = boxes.Shown().size();
        const TVaultLoadResult loaded = Load(fileName);
        if (c.outcome == Refused) {
            EXPECT_FALSE(loaded.Loaded());
            EXPECT_TRUE(loaded.Message.contains(QString::fromLatin1(c.reason), Qt::CaseInsensitive))
                << loaded.Message.toStdString();
            continue;
        }
        ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
        EXPECT_EQ(boxes.Shown().size(), boxesBefore);
        const bool unchanged = contents(*loaded.Tree) == expected && loaded.FocusedFolderId == 101;
        EXPECT_EQ(unchanged, c.outcome == OpensUnchanged);
    }
}

// Folder records and item streams are checked for what the writer cannot have written: such a file
// is refused with the folder, item and reason named.
TEST_F(VaultFileTest, RecordsAndStreamsTheWriterCannotHaveWrittenAreRefused)
{
    auto folder = [](auto change) {
        TFolderNodeData data = Folder(4, 1, "sub");
        change(data);
        return data;
    };
    auto item = [](auto change) {
        TItem made = bvtest::MakeItem(3);
        change(made.Data);
        return PackItems({made});
    };
    const QByteArray sub = RecordToBytes(Folder(4, 1, "sub"));
    auto withByte = [](QByteArray bytes, qsizetype at, char value) {
        bytes[at] = value;
        return bytes;
    };
    const QByteArray twoItems = PackItems({bvtest::MakeItem(1), bvtest::MakeItem(2)});
    QByteArray notesPastTheEnd = twoItems;
    qToLittleEndian<int32_t>(1000, notesPastTheEnd.data() + ItemEntrySize(bvtest::MakeItem(1)) + 3320);
    const struct
    {
        const char *what;
        QByteArray record;
        QByteArray items;
        const char *reason;
    } cases[] = {
        {"expanded mark 2",
         RecordToBytes(folder([](TFolderNodeData &d) { d.Expanded = 2; })),
         {},
         "an expanded mark of 2"},
        {"name longer than its field", withByte(sub, 12, char(81)), {}, "a name of 81 characters"},
        {"a byte after the name", withByte(sub, 12 + 1 + 3, 'x'), {}, "where the writer leaves zeros"},
        {"a padding byte", withByte(sub, 2, 1), {}, "where the writer leaves zeros"},
        {"a second top-level folder",
         RecordToBytes(Folder(4, 0, "sub")),
         {},
         "beside the home folder (its level is 0)"},
        {"a negative id", RecordToBytes(Folder(-3, 1, "sub")), {}, "a negative id (-3)"},
        {"a stream of no whole item", sub, "xyz", "Item 1 is cut short"},
        {"a second item cut short", sub, twoItems.left(twoItems.size() - 1), "claim"},
        {"notes past the end", sub, notesPastTheEnd, "The notes of item 2 claim 1000 bytes"},
        {"selection mark 2", sub, item([](TItemNodeData &d) { d.Selected = 2; }), "Item 1 has a selection mark of 2"},
        {"hot mark 7", sub, item([](TItemNodeData &d) { d.HotMark = 7; }), "a hot mark of 7"},
        {"a zero byte in a typed text", sub, item([](TItemNodeData &d) { d.FieldI.assign(QByteArray("pin\0", 4)); }),
         "a zero byte inside its field I (4 characters long)"},
        {"a zero byte in the description", sub,
         item([](TItemNodeData &d) { d.Description.assign(QByteArray(1, '\0')); }),
         "a zero byte inside its description"},
        {"description past its field", sub, withByte(PackItems({bvtest::MakeItem(3)}), 12, char(129)),
         "a description of 129 characters"},
        {"expiry date not a number", sub,
         item([](TItemNodeData &d) { d.ExpiryDate = std::numeric_limits<double>::quiet_NaN(); }),
         "an expiry date that is no date"},
        {"date added after 9999", sub, item([](TItemNodeData &d) { d.DateAdded = 2958466; }),
         "a date added that is no date"},
        {"date added before year 1", sub, item([](TItemNodeData &d) { d.DateAdded = -693594; }),
         "a date added that is no date"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(fileName, MakeRawFile({{RecordToBytes(Folder(0, 0, "home")), {}}, {c.record, c.items}}));
        const std::size_t boxesBefore = boxes.Shown().size();
        const TVaultLoadResult loaded = Load(fileName);
        EXPECT_EQ(loaded.Status, TVaultLoadStatus::Damaged);
        EXPECT_EQ(loaded.Tree, nullptr);
        EXPECT_TRUE(loaded.Message.contains(QString::fromLatin1(c.reason))) << loaded.Message.toStdString();
        EXPECT_TRUE(loaded.Message.contains("Folder 2 at byte 328") || loaded.Message.contains("folder 2 at byte 328"))
            << loaded.Message.toStdString();
        EXPECT_EQ(boxes.Shown().size() - boxesBefore, 1u);
    }

    // The same records within range open: the last day of 9999, the first of year 1, marks of 1.
    TItem edge = bvtest::MakeItem(3);
    edge.Data.DateAdded = 2958465.99;
    edge.Data.ExpiryDate = -693593;
    edge.Data.Selected = 1;
    edge.Data.Description.assign(QByteArray(TItemNodeData::DescriptionLength, 'd'));
    WriteAll(fileName, MakeRawFile({{Folder(0, 0, "home"), {}}, {Folder(4, 1, "sub"), PackItems({edge})}}));
    const TVaultLoadResult loaded = Load(fileName);
    ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
    bvtest::ExpectSameItems(UnpackItems(loaded.Tree->FindById(4)->Items), {edge});
}

// A zero character typed or pasted into a field is dropped, so the reader, which takes a zero byte
// inside a typed text for damage, opens every vault the program writes.
TEST_F(VaultFileTest, ZeroCharactersInTypedFieldsAreNotStored)
{
    TItem item = bvtest::MakeItem(4);
    SetFieldWideText(item, TItemField::FieldC, QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    SetFieldText(item, TItemField::Description, QByteArray("x\0y", 3));
    SetFieldText(item, TItemField::Notes, QByteArray("n\0n", 3));
    tree.Home()->Items = PackItems({item});
    const TVaultLoadResult loaded = Load(Save());
    ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
    const TItemList items = UnpackItems(loaded.Tree->Home()->Items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Data.FieldC.value(), "ab");
    EXPECT_EQ(items[0].Data.Description.value(), "xy");
    EXPECT_EQ(items[0].Notes, QByteArray("n\0n", 3)); // the long texts are kept as they are
}

// Streams longer than the reader's piece of decrypted bytes, with entries across the pieces' edges:
// a whole one opens under block and stream ciphers, and a damaged entry far behind the first piece
// is found and named.
TEST_F(VaultFileTest, LongStreamsAreCheckedAcrossTheirWholeLength)
{
    TItemList items;
    for (int i = 1; i <= 400; ++i)
        items.push_back(bvtest::MakeItem(i));
    const QByteArray whole = PackItems(items);
    ASSERT_GT(whole.size(), qsizetype(1) << 20);
    items[349].Data.HotMark = 4;
    const QByteArray damaged = PackItems(items);
    for (const CipherId id : {cidRC6, cidRijndael, cidRC4, cidBlowfish}) {
        SCOPED_TRACE(id);
        WriteAll(fileName, MakeRawFile({{Folder(0, 0, "home"), {}}, {Folder(4, 1, "sub"), whole}}, id));
        const TVaultLoadResult loaded = Load(fileName);
        ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
        EXPECT_EQ(loaded.Tree->FindById(4)->Items, whole);

        WriteAll(fileName, MakeRawFile({{Folder(0, 0, "home"), {}}, {Folder(4, 1, "sub"), damaged}}, id));
        const TVaultLoadResult refused = Load(fileName);
        EXPECT_EQ(refused.Status, TVaultLoadStatus::Damaged);
        EXPECT_TRUE(refused.Message.contains("folder 2 at byte 328 are damaged: Item 350 has a hot mark of 4."))
            << refused.Message.toStdString();
    }
}

// The open vault is replaced only by a file that was read whole: after any refusal it keeps its
// folders, streams, focus and item list, including edits not yet committed.
TEST_F(VaultFileTest, RefusedFilesLeaveTheOpenVaultUnchanged)
{
    TVault open;
    TVaultLoadResult first = Load(Save());
    AdoptLoadedVault(open, first);
    open.SetFocusedFolder(open.Tree().FindById(101));
    open.Items().front().Data.HotMark = 1; // an edit of the list, not yet in the stream
    const auto folders = Snapshot(open.Tree());
    const TItemList items = open.Items();
    const TFolderNode *focused = open.FocusedFolder();

    const QByteArray good = ReadAll(fileName);
    QByteArray negativeLength = good;
    qToLittleEndian<int32_t>(-1, negativeLength.data() + 192 + 132);
    const struct
    {
        const char *what;
        QByteArray file;
        QByteArray password;
    } cases[] = {
        {"wrong password", good, "Secret"},
        {"cut in a stream", good.left(good.size() - 1), "secret"},
        {"negative length", negativeLength, "secret"},
        {"cut in the head", good.left(170), "secret"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(fileName, c.file);
        TVaultLoadResult refused = Load(fileName, c.password);
        ASSERT_FALSE(refused.Loaded());
        EXPECT_EQ(AdoptLoadedVault(open, refused), nullptr);
        EXPECT_EQ(Snapshot(open.Tree()), folders);
        EXPECT_EQ(open.FocusedFolder(), focused);
        bvtest::ExpectSameItems(open.Items(), items);
    }
}

TEST_F(VaultFileTest, UnreadableFileShowsWhy)
{
    // A folder of that name exists but cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("vault.bvf"));
    const TVaultLoadResult loaded = Load(fileName);
    EXPECT_EQ(loaded.Status, TVaultLoadStatus::Unreadable);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].Text, loaded.Message);
    EXPECT_TRUE(loaded.Message.startsWith("Cannot open file \"" + fileName + "\".")) << loaded.Message.toStdString();
}

TEST_F(VaultFileTest, SaveReplacesTheFileAndKeepsTheBackup)
{
    const QString backup = dir.file("vault.bak");
    WriteAll(fileName, "old file");
    ASSERT_TRUE(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));

    Save(cidRC6, "first", -1, true);
    EXPECT_EQ(ReadAll(backup), "old file");
    const QByteArray first = ReadAll(fileName);
    EXPECT_EQ(bvtest::ModeOf(fileName), 0600u);

    tree.Home()->Data.Name.assign(QByteArray("renamed"));
    Save(cidRC6, "second", -1, true);
    EXPECT_EQ(ReadAll(backup), first);
    EXPECT_NE(ReadAll(fileName), first);

    Save(cidRC6, "third", -1, false);
    EXPECT_EQ(ReadAll(backup), first);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"vault.bak", "vault.bvf"}));
}

TEST(BackupFileName, ReplacesTheExtension)
{
    EXPECT_EQ(BackupFileName("/a/vault.bvf"), "/a/vault.bak");
    EXPECT_EQ(BackupFileName("/a/my.vault.bvf"), "/a/my.vault.bak");
    EXPECT_EQ(BackupFileName("/a.d/vault"), "/a.d/vault.bak");
}

TEST_F(VaultFileTest, SaveOfAnEmptyVaultIsRefused)
{
    WriteAll(fileName, "old file");
    TVaultTree empty;
    EXPECT_THROW(SaveVaultFile(empty, fileName, {}, DefaultCipherId, true, -1), EFileError);
    EXPECT_EQ(ReadAll(fileName), "old file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"vault.bvf"});
}

// Limits the size of the files this process writes. Writes past the limit fail with EFBIG while
// SIGXFSZ is ignored; with the signal's default action they kill the process.
class ScopedFileSizeLimit
{
public:
    ScopedFileSizeLimit(rlim_t limit, void (*onSignal)(int))
    {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limited = FOld;
        limited.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        FOldHandler = std::signal(SIGXFSZ, onSignal);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

struct InterruptedSaveTest : VaultFileTest
{
    InterruptedSaveTest()
    {
        Save(cidRC6, "first", -1, false);
        previous = ReadAll(fileName);
        tree.Home()->Data.Name.assign(QByteArray("second"));
        Save(cidRC6, "second", -1, true);
        current = ReadAll(fileName);
        EXPECT_GT(current.size(), 64 * 1024);
    }

    // The file as it was before the interrupted save still opens, and the backup is untouched.
    void ExpectPreviousFilesIntact()
    {
        EXPECT_EQ(ReadAll(fileName), current);
        EXPECT_EQ(ReadAll(dir.file("vault.bak")), previous);
        const TVaultLoadResult loaded = Load(fileName, "second");
        ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
        EXPECT_EQ(loaded.Tree->Home()->Data.Name.value(), "second");
    }

    // Saves under a file-size limit whose signal kills the process in the middle of the write.
    void SaveKilledByTheSizeLimit()
    {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ScopedFileSizeLimit limit(16 * 1024, SIG_DFL);
        Save(cidRC6, "third", -1, true);
    }

    QByteArray previous;
    QByteArray current;
};

TEST_F(InterruptedSaveTest, AFailingWriteLeavesThePreviousFile)
{
    tree.Home()->Data.Name.assign(QByteArray("third"));
    {
        ScopedFileSizeLimit limit(16 * 1024, SIG_IGN);
        EXPECT_THROW(Save(cidRC6, "third", -1, true), EFileError);
    }
    ExpectPreviousFilesIntact();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"vault.bak", "vault.bvf"}));
}

TEST_F(InterruptedSaveTest, AProcessKilledInTheMiddleLeavesThePreviousFile)
{
    tree.Home()->Data.Name.assign(QByteArray("third"));
    EXPECT_EXIT(SaveKilledByTheSizeLimit(), ::testing::KilledBySignal(SIGXFSZ), "");
    ExpectPreviousFilesIntact();
}

using bvtest::ExitedAtTheCall;
using bvtest::gInjected;
using bvtest::TCallKind;
using bvtest::TFault;
using bvtest::TInjectedFault;

// Saves under the injected behaviour of the file system.
struct InjectedSaveTest : InterruptedSaveTest
{
    std::vector<bool> FileSystems() const { return bvtest::FileSystemsToTry(dir.path()); }

    // Starts a case from the vault and its backup alone, owner-only as the program writes them.
    void ResetFiles(mode_t vaultMode = 0600)
    {
        for (const QString &name : bvtest::FolderListing(dir.path()))
            QFile::remove(dir.file(name));
        WriteAll(fileName, current);
        WriteAll(dir.file("vault.bak"), previous);
        ::chmod(QFile::encodeName(fileName).constData(), vaultMode);
        ::chmod(QFile::encodeName(dir.file("vault.bak")).constData(), 0600);
    }

    // The folder holds the vault and its backup, owner-only, and nothing else.
    void ExpectVaultAndBackupAlone()
    {
        EXPECT_EQ(bvtest::FolderListing(dir.path()), (QStringList{"vault.bak", "vault.bvf"}));
        EXPECT_EQ(bvtest::ModeOf(fileName), 0600u);
        EXPECT_EQ(bvtest::ModeOf(dir.file("vault.bak")), 0600u);
    }

    // One more save, with a backup and without faults: whatever came before, it leaves the vault
    // (opening with the new password) and the file it replaced as the backup, and nothing else.
    void ExpectTheNextSaveLeavesNothingElse()
    {
        const QByteArray replaced = ReadAll(fileName);
        gInjected.Fault = TFault::None;
        Save(cidRC6, "next", -1, true);
        ExpectVaultAndBackupAlone();
        EXPECT_EQ(ReadAll(dir.file("vault.bak")), replaced);
        const TVaultLoadResult loaded = Load(fileName, "next");
        EXPECT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
    }

    const bvtest::ScopedInjectedFileCalls Calls;
};

// A save with a backup makes the calls of CommitStepsKeepingTheOldFile, the backup being the file
// kept. Wherever one fails or the process ends, the vault's name holds a whole vault: the previous one up to the last
// rename, the new one after it; a failure throws and leaves nothing but the vault and its backup, and after an ended
// process the next save leaves nothing else either.
TEST_F(InjectedSaveTest, EveryStepOfASaveWithBackupLeavesAWholeVault)
{
    tree.Home()->Data.Name.assign(QByteArray("third"));
    bvtest::ForEveryCommitFault(dir.path(), [&](const bvtest::TCommitStep &step, TFault fault) {
        ResetFiles();
        if (fault == TFault::FailEio) {
            EXPECT_THROW(Save(cidRC6, "third", -1, true), EFileError);
            EXPECT_EQ(bvtest::FolderListing(dir.path()), (QStringList{"vault.bak", "vault.bvf"}));
        } else {
            EXPECT_EXIT(Save(cidRC6, "third", -1, true), ::testing::ExitedWithCode(ExitedAtTheCall), "");
        }
        const bool expectNew = fault == TFault::ExitAfter ? step.NewAfter : step.NewBefore;
        const TVaultLoadResult loaded = Load(fileName, expectNew ? "third" : "second");
        ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
        EXPECT_EQ(loaded.Tree->Home()->Data.Name.value(), expectNew ? "third" : "second");
        if (!expectNew) {
            EXPECT_EQ(ReadAll(fileName), current);
        }
        // The backup is the older one or the one this save replaces, never anything else.
        const QByteArray backup = ReadAll(dir.file("vault.bak"));
        EXPECT_TRUE(backup == previous || backup == current);
        if (expectNew) {
            EXPECT_EQ(backup, current);
        }
        ExpectTheNextSaveLeavesNothingElse();
    });
}

// A vault whose backup is another name of the same file (a save ended after its backup's rename,
// or a person linked them) is saved like any other: rename(2) of one name of a file over another
// does nothing and succeeds, and the staged backup must not stay behind.
TEST_F(InjectedSaveTest, AVaultHardLinkedToItsBackupLeavesNoStagedCopy)
{
    tree.Home()->Data.Name.assign(QByteArray("third"));
    for (const bool noUnnamedFiles : FileSystems()) {
        for (const mode_t mode : {0600, 0644}) {
            SCOPED_TRACE(std::to_string(mode) + (noUnnamedFiles ? " without unnamed files" : ""));
            ResetFiles(mode);
            ASSERT_TRUE(QFile::remove(dir.file("vault.bak")));
            ASSERT_EQ(
                ::link(QFile::encodeName(fileName).constData(), QFile::encodeName(dir.file("vault.bak")).constData()),
                0);
            gInjected = TInjectedFault{TCallKind::Fsync, 0, TFault::None, noUnnamedFiles};
            Save(cidRC6, "third", -1, true);
            ExpectVaultAndBackupAlone();
            EXPECT_EQ(ReadAll(dir.file("vault.bak")), current);
            const TVaultLoadResult loaded = Load(fileName, "third");
            ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
            EXPECT_EQ(loaded.Tree->Home()->Data.Name.value(), "third");
        }
    }
}

// The backup is owner-only whatever the mode of the file it keeps: a hard link shares its file's
// mode, so a vault that is not owner-only is copied. Changing the old file's mode instead would
// also change every other name of that file (here a link of the person's own elsewhere), and would
// leave the old vault changed when the save then failed. Where the file system makes no hard links,
// the backup is a copy in any case; a backup that cannot be made stops the save before the vault
// is touched.
TEST_F(InjectedSaveTest, BackupIsOwnerOnlyWhateverTheVaultsMode)
{
    tree.Home()->Data.Name.assign(QByteArray("third"));
    bvtest::TempDir elsewhere;
    const QString otherName = elsewhere.file("mine.bvf");
    for (const bool noHardLinks : {false, true}) {
        for (const mode_t mode : {0600, 0644, 0640, 0604, 0700}) {
            SCOPED_TRACE(std::to_string(mode) + (noHardLinks ? " without hard links" : ""));
            ResetFiles(mode);
            QFile::remove(otherName);
            ASSERT_EQ(::link(QFile::encodeName(fileName).constData(), QFile::encodeName(otherName).constData()), 0);
            gInjected = TInjectedFault{TCallKind::Link, 1, noHardLinks ? TFault::FailEperm : TFault::None};
            Save(cidRC6, "third", -1, true);
            ExpectVaultAndBackupAlone();
            EXPECT_EQ(ReadAll(dir.file("vault.bak")), current);
            EXPECT_EQ(bvtest::ModeOf(otherName), mode);
            EXPECT_EQ(ReadAll(otherName), current);
            const TVaultLoadResult loaded = Load(fileName, "third");
            ASSERT_TRUE(loaded.Loaded()) << loaded.Message.toStdString();
        }
    }
    ResetFiles(0644);
    gInjected = TInjectedFault{TCallKind::Rename, 1, TFault::FailEio};
    EXPECT_THROW(Save(cidRC6, "third", -1, true), EFileError);
    EXPECT_EQ(bvtest::FolderListing(dir.path()), (QStringList{"vault.bak", "vault.bvf"}));
    EXPECT_EQ(ReadAll(fileName), current);
    EXPECT_EQ(bvtest::ModeOf(fileName), 0644u);
    EXPECT_EQ(ReadAll(dir.file("vault.bak")), previous);
}

} // namespace
