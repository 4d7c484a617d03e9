// Writes a small seed corpus for each fuzz target, made by the program's own writers, so that the
// fuzzers start from valid files rather than from nothing:
//   fuzz-seeds <folder> [<rtf-folder>]   writes <folder>/<target>/<seed> for every target below, and every
//                                        .rtf file of rtf-folder (the tests' fixtures) for the RTF targets
// Each seed is framed the way its target reads its input (see the comment at the top of each
// target): a leading mode byte where the target has one.
#include "app/core/file_password.h"
#include "app/core/folder_block.h"
#include "app/core/folder_transfer.h"
#include "app/core/item_stream.h"
#include "app/core/password_file_head.h"
#include "app/core/record_bytes.h"
#include "app/core/secured_file.h"
#include "app/core/user_accounts.h"
#include "app/core/users_file.h"
#include "app/core/vault.h"
#include "app/core/vault_cipher.h"
#include "app/core/vault_file.h"
#include "edit_run_ops.h"
#include "editing_run_input.h"
#include "fuzz_support.h"
#include "input_run.h"
#include "rich_text_sample.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <stdexcept>

namespace {

// The password the password-file and secured-file targets answer with.
const QByteArray FuzzPassword = QByteArrayLiteral("fuzz");

void Write(const QDir &folder, const QString &target, const QString &name, const QByteArray &bytes)
{
    if (!folder.mkpath(target))
        throw std::runtime_error("cannot create " + folder.filePath(target).toStdString());
    QFile file(folder.filePath(target + QLatin1Char('/') + name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

QByteArray WithModeByte(char mode, const QByteArray &bytes)
{
    return QByteArray(1, mode) + bytes;
}

bv::TItem Item(const char *description, const char *user, const char *password, int type)
{
    bv::TItem item;
    item.Data.ItemType = type;
    item.Data.Description.assign(QByteArray(description));
    item.Data.FieldA.assign(QByteArray(user));
    item.Data.FieldB.assign(QByteArray(password));
    item.Data.DateAdded = 45000.5;
    item.Notes = QByteArrayLiteral("Notes\r\nover two lines");
    return item;
}

// A vault of three folders, two of them nested, with items of several types.
void FillVault(bv::TVaultTree &tree)
{
    bv::TFolderNode *first = tree.ResetToNewVault();
    first->Items = bv::PackItems({Item("Bank", "robin", "S3cret!", 10), Item("Mail", "robin@example.org", "pw", 60)});
    first->Data.ItemCount = 2;
    bv::TFolderNode *nested = tree.NewFolder(first, "Web");
    nested->Items = bv::PackItems({Item("Shop", "r", "x", 60)});
    nested->Data.ItemCount = 1;
    tree.NewFolder(tree.Home(), "Empty");
}

QByteArray PasswordFile(const bv::TVaultTree &tree, bv::CipherId cipher, bool withPassword)
{
    QByteArray file;
    fuzz::TOutputDevice out(file);
    bv::WriteVaultFile(out, tree, withPassword ? bv::ScrambleText(FuzzPassword) : QByteArray(), cipher, -1);
    return file;
}

// The folders as the password-file target's even inputs carry them: each folder's record and its
// item stream (with its length) before encryption.
QByteArray PlainFolders(const bv::TVaultTree &tree)
{
    QByteArray plain;
    for (const bv::TFolderNode *node : tree.PreOrder()) {
        bv::TFolderNodeData data = node->Data;
        data.Level = node->Depth();
        plain += bv::RecordToBytes(data);
        char length[4];
        qToLittleEndian<qint32>(static_cast<qint32>(node->Items.size()), length);
        plain += QByteArray(length, 4) + node->Items;
    }
    return plain;
}

void WritePasswordFileSeeds(const QDir &folder)
{
    bv::TVaultTree tree;
    FillVault(tree);
    const QString target = QStringLiteral("password_file");
    for (bv::CipherId cipher : {bv::CipherId(1), bv::CipherId(3), bv::CipherId(10)})
        Write(folder, target, QStringLiteral("file-cipher%1").arg(cipher),
              WithModeByte(1, PasswordFile(tree, cipher, true)));
    const QByteArray plain = PlainFolders(tree);
    Write(folder, target, QStringLiteral("plain-no-password"), WithModeByte(0, QByteArray(1, 2) + plain));
    Write(folder, target, QStringLiteral("plain-password"), WithModeByte(2, QByteArray(1, 2) + plain));
}

void WriteFolderBlockSeeds(const QDir &folder)
{
    bv::TVault vault;
    FillVault(vault.Tree());
    bv::TFolderNode *first = vault.Tree().Home()->Child(0);
    const QString target = QStringLiteral("folder_block");
    QByteArray block;
    bv::AppendFolderBlock(block, first->Data, first->Items);
    Write(folder, target, QStringLiteral("block"), WithModeByte(1, block));
    bv::TFolderTransfer transfer(vault);
    Write(folder, target, QStringLiteral("clipboard"), WithModeByte(0, transfer.Copy(first)));
}

void WriteUsersFileSeeds(const QDir &folder)
{
    bv::TUserTable users;
    users.Append(bv::MakeUserRecord(QStringLiteral("robin"), QStringLiteral("master")));
    users.Append(bv::MakeUserRecord(QStringLiteral("Ærø"), QString()));
    Write(folder, QStringLiteral("users_file"), QStringLiteral("two-users"), bv::UsersFileBytes(users));
}

void WriteSecuredFileSeeds(const QDir &folder)
{
    const QByteArray content = QByteArrayLiteral("A file to keep secret.\n").repeated(40);
    const QString target = QStringLiteral("secured_file");
    for (bv::CipherId cipher : {bv::CipherId(1), bv::CipherId(3)}) {
        QByteArray file;
        {
            fuzz::TOutputDevice out(file);
            bv::TVaultCipher writer;
            bv::WriteSecuredFileHead(out, cipher, FuzzPassword, writer);
            fuzz::TInputDevice in(content);
            bv::EncryptSecuredData(in, out, content.size(), writer);
        }
        Write(folder, target, QStringLiteral("file-cipher%1").arg(cipher), WithModeByte(0, file));
        Write(folder, target, QStringLiteral("data-cipher%1").arg(cipher),
              WithModeByte(1, QByteArray(1, char(cipher)) + content));
    }
}

// An RTF document as a seed of each RTF target, behind the leading byte that target reads first: the reader with
// every event assigned and pictures, objects and headers taken (and with none of that); the import adding the
// styles it needs, with a header document (and with the closest styles); the paste at the start and in the
// middle of the editor's first line.
void WriteRTFSeed(const QDir &folder, const QString &name, const QByteArray &rtf)
{
    struct Framing
    {
        const char *Target;
        char Mode;
        const char *Suffix;
    };
    static const Framing framings[] = {
        {"rtf_reader", 0x70, "-events"},  {"rtf_reader", 0x00, "-plain"},   {"rtf_import", char(0x98), "-add"},
        {"rtf_import", 0x00, "-closest"}, {"rtf_paste", 0x00, "-at-start"}, {"rtf_paste", 0x0A, "-inside"},
    };
    for (const Framing &framing : framings)
        Write(folder, QString::fromLatin1(framing.Target), name + QString::fromLatin1(framing.Suffix),
              WithModeByte(framing.Mode, rtf));
}

// The gallery's sample document (lists, a picture, a table with merged cells, a link) as DVF and RTF,
// for the readers of both formats and the RTF import.
void WriteDocumentSeeds(const QDir &folder)
{
    dv::TDVStyle style;
    gallery::SetUpSampleStyle(style);
    dv::TDocView view;
    view.SetStyle(&style);
    gallery::FillSampleDocument(view.DVData());
    view.Format();
    QByteArray dvf;
    QByteArray rtf;
    {
        fuzz::TOutputDevice dvfOut(dvf);
        fuzz::TOutputDevice rtfOut(rtf);
        if (!view.SaveDVFToStream(dvfOut, false) || !view.SaveRTFToStream(rtfOut, false))
            throw std::runtime_error("cannot write the sample document");
    }
    Write(folder, QStringLiteral("dvf_reader"), QStringLiteral("sample.dvf"), dvf);
    WriteRTFSeed(folder, QStringLiteral("sample.rtf"), rtf);
}

// The RTF files of rtfFolder (the tests' fixtures) as seeds of the three RTF targets.
void WriteRTFFixtureSeeds(const QDir &folder, const QDir &rtfFolder)
{
    const QStringList names = rtfFolder.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        throw std::runtime_error("no RTF files in " + rtfFolder.path().toStdString());
    for (const QString &name : names) {
        QFile file(rtfFolder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        WriteRTFSeed(folder, name, file.readAll());
    }
}

// Drawn editing runs of every mix, a few short ones each, as the bytes the editing-run target reads steps from.
void WriteEditingRunSeeds(const QDir &folder)
{
    constexpr uint32_t RunsPerMix = 3;
    for (dv_run::TEditMix mix : dv_run::AllEditMixes)
        for (uint32_t seed = 1; seed <= RunsPerMix; ++seed) {
            const std::vector<uint8_t> bytes =
                dv_run::EncodeEditOps(dv_run::DrawEditOps(seed, mix, static_cast<int>(fuzz::EditingRunSeedSteps)));
            Write(folder, QStringLiteral("editing_run"),
                  QString::fromLatin1(dv_run::MixName(mix)) + QLatin1Char('-') + QString::number(seed),
                  QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())));
        }
}

// The draws of seeded runs written as bytes, four to a draw as the target reads them: each seed replays the
// seeded run of the tests.
void WriteInputRunSeeds(const QDir &folder)
{
    constexpr uint32_t Runs = 4;
    constexpr int Draws = 256;
    for (uint32_t seed = 1; seed <= Runs; ++seed) {
        dv_run::TSeededDraws draws(seed);
        QByteArray bytes;
        for (int i = 0; i < Draws; ++i) {
            const uint32_t draw = draws();
            for (int shift = 0; shift < 32; shift += 8)
                bytes += static_cast<char>((draw >> shift) & 0xFF);
        }
        Write(folder, QStringLiteral("input_run"), QStringLiteral("seed-") + QString::number(seed), bytes);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv); // the document is laid out by a view control
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: fuzz-seeds <folder> [<rtf-folder>]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        WritePasswordFileSeeds(folder);
        WriteFolderBlockSeeds(folder);
        WriteUsersFileSeeds(folder);
        WriteSecuredFileSeeds(folder);
        WriteDocumentSeeds(folder);
        if (argc == 3)
            WriteRTFFixtureSeeds(folder, QDir(QString::fromLocal8Bit(argv[2])));
        WriteEditingRunSeeds(folder);
        WriteInputRunSeeds(folder);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "fuzz-seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
