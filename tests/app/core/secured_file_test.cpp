/*
 * Runs EncryptSecuredFile and DecryptSecuredFile on real files in a temporary folder and compares
 * the bytes, statuses, exceptions, permissions and progress they produce. A secured file is 23
 * bytes of header text, a 4-byte little-endian cipher number, a 32-byte key check and a body as
 * long as the plain text, so offsets 23, 27 and 59 recur throughout. The fixture encrypts a plain
 * file and hands back the secured bytes, which the tests then compare, patch, cut or decrypt.
 * Contents that are refused come back as a status, while trouble with the files themselves is
 * thrown as EFileError.
 */
#include "app/core/secured_file.h"
#include "app/core/vault_cipher.h"
#include "base/file_error.h"

#include "app/core/file_bytes.h"
#include "app/core/random_bytes.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

using bvtest::Entries;
using bvtest::RandomBytes;
using bvtest::ReadFile;
using bvtest::WriteFile;

using bv::SecuredFileStatus;

// Googletest builds a new fixture object for each test, so the paths below start out unused every
// time; tests that compare folder listings depend on that.
class SecuredFileTest : public ::testing::Test
{
protected:
    bvtest::TempDir FDir;
    QString Source() const { return FDir.file("report.doc"); }
    QString Secured() const { return FDir.file("report.doc.BSF"); }
    QString Back() const { return FDir.file("report.back"); }

    // Overwrites both Source() and Secured(), so a test can call it repeatedly with other
    // contents. The status is checked with EXPECT, which records a failure but lets the caller go
    // on with whatever bytes are on disk.
    QByteArray MakeSecured(const QByteArray &plain, bv::CipherId id, const QByteArray &password)
    {
        WriteFile(Source(), plain);
        EXPECT_EQ(bv::EncryptSecuredFile(Source(), Secured(), id, password), SecuredFileStatus::Done);
        return ReadFile(Secured());
    }
};

TEST_F(SecuredFileTest, RoundTripForEveryCipherAndSize)
{
    for (bv::CipherId id = 1; id <= 10; ++id) {
        // The sizes sit around the piece length of 8192: none at all, well below it, one byte
        // either side of it, and 24593 bytes, which make three whole pieces and a rest of 17.
        for (qsizetype size : {0, 1, 15, 8191, 8192, 8193, 3 * 8192 + 17}) {
            SCOPED_TRACE(::testing::Message() << "cipher " << id << ", " << size << " bytes");
            // The second argument differs for every pair because all sizes stay below 100000:
            // cipher 2 with 8193 bytes gives 208193.
            const QByteArray plain = RandomBytes(size, unsigned(id * 100000 + size));
            const QByteArray secured = MakeSecured(plain, id, "pass word");
            // 23 + 4 + 32 = 59 bytes precede the body, and nothing is padded, so an empty source
            // gives exactly 59 bytes. This has to be an ASSERT, since the lines below read at
            // fixed offsets.
            ASSERT_EQ(secured.size(), size + 59);
            EXPECT_EQ(secured.left(23), "Nolt - BV.SFile v1.0 - ");
            EXPECT_EQ(qFromLittleEndian<std::int32_t>(secured.constData() + 23), id);

            // The body is one chain from the IV over pieces of 8192 bytes.
            bv::TVaultCipher cipher;
            // A separate cipher object, set up with the same number and password, works out
            // independently what the file should hold.
            cipher.Init(id, "pass word");
            EXPECT_EQ(secured.mid(27, 32), QByteArray(reinterpret_cast<const char *>(cipher.KeyCheck().data()), 32));
            QByteArray expected = plain;
            // There is no Reset between the pieces, so each one continues from the state the one
            // before left behind. The last piece may be short: 8193 bytes are encrypted as 8192
            // and then 1.
            for (qsizetype at = 0; at < expected.size(); at += 8192) {
                QByteArray piece = expected.mid(at, 8192);
                cipher.Encrypt(piece);
                expected.replace(at, piece.size(), piece);
            }
            EXPECT_EQ(secured.mid(59), expected);

            EXPECT_EQ(bv::DecryptSecuredFile(Secured(), Back(), "pass word"), SecuredFileStatus::Done);
            EXPECT_EQ(ReadFile(Back()), plain);
        }
    }
}

