// Checks the cipher suite against the reference results in the shared fixture file
// (or the file named by BV_CIPHER_VECTORS); skipped when neither is there.
#include "app/core/cipher_suite.h"
#include "app/core/rc4_stream.h"
#include "app/core/vault_cipher.h"

#include <cryptopp/cryptlib.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using bv::TVaultCipher;

// The reference file is kept beside the repository, not in it: BV_CIPHER_VECTORS names another copy.
QString VectorsFileName()
{
    const QString named = qEnvironmentVariable("BV_CIPHER_VECTORS");
    return named.isEmpty() ? QStringLiteral(BV_SHARED_FIXTURES "/cipher-vectors.json") : named;
}

QJsonObject LoadVectors()
{
    const QString name = VectorsFileName();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + name.toStdString() +
                                 " (BV_CIPHER_VECTORS can name the reference file)");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject())
        throw std::runtime_error("cannot parse " + name.toStdString() + ": " + error.errorString().toStdString());
    return doc.object();
}

// A clone on its own has no reference file: its checks are skipped, saying how to run them. A file that
// BV_CIPHER_VECTORS names must be there.
class CipherVectors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("BV_CIPHER_VECTORS") && !QFile::exists(VectorsFileName()))
            GTEST_SKIP() << "reference file " << VectorsFileName().toStdString()
                         << " is missing: it is kept beside the repository, in ../shared/fixtures. To run these "
                            "checks, set BV_CIPHER_VECTORS to a copy of cipher-vectors.json, or configure with "
                            "-DBV_SHARED_FIXTURES_DIR=<folder holding it>.";
    }
};

QByteArray Hex(const QJsonValue &value)
{
    return QByteArray::fromHex(value.toString().toLatin1());
}

std::span<std::uint8_t> Span(QByteArray &bytes)
{
    return {reinterpret_cast<std::uint8_t *>(bytes.data()), std::size_t(bytes.size())};
}

std::string HexOf(const QByteArray &bytes)
{
    return bytes.toHex().toStdString();
}

std::string HexOf(std::span<const std::uint8_t> bytes)
{
    return HexOf(QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
}

std::string Text(const QJsonValue &value)
{
    return value.toString().toStdString();
}

TEST_F(CipherVectors, KeyMaterialIvKeyCheckAndChainOfPieces)
{
    const QJsonArray vectors = LoadVectors()["vectors"].toArray();
    ASSERT_FALSE(vectors.isEmpty());
    for (const QJsonValue &entry : vectors) {
        const QJsonObject v = entry.toObject();
        const bv::CipherId id = v["cipher_id"].toInt();
        SCOPED_TRACE(v["name"].toString().toStdString());
        const QByteArray passphrase = Hex(v["passphrase_hex"]);

        const bv::KeyMaterial material = bv::MakeKeyMaterial(passphrase);
        EXPECT_EQ(HexOf(material), Text(v["key_material_hex"]));
        EXPECT_EQ(bv::GetCipherInfo(id).KeyBytes * 8, v["key_bits"].toInt());

        TVaultCipher cipher;
        cipher.Init(id, passphrase);
        EXPECT_EQ(cipher.Id(), id);
        EXPECT_EQ(HexOf(cipher.IV()), Text(v["iv_hex"]));
        EXPECT_EQ(HexOf(cipher.KeyCheck()), Text(v["key_check_hex"]));

        const QJsonArray pieces = v["pieces"].toArray();
        ASSERT_FALSE(pieces.isEmpty());
        for (const QJsonValue &piece : pieces) {
            QByteArray data = Hex(piece["plain_hex"]);
            ASSERT_EQ(data.size(), piece["len"].toInt());
            cipher.Encrypt(data);
            EXPECT_EQ(HexOf(data), Text(piece["cipher_hex"])) << "piece of " << data.size() << " bytes";
        }
        cipher.Reset();
        for (const QJsonValue &piece : pieces) {
            QByteArray data = Hex(piece["cipher_hex"]);
            cipher.Decrypt(data);
            EXPECT_EQ(HexOf(data), Text(piece["plain_hex"])) << "piece of " << data.size() << " bytes";
        }
    }
}

TEST_F(CipherVectors, SingleBlockReferences)
{
    const QJsonArray references = LoadVectors()["ecb_reference"].toArray();
    ASSERT_FALSE(references.isEmpty());
    for (const QJsonValue &entry : references) {
        const QJsonObject r = entry.toObject();
        const bv::CipherId id = r["cipher_id"].toInt();
        SCOPED_TRACE(r["source"].toString().toStdString());
        QByteArray key = Hex(r["key_hex"]);
        QByteArray data = Hex(r["plain_hex"]);
        if (id == bv::cidRC4) {
            bv::TRC4Stream stream;
            stream.SetKey(Span(key));
            stream.Transform(Span(data));
            EXPECT_EQ(HexOf(data), Text(r["cipher_hex"]));
            continue;
        }
        ASSERT_EQ(data.size(), bv::GetCipherInfo(id).BlockSize);
        bv::NewBlockCipher(id, bv::CipherDir::Encrypt, Span(key))->ProcessBlock(Span(data).data());
        EXPECT_EQ(HexOf(data), Text(r["cipher_hex"]));
        bv::NewBlockCipher(id, bv::CipherDir::Decrypt, Span(key))->ProcessBlock(Span(data).data());
        EXPECT_EQ(HexOf(data), Text(r["plain_hex"]));
    }
}

TEST_F(CipherVectors, StreamCipherRestartsItsCountersOnEveryCall)
{
    const QJsonObject example = LoadVectors()["rc4_call_boundary_example"].toObject();
    QByteArray key = Hex(example["key_hex"]);
    const QByteArray plain = Hex(example["plain_hex"]);
    ASSERT_EQ(plain.size(), 16);

    bv::TRC4Stream stream;
    stream.SetKey(Span(key));
    QByteArray oneCall = plain;
    stream.Transform(Span(oneCall));
    EXPECT_EQ(HexOf(oneCall), Text(example["one_call_16_hex"]));

    stream.Reset();
    QByteArray twoCalls = plain;
    stream.Transform(Span(twoCalls).first(8));
    stream.Transform(Span(twoCalls).subspan(8));
    EXPECT_EQ(HexOf(twoCalls), Text(example["two_calls_8_8_hex"]));
}

} // namespace
