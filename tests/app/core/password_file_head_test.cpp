/*
 * Writes small password files into memory and checks their head byte by byte, by reading it back
 * and by damaging it. Reading has a fixed order: the prefix gives the cipher number and the
 * scrambled password, the key check then sets up the cipher, and the data after the head is
 * decrypted with that same cipher object. The tests share one file builder, so a head and its
 * encrypted data come from one continuous cipher run.
 */
#include "app/core/file_password.h"
#include "app/core/password_file_head.h"
#include "app/core/vault_cipher.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using bv::TVaultCipher;

// A password file head followed by one encrypted 132-byte record and a 10-byte stream.
QByteArray MakeFile(bv::CipherId setting, const QByteArray &password, std::int32_t focused)
{
    // The head writer leaves the cipher set up, so the record and then the stream must be
    // encrypted with this same object, in the order they are written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TVaultCipher cipher;
    bv::WritePasswordFileHead(buffer, setting, bv::ScrambleText(password), focused, cipher);
    QByteArray record(132, 'r');
    QByteArray stream("0123456789");
    cipher.Encrypt(record);
    cipher.Encrypt(stream);
    buffer.write(record);
    buffer.write(stream);
    return buffer.data();
}

TEST(PasswordFileHead, LayoutOfTheHead)
{
    const QByteArray file = MakeFile(bv::cidSerpent, "pw", 42);
    // The head takes 23 bytes of text, 4 of cipher number, 129 of password field, 32 of key check
    // and 4 of focused number: 192 in all, where the data starts.
    ASSERT_EQ(file.size(), bv::PasswordFileDataOffset + 132 + 10);
    EXPECT_EQ(file.left(23), "Nolt - BV.PFile v1.1 - ");
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(file.constData() + 23), bv::cidSerpent);
    EXPECT_EQ(file.mid(27, 129), bv::MakePasswordField(bv::ScrambleText("pw")));
    TVaultCipher expected;
    // The expected key check comes from the cipher number and this fixed text; the password "pw"
    // plays no part, which is why verifying it takes no password.
    expected.Init(bv::cidSerpent, "Wopt519047762831");
    EXPECT_EQ(file.mid(156, 32), QByteArray(reinterpret_cast<const char *>(expected.KeyCheck().data()), 32));
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(file.constData() + 188), 42);
}

TEST(PasswordFileHead, SettingOutsideTheTenCiphersStoresRijndael)
{
    // Valid numbers run from 1 to 10, so 0 and 11 are their nearest neighbours and -3 covers
    // negatives.
    for (bv::CipherId setting : {0, 11, -3}) {
        const QByteArray file = MakeFile(setting, {}, -1);
        EXPECT_EQ(qFromLittleEndian<std::int32_t>(file.constData() + 23), bv::cidRijndael) << setting;
        QBuffer in;
        in.setData(file);
        in.open(QIODevice::ReadOnly);
        const auto prefix = bv::ReadPasswordFilePrefix(in);
        ASSERT_TRUE(prefix) << setting;
        TVaultCipher cipher;
        // Passes only if the key check was also made with Rijndael; storing that number beside a
        // check made for the given setting would fail here.
        EXPECT_TRUE(bv::VerifyPasswordFileKeyCheck(in, prefix->Id, cipher)) << setting;
    }
}

