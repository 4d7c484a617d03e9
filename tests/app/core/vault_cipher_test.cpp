/*
 * Checks a passphrase-keyed cipher whose chain continues from one call to the next. Init sets the
 * key and the start of the chain, each Encrypt or Decrypt moves it on, and Reset goes back to the
 * start, so a reader must Reset and then repeat the writer's pieces. Parameterized suites run
 * these properties over the cipher ids, with stricter ones for block ciphers, whose full blocks
 * are compared with the library's own CBC mode. Separate tests cover unknown ids, the key check
 * and use after Burn.
 */
#include "app/core/vault_cipher.h"

#include "app/core/random_bytes.h"

#include <cryptopp/cryptlib.h>
#include <cryptopp/modes.h>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using bvtest::RandomBytes;

using bv::CipherId;
using bv::TVaultCipher;

// Decryption has an in-place form and one that writes to a second buffer; both must give the same
// bytes.
enum class TRun { Encrypt, Decrypt, DecryptIntoOtherBuffer };

// The view is valid only while the array is neither resized nor destroyed. Non-const data() first
// detaches shared storage, so writing through the view leaves other copies alone.
std::span<std::uint8_t> Bytes(QByteArray &data)
{
    return {reinterpret_cast<std::uint8_t *>(data.data()), std::size_t(data.size())};
}

// Runs the cipher over `data` in pieces of the given lengths (the rest in one last piece).
QByteArray InPieces(TVaultCipher &cipher, QByteArray data, const std::vector<qsizetype> &pieces, TRun how)
{
    qsizetype at = 0;
    auto run = [&](qsizetype length) {
        // mid() shortens a length that runs past the end. In the split {15, 1, 16, 33, 999} of
        // 1000 bytes, 65 are used before the last entry, which therefore covers 935.
        QByteArray piece = data.mid(at, length);
        if (how == TRun::Encrypt) {
            cipher.Encrypt(piece);
        } else if (how == TRun::Decrypt) {
            cipher.Decrypt(piece);
        } else {
            QByteArray out(piece.size(), '\0');
            cipher.Decrypt(Bytes(piece), Bytes(out));
            piece = out;
        }
        // The cipher keeps the length of a piece, so the result fits exactly where the input was
        // and later offsets stay valid.
        data.replace(at, piece.size(), piece);
        at += piece.size();
    };
    for (qsizetype length : pieces)
        run(length);
    // May be a piece of length zero, when the lengths already cover the data.
    run(data.size() - at);
    return data;
}

class VaultCipherEachId : public ::testing::TestWithParam<CipherId>
{
};

TEST_P(VaultCipherEachId, ChainRunsAcrossPiecesOfOddSizes)
{
    const QByteArray plain = RandomBytes(1000, 7);
    // Covers no split at all, an empty piece, pieces shorter than a block, and lengths just below,
    // at and above 16.
    const std::vector<std::vector<qsizetype>> splits = {
        {}, {1}, {7, 9, 0, 23}, {132, 4, 17}, {15, 1, 16, 33, 999}, {500, 3, 3, 3}};
    TVaultCipher cipher;
    cipher.Init(GetParam(), "passphrase");
    for (const auto &split : splits) {
        cipher.Reset();
        const QByteArray encrypted = InPieces(cipher, plain, split, TRun::Encrypt);
        EXPECT_NE(encrypted, plain);
        for (TRun how : {TRun::Decrypt, TRun::DecryptIntoOtherBuffer}) {
            // The chain stands at its end after the previous run. Decryption also repeats the
            // split used for encryption, because a piece ending inside a block affects how the
            // chain goes on.
            cipher.Reset();
            EXPECT_EQ(InPieces(cipher, encrypted, split, how), plain)
                << "split of " << split.size() << " pieces, in place: " << (how == TRun::Decrypt);
        }
    }
}

class BlockCipherEachId : public ::testing::TestWithParam<CipherId>
{
};

// As long as each piece but the last ends on a block boundary, the split does not show in the
// output. 16 + 48 + 8128 make 8192, and the 5 odd bytes stay at the very end in each run.
TEST_P(BlockCipherEachId, PiecesOfWholeBlocksGiveOneChain)
{
    TVaultCipher cipher;
    cipher.Init(GetParam(), "passphrase");
    const QByteArray plain = RandomBytes(8192 * 3 + 5, 11);
    const QByteArray oneCall = InPieces(cipher, plain, {}, TRun::Encrypt);
    cipher.Reset();
    EXPECT_EQ(InPieces(cipher, plain, {8192, 8192, 8192}, TRun::Encrypt), oneCall);
    cipher.Reset();
    EXPECT_EQ(InPieces(cipher, plain, {16, 48, 8128}, TRun::Encrypt), oneCall);
    cipher.Reset();
    EXPECT_EQ(InPieces(cipher, oneCall, {16, 48, 8128}, TRun::DecryptIntoOtherBuffer), plain);
}