// The stream cipher restarts its counters on every call, so the pieces show in the output; they
// must stay 8192 bytes long across the reader's larger stretches too.
TEST_F(SecuredFileTest, StreamCipherRunsOverPiecesOf8192Bytes)
{
    // 2109497 bytes are 257 whole pieces and a rest of 4153, enough to go well past one read of
    // the file.
    const QByteArray plain = RandomBytes(2 * 1024 * 1024 + 12345, 1);
    const QByteArray body = MakeSecured(plain, bv::cidRC4, "pw").mid(59);
    bv::TVaultCipher cipher;
    cipher.Init(bv::cidRC4, "pw");
    QByteArray oneCall = plain;
    cipher.Encrypt(oneCall);
    // Both runs start from the same state, so the first 8192 bytes agree. After that the single
    // call counts on while the file's cipher starts a new call, and the second piece has to
    // differ.
    EXPECT_EQ(body.left(8192), oneCall.left(8192));
    EXPECT_NE(body.mid(8192, 8192), oneCall.mid(8192, 8192));

    // The single call has already moved the cipher on; without going back to the start, the first
    // piece would not match the file.
    cipher.Reset();
    QByteArray pieces = plain;
    for (qsizetype at = 0; at < pieces.size(); at += 8192)
        cipher.Encrypt(std::span(reinterpret_cast<std::uint8_t *>(pieces.data()) + at,
                                 std::size_t(std::min<qsizetype>(8192, pieces.size() - at))));
    // Comparing inside EXPECT_TRUE keeps a failure from printing two arrays of 2 MiB each.
    EXPECT_TRUE(body == pieces);
}

TEST_F(SecuredFileTest, CipherNumberOutsideTheTenIsStoredAsRijndael)
{
    // One number just below the range, one just above it and a negative one. Encryption accepts
    // them and reports Done; the substitution shows only in the stored number.
    for (bv::CipherId id : {0, 11, -1}) {
        const QByteArray plain = RandomBytes(100, 9);
        const QByteArray secured = MakeSecured(plain, id, "pw");
        EXPECT_EQ(qFromLittleEndian<std::int32_t>(secured.constData() + 23), bv::cidRijndael) << id;
        EXPECT_EQ(bv::DecryptSecuredFile(Secured(), Back(), "pw"), SecuredFileStatus::Done) << id;
        EXPECT_EQ(ReadFile(Back()), plain) << id;
    }
}

TEST_F(SecuredFileTest, ReadsCipherNumberZeroAsRijndael)
{
    QByteArray secured = MakeSecured("older file", bv::cidRijndael, "pw");
    // Only the four bytes of the number change. The key check is still the one made for Rijndael,
    // so decryption can succeed only if 0 is taken to mean that cipher. Other numbers outside the
    // range are refused when read, as RefusedHeadsCreateNoOutput shows.
    qToLittleEndian<std::int32_t>(0, secured.data() + 23);
    WriteFile(Secured(), secured);
    EXPECT_EQ(bv::DecryptSecuredFile(Secured(), Back(), "pw"), SecuredFileStatus::Done);
    EXPECT_EQ(ReadFile(Back()), "older file");
}

