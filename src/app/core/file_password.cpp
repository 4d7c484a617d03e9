#include "app/core/file_password.h"

#include <cryptopp/misc.h>

#include <algorithm>
#include <stdexcept>

namespace bv {

namespace {

enum class Direction { Scramble, Unscramble };

QByteArray Transform(const QByteArray &text, std::uint16_t key, Direction direction)
{
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto in = std::uint8_t(text[i]);
        const auto out = std::uint8_t(in ^ (key >> 8));
        const std::uint8_t scrambled = direction == Direction::Scramble ? out : in;
        key = std::uint16_t((key + scrambled) * 0x6512 + 0x8616);
        result[i] = char(out);
    }
    return result;
}

} // namespace

QByteArray ScrambleText(const QByteArray &text, std::uint16_t key)
{
    return Transform(text, key, Direction::Scramble);
}

QByteArray UnscrambleText(const QByteArray &text, std::uint16_t key)
{
    return Transform(text, key, Direction::Unscramble);
}

bool FilePasswordMatches(const QByteArray &storedScrambled, const QByteArray &typed)
{
    // The field keeps only the first 127 bytes of a longer password, so only those can be compared.
    const QByteArray scrambled = ScrambleText(typed.left(MaxFilePasswordLength));
    return scrambled.size() == storedScrambled.size() &&
           CryptoPP::VerifyBufsEqual(reinterpret_cast<const CryptoPP::byte *>(scrambled.constData()),
                                     reinterpret_cast<const CryptoPP::byte *>(storedScrambled.constData()),
                                     size_t(scrambled.size()));
}

QByteArray MakePasswordField(const QByteArray &scrambledPassword)
{
    QByteArray field(PasswordFieldSize, '\0');
    const qsizetype length = std::min<qsizetype>(scrambledPassword.size(), MaxFilePasswordLength);
    field[0] = char(length);
    field.replace(1, length, scrambledPassword.left(length));
    return field;
}

QByteArray PasswordFromField(const QByteArray &field)
{
    if (field.size() != PasswordFieldSize)
        throw std::invalid_argument("a password field is 129 bytes long");
    const int length = std::uint8_t(field[0]);
    if (length > MaxFilePasswordLength)
        return {};
    return field.mid(1, length);
}

std::optional<QString> PasswordFieldFault(const QByteArray &field)
{
    const int length = std::uint8_t(field.at(0));
    if (length > MaxFilePasswordLength)
        return QStringLiteral("gives the password a length of %1 (at most %2)").arg(length).arg(MaxFilePasswordLength);
    for (qsizetype at = 1 + length; at < field.size(); ++at)
        if (field.at(at) != '\0')
            return QStringLiteral("holds a byte other than zero after the password (at byte %1 of the field)").arg(at);
    return std::nullopt;
}

} // namespace bv