TEST_P(BlockCipherEachId, FullBlocksAreStandardCbcFromTheIv)
{
    TVaultCipher cipher;
    cipher.Init(GetParam(), "another passphrase");
    const bv::KeyMaterial material = bv::MakeKeyMaterial("another passphrase");
    // A cipher uses only the leading KeyBytes of the material. The span does not own them, so the
    // material must outlive it.
    const auto key = std::span(material).first(std::size_t(bv::GetCipherInfo(GetParam()).KeyBytes));

    // The IV is the encryption of a zero block.
    std::vector<std::uint8_t> zero(std::size_t(cipher.BlockSize()), 0);
    bv::NewBlockCipher(GetParam(), bv::CipherDir::Encrypt, key)->ProcessBlock(zero.data());
    EXPECT_TRUE(std::equal(zero.begin(), zero.end(), cipher.IV().begin(), cipher.IV().end()));

    // Forty whole blocks, because plain CBC has no rule for a short tail.
    QByteArray data = RandomBytes(cipher.BlockSize() * 40, 3);
    std::string expected;
    const auto blockCipher = bv::NewBlockCipher(GetParam(), bv::CipherDir::Encrypt, key);
    // The mode object refers to the block cipher without owning it, so that cipher must stay alive
    // until ProcessData is done.
    CryptoPP::CBC_Mode_ExternalCipher::Encryption cbc(*blockCipher, cipher.IV().data());
    expected.resize(std::size_t(data.size()));
    cbc.ProcessData(reinterpret_cast<CryptoPP::byte *>(expected.data()),
                    reinterpret_cast<const CryptoPP::byte *>(data.constData()), expected.size());
    // Overwrites the plain data, so the expected text has to be computed before this call.
    cipher.Encrypt(data);
    EXPECT_EQ(data.toStdString(), expected);
}

TEST_P(VaultCipherEachId, ResetReturnsToTheStartOfTheChain)
{
    TVaultCipher cipher;
    cipher.Init(GetParam(), "x");
    // 77 is no multiple of 8 or 16, so the run includes a short tail as well as full blocks.
    QByteArray first = RandomBytes(77, 5);
    QByteArray second = first;
    cipher.Encrypt(first);
    cipher.Reset();
    cipher.Encrypt(second);
    EXPECT_EQ(first, second);
}

// The end of Range is exclusive: the ids are 1 to 10.
INSTANTIATE_TEST_SUITE_P(AllCiphers, VaultCipherEachId, ::testing::Range<CipherId>(1, 11));
// Id 7 is left out; it takes part only in the suite for all ciphers.
INSTANTIATE_TEST_SUITE_P(BlockCiphers, BlockCipherEachId, ::testing::Values(1, 2, 3, 4, 5, 6, 8, 9, 10));

TEST(VaultCipher, NumbersWithoutACipherRunRijndael)
{
    TVaultCipher rijndael;
    rijndael.Init(bv::cidRijndael, "pw");
    // Id() reports the cipher really used, not the number asked for, and equal key checks show
    // that the key is the same too.
    for (CipherId id : {0, 11, -1, 1000}) {
        TVaultCipher cipher;
        cipher.Init(id, "pw");
        EXPECT_EQ(cipher.Id(), bv::cidRijndael) << id;
        EXPECT_EQ(cipher.KeyCheck(), rijndael.KeyCheck()) << id;
    }
    EXPECT_EQ(bv::WritableCipherId(0), bv::cidRijndael);
    EXPECT_EQ(bv::WritableCipherId(11), bv::cidRijndael);
    EXPECT_EQ(bv::WritableCipherId(bv::cidSerpent), bv::cidSerpent);
}

TEST(VaultCipher, KeyCheckDependsOnPassphraseAndCipher)
{
    TVaultCipher a, b, c;
    a.Init(bv::cidRC6, "password");
    b.Init(bv::cidRC6, "Password");
    c.Init(bv::cidSerpent, "password");
    EXPECT_NE(a.KeyCheck(), b.KeyCheck());
    EXPECT_NE(a.KeyCheck(), c.KeyCheck());
    EXPECT_TRUE(a.KeyCheckMatches(a.KeyCheck()));
    EXPECT_FALSE(a.KeyCheckMatches(b.KeyCheck()));
    // A correct but shortened key check, 31 bytes of it, does not count as a match.
    EXPECT_FALSE(a.KeyCheckMatches(std::span(a.KeyCheck()).first(31)));
}

TEST(VaultCipher, BurnLeavesAnUnusableCipher)
{
    // One block cipher and one stream cipher, so both kinds are burned.
    for (CipherId id : {bv::cidTwofish, bv::cidRC4}) {
        TVaultCipher cipher;
        cipher.Init(id, "pw");
        cipher.Burn();
        EXPECT_FALSE(cipher.Initialized());
        QByteArray data("abc");
        EXPECT_THROW(cipher.Encrypt(data), std::logic_error);
        EXPECT_THROW(cipher.Reset(), std::logic_error);
        // Burn overwrites the IV with 0xFF bytes, and it can still be read afterwards.
        EXPECT_TRUE(std::all_of(cipher.IV().begin(), cipher.IV().end(), [](std::uint8_t b) { return b == 0xFF; }));
        // A new Init makes the burned object usable again.
        cipher.Init(id, "pw");
        EXPECT_NO_THROW(cipher.Encrypt(data));
    }
    // An object that never had an Init refuses work with the same exception as a burned one.
    TVaultCipher never;
    QByteArray data("abc");
    EXPECT_THROW(never.Decrypt(data), std::logic_error);
}

} // namespace
