#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace bv {

// Starting key of the file-password scrambler; every caller passes it.
inline constexpr std::uint16_t FilePasswordKey = 0x7C39;

// The file-password scrambler: byte c = p XOR (K >> 8), then K = (K + c) * 0x6512 + 0x8616 (16 bits),
// where c is always the scrambled byte, so UnscrambleText undoes ScrambleText. Same length as the input.
QByteArray ScrambleText(const QByteArray &text, std::uint16_t key = FilePasswordKey);
QByteArray UnscrambleText(const QByteArray &text, std::uint16_t key = FilePasswordKey);

// True when the typed password, scrambled, equals the stored scrambled password exactly. A typed
// password longer than a password field holds is compared by the part the field keeps.
bool FilePasswordMatches(const QByteArray &storedScrambled, const QByteArray &typed);

// The 129-byte password field of a password file: a length byte L (at most 127), L bytes of the
// scrambled password, zeros after them. An empty password gives 129 zero bytes.
inline constexpr int PasswordFieldSize = 129;
inline constexpr int MaxFilePasswordLength = 127;
QByteArray MakePasswordField(const QByteArray &scrambledPassword);
// The scrambled password held by a field; empty for none (also when the length byte is 128 or
// more). Throws std::invalid_argument for a field of
// another size.
QByteArray PasswordFromField(const QByteArray &field);
// Why a 129-byte field cannot come from MakePasswordField (a length byte above 127, or a byte
// other than zero after the password), or nothing.
std::optional<QString> PasswordFieldFault(const QByteArray &field);

} // namespace bv