// A decrypted file holds the secret in the clear: it is written for its owner alone, also when it
// replaces a file that others could read. A secured file cut short has no length to check against
// and decrypts to a shorter file (the file tool's help page says so).
TEST_F(SecuredFileTest, DecryptedFilesAreReadableByTheOwnerOnly)
{
    // With this mask an ordinary new file is readable by everyone, so owner-only permissions must
    // come from the decryption and not from a strict environment. The mask belongs to the whole
    // process, hence the saved value.
    const mode_t oldMask = ::umask(022);
    const QByteArray plain = RandomBytes(3 * 8192 + 100, 21);
    const QByteArray secured = MakeSecured(plain, bv::cidBlowfish, "pw");
    for (bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a readable file" : "a new file");
        // Clears the result of the round before, so that each round starts from exactly the target
        // it describes.
        QFile::remove(Back());
        if (replacing) {
            WriteFile(Back(), "old");
            ASSERT_TRUE(QFile::setPermissions(Back(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                          QFile::ReadOther));
        }
        EXPECT_EQ(bv::DecryptSecuredFile(Secured(), Back(), "pw"), SecuredFileStatus::Done);
        EXPECT_EQ(ReadFile(Back()), plain);
        // On Unix, Qt reports the current user's rights in the User bits next to the Owner bits.
        // They are masked out so that only owner, group and others are compared.
        EXPECT_EQ(QFile::permissions(Back()) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner);
    }

    // The cut keeps the head, one whole piece and 10 bytes of the next, so 8202 bytes come out and
    // the status is still Done.
    WriteFile(Secured(), secured.left(59 + 8192 + 10));
    EXPECT_EQ(bv::DecryptSecuredFile(Secured(), Back(), "pw"), SecuredFileStatus::Done);
    EXPECT_EQ(ReadFile(Back()).size(), 8192 + 10);
    ::umask(oldMask);
}

TEST_F(SecuredFileTest, RefusedHeadsCreateNoOutput)
{
    const QByteArray good = MakeSecured(RandomBytes(300, 4), bv::cidTwofish, "right");
    // Patches a copy, so every case starts from the same intact file.
    auto withInt = [&](std::int32_t value) {
        QByteArray file = good;
        qToLittleEndian(value, file.data() + 23);
        return file;
    };
    // Flipping one bit guarantees that the byte changes, whatever it held. Offset 0 lies in the
    // header text, offset 40 in the key check, which covers 27 to 58.
    auto flipped = [&](int offset) {
        QByteArray file = good;
        file[offset] = char(file[offset] ^ 0x40);
        return file;
    };
    // The cases follow the head from front to back. Anything shorter than 59 bytes or with another
    // header text is no secured file, even at 58 bytes. A number outside the range is reported as
    // an unknown cipher although the key check could not match either. A valid but different
    // number gives WrongPassword, because the key check was made with another cipher. Passwords
    // are case-sensitive: "Right" does not open a file made with "right".
    const struct
    {
        const char *what;
        QByteArray file;
        QByteArray password;
        SecuredFileStatus status;
    } cases[] = {
        {"empty", {}, "right", SecuredFileStatus::NotSecuredFile},
        {"10 bytes", good.left(10), "right", SecuredFileStatus::NotSecuredFile},
        {"header only", good.left(23), "right", SecuredFileStatus::NotSecuredFile},
        {"cut in the cipher number", good.left(25), "right", SecuredFileStatus::NotSecuredFile},
        {"cut in the key check", good.left(58), "right", SecuredFileStatus::NotSecuredFile},
        {"header text damaged", flipped(0), "right", SecuredFileStatus::NotSecuredFile},
        {"password file header", QByteArray("Nolt - BV.PFile v1.1 - ") + good.mid(23), "right",
         SecuredFileStatus::NotSecuredFile},
        {"cipher 11", withInt(11), "right", SecuredFileStatus::UnknownCipher},
        {"cipher -1", withInt(-1), "right", SecuredFileStatus::UnknownCipher},
        {"other cipher", withInt(bv::cidSerpent), "right", SecuredFileStatus::WrongPassword},
        {"key check damaged", flipped(40), "right", SecuredFileStatus::WrongPassword},
        {"wrong password", good, "Right", SecuredFileStatus::WrongPassword},
        {"empty password", good, "", SecuredFileStatus::WrongPassword},
    };
    for (const auto &c : cases) {
        WriteFile(Secured(), c.file);
        EXPECT_EQ(bv::DecryptSecuredFile(Secured(), Back(), c.password), c.status) << c.what;
        EXPECT_FALSE(QFile::exists(Back())) << c.what;
    }
    // The exact listing also catches temporary files that a refused run might leave under another
    // name.
    EXPECT_EQ(Entries(FDir.path()), QStringList({"report.doc", "report.doc.BSF"}));
}

TEST_F(SecuredFileTest, OutputOverTheSourceIsRefused)
{
    const QByteArray plain = RandomBytes(5000, 2);
    WriteFile(Source(), plain);
    const QString link = FDir.file("link");
    const QString hardLink = FDir.file("hard");
    ASSERT_TRUE(QFile::link(Source(), link));
    std::filesystem::create_hard_link(QFile::encodeName(Source()).toStdString(),
                                      QFile::encodeName(hardLink).toStdString());
    // Four ways to name the same file. Comparing path texts would miss the last three, and even
    // resolving symbolic links would miss the hard link, which is a second equal name for the same
    // data.
    for (const QString &target : {Source(), link, hardLink, FDir.path() + "/./report.doc"}) {
        EXPECT_THROW(bv::EncryptSecuredFile(Source(), target, bv::cidRC6, "pw"), bv::EFileError)
            << target.toStdString();
        // Checked after every target, so a source that was emptied before the refusal shows up at
        // the name that caused it.
        EXPECT_EQ(ReadFile(Source()), plain);
    }

    MakeSecured(plain, bv::cidRC6, "pw");
    const QByteArray secured = ReadFile(Secured());
    try {
        // A try block is used here because the message is examined too, not just the exception
        // type.
        bv::DecryptSecuredFile(Secured(), Secured(), "pw");
        ADD_FAILURE() << "decrypting over the source was not refused";
    } catch (const bv::EFileError &e) {
        EXPECT_NE(std::string(e.what()).find("report.doc.BSF"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(Secured()), secured);
}

TEST_F(SecuredFileTest, FailureOrCancelLeavesNoPartialOutput)
{
    // The source must be longer than one stretch, so that the first progress report arrives with
    // work still to do.
    const QByteArray plain = RandomBytes(3 * 1024 * 1024 + 5, 6);
    WriteFile(Source(), plain);
    WriteFile(Secured(), "an older secured file");
    // The older target is already in this listing, so every later comparison with it proves that
    // no extra file stayed behind.
    const QStringList before = Entries(FDir.path());

    // The source shrinks while it is being encrypted: the read fails part of the way through.
    int calls = 0;
    // On the first report the source is cut to 10 bytes past the point reached, far short of the
    // announced total. The run has to fail before a second report, hence the count of 1 below.
    auto shrink = [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, plain.size());
        EXPECT_LT(done, total);
        if (++calls == 1)
            QFile::resize(Source(), done + 10);
        return true;
    };
    EXPECT_THROW(bv::EncryptSecuredFile(Source(), Secured(), bv::cidTwofish, "pw", shrink), bv::EFileError);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ReadFile(Secured()), "an older secured file");
    EXPECT_EQ(Entries(FDir.path()), before);

    // Cancelled runs leave the old target alone as well, in both directions.
    WriteFile(Source(), plain);
    // Refuses at the first report, before the source is finished.
    auto cancel = [](qint64, qint64) { return false; };
    EXPECT_EQ(bv::EncryptSecuredFile(Source(), Secured(), bv::cidTwofish, "pw", cancel), SecuredFileStatus::Cancelled);
    EXPECT_EQ(ReadFile(Secured()), "an older secured file");
    EXPECT_EQ(Entries(FDir.path()), before);

    // This replaces the older secured file under the same name, so the listing taken at the start
    // still applies.
    MakeSecured(plain, bv::cidTwofish, "pw");
    EXPECT_EQ(bv::DecryptSecuredFile(Secured(), Back(), "pw", cancel), SecuredFileStatus::Cancelled);
    EXPECT_FALSE(QFile::exists(Back()));
    EXPECT_EQ(Entries(FDir.path()), before);
}

TEST_F(SecuredFileTest, ProgressCountsUpToTheTotal)
{
    const QByteArray plain = RandomBytes(2 * 1024 * 1024 + 100, 8);
    std::vector<qint64> seen;
    // Returning true lets the run go on. The total is compared with the plain size in both
    // directions, so when decrypting it must leave out the 59 bytes of the head.
    auto record = [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, plain.size());
        seen.push_back(done);
        return true;
    };
    WriteFile(Source(), plain);
    EXPECT_EQ(bv::EncryptSecuredFile(Source(), Secured(), bv::cidRC2, "pw", record), SecuredFileStatus::Done);
    // 2 MiB and 100 bytes have to take more than one stretch, so a single report at the end would
    // not do.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), plain.size());
    seen.clear();
    EXPECT_EQ(bv::DecryptSecuredFile(Secured(), Back(), "pw", record), SecuredFileStatus::Done);
    EXPECT_EQ(seen.back(), plain.size());
    EXPECT_EQ(ReadFile(Back()), plain);
}

