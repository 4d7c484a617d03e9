// Saving and loading a vault of 20 folders of 5,000 items each, against the raw cost of the same
// bytes measured in the same run: Crypto++'s own CBC mode over as many bytes as the file holds,
// written to (or read from) a file in the same folder, synced like a save. The raw write and
// BM_RawReadAndDecrypt reuse one buffer, so they pay neither for fresh memory nor for building the
// vault; BM_RawReadFreshAndDecrypt reads into new memory each time, as a load must. For the default
// cipher (RC6) and for Rijndael, BM_SaveVault / BM_RawEncryptAndWrite should stay at or below 1.3
// and BM_LoadVault / BM_RawReadFreshAndDecrypt at or below 1.15. A load's distance from
// BM_RawReadAndDecrypt is mostly the kernel clearing the new block's pages: the first load of a
// process always pays it, so a load that reused its own earlier block would only look faster here.
#include "app/core/item_stream.h"
#include "app/core/password_file_head.h"
#include "app/core/vault_cipher.h"
#include "app/core/vault_file.h"
#include "app/core/vault_tree.h"
#include "base/huge_pages.h"
#include "bench_items.h"

#include <cryptopp/modes.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace {

constexpr int FolderCount = 20;
constexpr int ItemsPerFolder = 5000;

// On the disk the program's files live on, not in memory-backed storage: the disk is part of the cost.
QString WorkDir()
{
    static QTemporaryDir dir(QDir::tempPath() + "/vault_file_bench-XXXXXX");
    return dir.path();
}

const bv::TVaultTree &Tree()
{
    static const bv::TVaultTree *tree = [] {
        auto *t = new bv::TVaultTree;
        bv::TFolderNode *home = t->ResetToNewVault()->Parent();
        t->RemoveFolder(home->Child(0));
        for (int f = 0; f < FolderCount; ++f)
            t->NewFolder(home, "Folder " + QByteArray::number(f))->Items =
                bv::PackItems(bench::MakeWebItems(ItemsPerFolder, f));
        return t;
    }();
    return *tree;
}

bv::CipherId Id(const benchmark::State &state)
{
    return bv::CipherId(state.range(0));
}

QString VaultFile(bv::CipherId id)
{
    return WorkDir() + QStringLiteral("/vault%1.bvf").arg(id);
}

qint64 SavedSize(bv::CipherId id)
{
    const QString name = VaultFile(id);
    if (!QFileInfo::exists(name))
        bv::SaveVaultFile(Tree(), name, {}, id, false, -1);
    return QFileInfo(name).size();
}

void Finish(benchmark::State &state)
{
    state.SetLabel(bv::GetCipherInfo(Id(state)).Name);
    state.SetBytesProcessed(state.iterations() * SavedSize(Id(state)));
}

void BM_SaveVault(benchmark::State &state)
{
    const bv::TVaultTree &tree = Tree();
    for (auto _ : state)
        bv::SaveVaultFile(tree, VaultFile(Id(state)), {}, Id(state), false, -1);
    Finish(state);
}

void BM_LoadVault(benchmark::State &state)
{
    const QString name = VaultFile(Id(state));
    SavedSize(Id(state));
    for (auto _ : state) {
        bv::TVaultLoadResult loaded =
            bv::LoadVaultFile(name, [](const QString &) -> std::optional<QByteArray> { return std::nullopt; });
        if (!loaded.Loaded())
            throw std::runtime_error("the benchmark vault does not load");
        benchmark::DoNotOptimize(loaded.Tree.get());
    }
    Finish(state);
}

std::unique_ptr<CryptoPP::BlockCipher> ReferenceCipher(bv::CipherId id, bv::CipherDir dir)
{
    const bv::KeyMaterial material = bv::MakeKeyMaterial(bv::VaultPassphrase);
    return bv::NewBlockCipher(id, dir, std::span(material).first(std::size_t(bv::GetCipherInfo(id).KeyBytes)));
}

void BM_RawEncryptAndWrite(benchmark::State &state)
{
    const qint64 size = SavedSize(Id(state));
    const auto cipher = ReferenceCipher(Id(state), bv::CipherDir::Encrypt);
    const std::vector<CryptoPP::byte> iv(cipher->BlockSize(), 0);
    const QString name = WorkDir() + "/raw.bin";
    QByteArray bytes(size, '\x5a');
    for (auto _ : state) {
        CryptoPP::CBC_Mode_ExternalCipher::Encryption cbc(*cipher, iv.data());
        const std::size_t whole = std::size_t(size) / cipher->BlockSize() * cipher->BlockSize();
        auto *data = reinterpret_cast<CryptoPP::byte *>(bytes.data());
        cbc.ProcessData(data, data, whole);
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != size || !file.flush() || ::fsync(file.handle()))
            throw std::runtime_error("cannot write the raw file");
    }
    Finish(state);
}

// Fresh: every run reads into new memory, the least any reader that keeps the bytes pays; otherwise
// one buffer, touched before the runs, is reused: the bare floor. Both are advised to huge pages, as
// the loader's streams are, so neither pays for 4 KiB pages the loader does not use.
template <bool Fresh> void BM_RawReadAndDecrypt(benchmark::State &state)
{
    const QString name = VaultFile(Id(state));
    const qint64 size = SavedSize(Id(state));
    const auto cipher = ReferenceCipher(Id(state), bv::CipherDir::Decrypt);
    const std::vector<CryptoPP::byte> iv(cipher->BlockSize(), 0);
    QByteArray reused(Fresh ? 0 : size, Qt::Uninitialized);
    bv::PreferHugePages(reused.data(), std::size_t(reused.size()));
    reused.fill('\0');
    for (auto _ : state) {
        QByteArray fresh;
        if (Fresh) {
            fresh = QByteArray(size, Qt::Uninitialized);
            bv::PreferHugePages(fresh.data(), std::size_t(size));
        }
        QByteArray &bytes = Fresh ? fresh : reused;
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.read(bytes.data(), size) != size)
            throw std::runtime_error("cannot read the vault file");
        CryptoPP::CBC_Mode_ExternalCipher::Decryption cbc(*cipher, iv.data());
        const std::size_t whole = std::size_t(size) / cipher->BlockSize() * cipher->BlockSize();
        auto *data = reinterpret_cast<CryptoPP::byte *>(bytes.data());
        cbc.ProcessData(data, data, whole);
        benchmark::DoNotOptimize(data);
    }
    Finish(state);
}

void DefaultAndRijndael(benchmark::internal::Benchmark *b)
{
    b->Arg(bv::cidRC6)->Arg(bv::cidRijndael)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
}

} // namespace

BENCHMARK(BM_RawEncryptAndWrite)->Apply(DefaultAndRijndael);
BENCHMARK(BM_SaveVault)->Apply(DefaultAndRijndael);
BENCHMARK(BM_RawReadAndDecrypt<false>)->Name("BM_RawReadAndDecrypt")->Apply(DefaultAndRijndael);
BENCHMARK(BM_RawReadAndDecrypt<true>)->Name("BM_RawReadFreshAndDecrypt")->Apply(DefaultAndRijndael);
BENCHMARK(BM_LoadVault)->Apply(DefaultAndRijndael);