TEST(PasswordFileHead, ReadsBackAndContinuesTheChain)
{
    for (bv::CipherId id = 1; id <= 10; ++id) {
        QBuffer in;
        in.setData(MakeFile(id, "secret", 7));
        in.open(QIODevice::ReadOnly);
        const auto prefix = bv::ReadPasswordFilePrefix(in);
        ASSERT_TRUE(prefix) << id;
        EXPECT_EQ(prefix->Id, id);
        EXPECT_TRUE(bv::FilePasswordMatches(prefix->ScrambledPassword, "secret"));
        TVaultCipher cipher;
        // Besides comparing, this leaves the cipher ready for the data and the buffer just past
        // the key check, at offset 188.
        ASSERT_TRUE(bv::VerifyPasswordFileKeyCheck(in, prefix->Id, cipher)) << id;
        // The focused number is stored unencrypted and has to be read off before the record.
        EXPECT_EQ(in.read(4), QByteArray("\x07\0\0\0", 4));
        QByteArray record = in.read(132);
        QByteArray stream = in.read(10);
        // Decryption repeats the order of encryption, since the chain runs on from one call to the
        // next. Neither 132 nor 10 is a multiple of 8 or 16, so partial blocks are covered too.
        cipher.Decrypt(record);
        cipher.Decrypt(stream);
        EXPECT_EQ(record, QByteArray(132, 'r')) << id;
        EXPECT_EQ(stream, "0123456789") << id;
    }
}

TEST(PasswordFileHead, FileWithoutPasswordHasNone)
{
    QBuffer in;
    in.setData(MakeFile(bv::cidRC6, {}, -1));
    in.open(QIODevice::ReadOnly);
    const auto prefix = bv::ReadPasswordFilePrefix(in);
    ASSERT_TRUE(prefix);
    // The password field is there at its full length even without a password; an empty scrambled
    // password is what tells the reader so.
    EXPECT_TRUE(prefix->ScrambledPassword.isEmpty());
}

TEST(PasswordFileHead, RefusedFiles)
{
    const QByteArray good = MakeFile(bv::cidTwofish, "pw", 0);
    // Both helpers change a copy, so one damaged case does not leak into the next.
    auto withInt = [&](int offset, std::int32_t value) {
        QByteArray file = good;
        qToLittleEndian(value, file.data() + offset);
        return file;
    };
    auto withByte = [&](int offset, char value) {
        QByteArray file = good;
        file[offset] = value;
        return file;
    };
    // These fail before a cipher is involved. The 158-byte case holds the whole password field,
    // which ends at 156, and is still refused; offset 22 is the last byte of the header text.
    const struct
    {
        const char *what;
        QByteArray file;
    } prefixCases[] = {
        {"empty", {}},
        {"158 bytes", good.left(158)},
        {"header text changed", withByte(5, 'X')},
        {"zero inside the header", withByte(22, '\0')},
        {"cipher 0", withInt(23, 0)},
        {"cipher 11", withInt(23, 11)},
    };
    for (const auto &c : prefixCases) {
        QBuffer in;
        in.setData(c.file);
        in.open(QIODevice::ReadOnly);
        EXPECT_FALSE(bv::ReadPasswordFilePrefix(in)) << c.what;
    }

    // A file that is long enough but whose key check block differs.
    for (int offset : {156, 187}) {
        QBuffer in;
        // Offsets 156 and 187 are the first and last of the 32 key check bytes, so a comparison
        // that stops short is noticed. Flipping one bit guarantees a different byte.
        in.setData(withByte(offset, char(good[offset] ^ 1)));
        in.open(QIODevice::ReadOnly);
        const auto prefix = bv::ReadPasswordFilePrefix(in);
        ASSERT_TRUE(prefix);
        TVaultCipher cipher;
        EXPECT_FALSE(bv::VerifyPasswordFileKeyCheck(in, prefix->Id, cipher)) << offset;
        // A failed check must not leave a cipher that could go on to decrypt the data.
        EXPECT_FALSE(cipher.Initialized());
    }
    // Cipher number changed to another valid one: its key check does not match.
    QBuffer in;
    in.setData(withInt(23, bv::cidBlowfish));
    in.open(QIODevice::ReadOnly);
    const auto prefix = bv::ReadPasswordFilePrefix(in);
    ASSERT_TRUE(prefix);
    TVaultCipher cipher;
    EXPECT_FALSE(bv::VerifyPasswordFileKeyCheck(in, prefix->Id, cipher));
}

} // namespace