TEST_F(SecuredFileTest, FileErrorsNameTheFile)
{
    const QString missing = FDir.file("missing.txt");
    try {
        bv::EncryptSecuredFile(missing, Secured(), bv::cidRC6, "pw");
        ADD_FAILURE() << "a missing source was not reported";
    } catch (const bv::EFileError &e) {
        // rfind with position 0 matches only at the very start, so this tests a prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + missing.toStdString() + "\".", 0), 0u)
            << e.what();
    }
    WriteFile(Source(), "data");
    // The folder does not exist, so it is creating the target that fails; the message must name
    // the target and not the source, which is fine.
    const QString noFolder = FDir.file("no such folder/report.doc.BSF");
    try {
        bv::EncryptSecuredFile(Source(), noFolder, bv::cidRC6, "pw");
        ADD_FAILURE() << "a target in a missing folder was not reported";
    } catch (const bv::EFileError &e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + noFolder.toStdString() + "\".", 0), 0u)
            << e.what();
    }
}

// Sizes beyond 32 bits, on sparse files: the full size reaches the progress total in both
// directions (the run is cancelled after the first stretch).
TEST_F(SecuredFileTest, SizesAbove4GiB)
{
    // 4294967299 bytes: cut to 32 bits this would be 3, so a total that lost its upper half is
    // easy to tell from the right one.
    const qint64 size = (qint64(1) << 32) + 3;
    QFile big(Source());
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    if (!big.resize(size))
        GTEST_SKIP() << "no room for a sparse file of 4 GiB";
    big.close();

    qint64 seenTotal = 0;
    // Stopping at the first report keeps the test from working through 4 GiB of data.
    auto firstOnly = [&](qint64, qint64 total) {
        seenTotal = total;
        return false;
    };
    EXPECT_EQ(bv::EncryptSecuredFile(Source(), Secured(), bv::cidRC6, "pw", firstOnly), SecuredFileStatus::Cancelled);
    EXPECT_EQ(seenTotal, size);

    // Makes a small file with a valid head. Stretching it to 59 + size leaves the head intact, so
    // decryption passes the password check and sees a body of the full size.
    MakeSecured("x", bv::cidRC6, "pw");
    ASSERT_TRUE(QFile::resize(Secured(), 59 + size));
    // Cleared so that the value left by the encryption cannot satisfy the check after decrypting.
    seenTotal = 0;
    EXPECT_EQ(bv::DecryptSecuredFile(Secured(), Back(), "pw", firstOnly), SecuredFileStatus::Cancelled);
    EXPECT_EQ(seenTotal, size);
    EXPECT_FALSE(QFile::exists(Back()));
}

} // namespace
