/*
 * Pins down the file password code byte by byte: the scrambling against hand-worked values, the
 * fixed 129-byte field that carries the scrambled text, and the check of a typed password. Data
 * takes the path of a stored password, from plain text through ScrambleText and MakePasswordField,
 * back through PasswordFromField, to FilePasswordMatches.
 */
#include "app/core/file_password.h"

#include <gtest/gtest.h>

namespace {

TEST(FilePassword, ScramblerMatchesItsDefinition)
{
    // Worked by hand from c = p ^ (K >> 8); K = (K + c) * 0x6512 + 0x8616, K starting at 0x7C39.
    const struct
    {
        // The last case gives its length of 3 because its zero byte would otherwise end the
        // literal.
        QByteArray plain;
        QByteArray scrambledHex;
    } cases[] = {
        {"", ""},
        {"a", "1d"},
        {"secret", "0fce8257d40c"},
        {"Secret", "2f2863c5a570"},
        {QByteArray("\x00\xff\x80", 3), "7c4cbc"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(bv::ScrambleText(c.plain).toHex(), c.scrambledHex) << c.plain.toStdString();
        EXPECT_EQ(bv::UnscrambleText(QByteArray::fromHex(c.scrambledHex)), c.plain) << c.plain.toStdString();
    }
}

TEST(FilePassword, UnscrambleUndoesScrambleForEveryByte)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    for (std::uint16_t key : {std::uint16_t(0x7C39), std::uint16_t(0), std::uint16_t(0xFFFF)}) {
        const QByteArray scrambled = bv::ScrambleText(all, key);
        EXPECT_EQ(scrambled.size(), all.size());
        EXPECT_EQ(bv::UnscrambleText(scrambled, key), all);
    }
}

TEST(FilePassword, FieldHoldsLengthAndScrambledTextPaddedWithZeros)
{
    EXPECT_EQ(bv::MakePasswordField({}), QByteArray(129, '\0'));

    const QByteArray scrambled = bv::ScrambleText("hunter2");
    const QByteArray field = bv::MakePasswordField(scrambled);
    ASSERT_EQ(field.size(), 129);
    EXPECT_EQ(field[0], char(7));
    EXPECT_EQ(field.mid(1, 7), scrambled);
    // 1 length byte + 7 bytes of text + 121 zeros make up the 129.
    EXPECT_EQ(field.mid(8), QByteArray(121, '\0'));
    EXPECT_EQ(bv::PasswordFromField(field), scrambled);

    // 200 bytes are cut to 127. Each scrambled byte depends only on the ones before it, so the
    // part that is kept still unscrambles to the start of the plain text.
    const QByteArray longScrambled = bv::ScrambleText(QByteArray(200, 'p'));
    const QByteArray cut = bv::MakePasswordField(longScrambled);
    EXPECT_EQ(cut[0], char(127));
    EXPECT_EQ(bv::PasswordFromField(cut), longScrambled.left(127));
}

TEST(FilePassword, FieldWithoutAPassword)
{
    EXPECT_TRUE(bv::PasswordFromField(QByteArray(129, '\0')).isEmpty());
    // A length above 127 reads as no password, although the bytes after it are not zero.
    for (int length : {128, 200, 255}) {
        QByteArray field(129, 'x');
        field[0] = char(length);
        EXPECT_TRUE(bv::PasswordFromField(field).isEmpty()) << length;
    }
    EXPECT_THROW(bv::PasswordFromField(QByteArray(128, '\0')), std::invalid_argument);
}

TEST(FilePassword, TypedPasswordIsComparedExactly)
{
    const QByteArray stored = bv::ScrambleText("Open Sesame");
    EXPECT_TRUE(bv::FilePasswordMatches(stored, "Open Sesame"));
    EXPECT_FALSE(bv::FilePasswordMatches(stored, "open sesame"));
    EXPECT_FALSE(bv::FilePasswordMatches(stored, "Open Sesame "));
    EXPECT_FALSE(bv::FilePasswordMatches(stored, "Open"));

    // A password longer than the field keeps still opens the file it was saved with.
    const QByteArray longPassword(150, 'k');
    // Only 127 of the 150 bytes survive the field, so the comparison has to allow for the cut and
    // cannot demand equal lengths.
    const QByteArray storedLong = bv::PasswordFromField(bv::MakePasswordField(bv::ScrambleText(longPassword)));
    EXPECT_TRUE(bv::FilePasswordMatches(storedLong, longPassword));
    EXPECT_FALSE(bv::FilePasswordMatches(storedLong, QByteArray(126, 'k')));
}

} // namespace
