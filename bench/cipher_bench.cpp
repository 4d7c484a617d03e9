// Throughput of the cipher suite: the chain in memory, whole secured files, and Crypto++'s own
// CBC mode over the same data as the yardstick (RC4: Crypto++'s ARC4), in memory and from file to file.
#include "app/core/secured_file.h"
#include "app/core/vault_cipher.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/arc4.h>
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr qint64 DataSize = 32 * 1024 * 1024;
constexpr const char *Passphrase = "benchmark passphrase";

const QByteArray &Data()
{
    static const QByteArray data = [] {
        std::mt19937 random(1);
        QByteArray bytes(DataSize, Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random());
        return bytes;
    }();
    return data;
}

// Files live in memory-backed storage when the machine has it, so that the figures show the
// program's own work rather than the disk.
QString WorkDir()
{
    static QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/cipher_bench-XXXXXX")
                                                       : QDir::tempPath() + "/cipher_bench-XXXXXX");
    return dir.path();
}

QString SourceFile()
{
    static const QString name = [] {
        const QString path = WorkDir() + "/source.bin";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Data()) != Data().size())
            throw std::runtime_error("cannot write the benchmark source file");
        return path;
    }();
    return name;
}

bv::CipherId Id(const benchmark::State &state)
{
    return bv::CipherId(state.range(0));
}

void SetLabel(benchmark::State &state)
{
    state.SetLabel(bv::GetCipherInfo(Id(state)).Name);
    state.SetBytesProcessed(state.iterations() * DataSize);
}

void BM_SecuredFileEncrypt(benchmark::State &state)
{
    const QString source = SourceFile();
    const QString target = WorkDir() + "/target.BSF";
    for (auto _ : state)
        bv::EncryptSecuredFile(source, target, Id(state), Passphrase);
    SetLabel(state);
}

void BM_SecuredFileDecrypt(benchmark::State &state)
{
    const QString secured = WorkDir() + "/secured.BSF";
    bv::EncryptSecuredFile(SourceFile(), secured, Id(state), Passphrase);
    const QString target = WorkDir() + "/plain.bin";
    for (auto _ : state)
        bv::DecryptSecuredFile(secured, target, Passphrase);
    SetLabel(state);
}

// The chain alone, in memory, in the secured file's pieces.
template <bool Encrypt> void BM_Chain(benchmark::State &state)
{
    QByteArray data = Data();
    bv::TVaultCipher cipher;
    cipher.Init(Id(state), Passphrase);
    auto *bytes = reinterpret_cast<std::uint8_t *>(data.data());
    for (auto _ : state) {
        for (qint64 at = 0; at < DataSize; at += bv::SecuredFilePieceSize) {
            const std::span piece(bytes + at, std::size_t(std::min(bv::SecuredFilePieceSize, DataSize - at)));
            Encrypt ? cipher.Encrypt(piece) : cipher.Decrypt(piece);
        }
        benchmark::DoNotOptimize(bytes);
    }
    SetLabel(state);
}

std::span<const std::uint8_t> ReferenceKey(const bv::KeyMaterial &material, bv::CipherId id)
{
    return std::span(material).first(std::size_t(bv::GetCipherInfo(id).KeyBytes));
}

// Crypto++'s CBC mode (or ARC4) with the same key, handed to `run`.
template <class Run> void WithReferenceCipher(bv::CipherId id, Run run)
{
    const bv::KeyMaterial material = bv::MakeKeyMaterial(Passphrase);
    const auto key = ReferenceKey(material, id);
    if (id == bv::cidRC4) {
        CryptoPP::Weak::ARC4 rc4(key.data(), key.size());
        run(rc4);
        return;
    }
    const auto cipher = bv::NewBlockCipher(id, bv::CipherDir::Encrypt, key);
    std::vector<CryptoPP::byte> iv(cipher->BlockSize(), 0);
    CryptoPP::CBC_Mode_ExternalCipher::Encryption cbc(*cipher, iv.data());
    run(cbc);
}

// In memory, over the whole data in one call.
void BM_CryptoppReference(benchmark::State &state)
{
    QByteArray data = Data();
    auto *bytes = reinterpret_cast<CryptoPP::byte *>(data.data());
    WithReferenceCipher(Id(state), [&](CryptoPP::StreamTransformation &mode) {
        for (auto _ : state) {
            mode.ProcessData(bytes, bytes, std::size_t(DataSize));
            benchmark::DoNotOptimize(bytes);
        }
    });
    SetLabel(state);
}

// From the source file to a target file through Crypto++'s own file pipeline.
void BM_CryptoppFileReference(benchmark::State &state)
{
    const std::string source = QFile::encodeName(SourceFile()).toStdString();
    const std::string target = QFile::encodeName(WorkDir() + "/reference.bin").toStdString();
    WithReferenceCipher(Id(state), [&](CryptoPP::StreamTransformation &mode) {
        for (auto _ : state)
            CryptoPP::FileSource(source.c_str(), true,
                                 new CryptoPP::StreamTransformationFilter(mode, new CryptoPP::FileSink(target.c_str()),
                                                                          CryptoPP::BlockPaddingSchemeDef::NO_PADDING));
    });
    SetLabel(state);
}

void AllCiphers(benchmark::internal::Benchmark *b)
{
    b->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
}

} // namespace

BENCHMARK(BM_CryptoppReference)->Apply(AllCiphers);
BENCHMARK(BM_CryptoppFileReference)->Apply(AllCiphers);
BENCHMARK(BM_SecuredFileEncrypt)->Apply(AllCiphers);
BENCHMARK(BM_SecuredFileDecrypt)->Apply(AllCiphers);
BENCHMARK(BM_Chain<true>)->Name("BM_ChainEncrypt")->Apply(AllCiphers);
BENCHMARK(BM_Chain<false>)->Name("BM_ChainDecrypt")->Apply(AllCiphers);
