#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace CryptoPP {
class BlockCipher;
}

namespace bv {

// Number of a cipher as stored in password files and secured files.
using CipherId = std::int32_t;

inline constexpr CipherId cidTwofish = 1;
inline constexpr CipherId cidBlowfish = 2;
inline constexpr CipherId cidRijndael = 3;
inline constexpr CipherId cidDES = 4;
inline constexpr CipherId cidTripleDES = 5;
inline constexpr CipherId cidRC2 = 6;
inline constexpr CipherId cidRC4 = 7;
inline constexpr CipherId cidRC5 = 8;
inline constexpr CipherId cidRC6 = 9;
inline constexpr CipherId cidSerpent = 10;

// The cipher a fresh installation writes with ("UseCryptMethod").
inline constexpr CipherId DefaultCipherId = cidRC6;

// True for the ten numbers that have a cipher of their own.
constexpr bool IsKnownCipherId(CipherId id)
{
    return id >= cidTwofish && id <= cidSerpent;
}

// The cipher that actually runs for a number: numbers without a cipher of their own run Rijndael.
constexpr CipherId EffectiveCipherId(CipherId id)
{
    return IsKnownCipherId(id) ? id : cidRijndael;
}

// Writers store the number of the cipher they really used, so that every file they write opens again.
constexpr CipherId WritableCipherId(CipherId setting)
{
    return EffectiveCipherId(setting);
}

// 32 bytes of 0xFF with the SHA-1 digest of the passphrase over the first 20.
inline constexpr int KeyMaterialSize = 32;
using KeyMaterial = std::array<std::uint8_t, KeyMaterialSize>;
KeyMaterial MakeKeyMaterial(QByteArrayView passphrase);

// Static facts about one cipher number (after EffectiveCipherId).
struct CipherInfo
{
    const char *Name;
    int BlockSize; // bytes; 0 for the stream cipher
    int KeyBytes;  // bytes of the key material used as the key
};
const CipherInfo &GetCipherInfo(CipherId id);

enum class CipherDir { Encrypt, Decrypt };

// One block cipher of the suite keyed with raw key bytes, with the suite's parameters (RC2 with an
// effective key length of 1024 bits, RC5-32/12, RC6-32/20, Triple DES as EDE with three keys).
// Not for the stream cipher. Throws std::invalid_argument for a key length the cipher refuses.
std::unique_ptr<CryptoPP::BlockCipher> NewBlockCipher(CipherId id, CipherDir dir, std::span<const std::uint8_t> key);

} // namespace bv
