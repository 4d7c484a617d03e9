#pragma once

#include "app/core/cipher_suite.h"
#include "app/core/rc4_stream.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace bv {

// One cipher of the suite set up from a passphrase, with the chaining the password file and the
// secured file are written with:
// - the key is the start of the key material (see MakeKeyMaterial), as long as the cipher allows;
// - the IV is the encryption of an all-zero block, and the chaining value starts there;
// - full blocks are chained in CBC mode; a short last piece of r bytes encrypts the chaining value
//   once more and is XORed with its first r bytes, and the chain goes on from that value;
// - the chain runs on across calls, so data must be decrypted in exactly the pieces it was
//   encrypted in. Number 7 is the stream cipher TRC4Stream instead.
// Init also computes the key check block: the key material encrypted from the IV.
class TVaultCipher
{
public:
    static constexpr int KeyCheckSize = KeyMaterialSize;
    using KeyCheckBlock = std::array<std::uint8_t, KeyCheckSize>;

    TVaultCipher();
    ~TVaultCipher();
    TVaultCipher(const TVaultCipher &) = delete;
    TVaultCipher &operator=(const TVaultCipher &) = delete;

    // Cipher set-up: key material, key, IV, key check block, then Reset. A number outside 1..10
    // sets up Rijndael (Id() then answers 3).
    void Init(CipherId id, QByteArrayView passphrase);
    bool Initialized() const { return FInitialized; }

    CipherId Id() const { return FId; }
    // Bytes per block; 0 for the stream cipher.
    int BlockSize() const { return FBlockSize; }
    const KeyCheckBlock &KeyCheck() const { return FKeyCheck; }
    // Compares a stored key check block with the computed one (false for a wrong length).
    bool KeyCheckMatches(std::span<const std::uint8_t> stored) const;
    // The IV (empty for the stream cipher).
    std::span<const std::uint8_t> IV() const;

    // Chained encryption and decryption in place, continuing from the previous call.
    void Encrypt(std::span<std::uint8_t> data);
    void Decrypt(std::span<std::uint8_t> data);
    void Encrypt(QByteArray &data) { Encrypt(Bytes(data)); }
    void Decrypt(QByteArray &data) { Decrypt(Bytes(data)); }
    // The same chained decryption from `in` into `out`, which must be as long and must not overlap
    // it; the result is the same as decrypting a copy of `in` in place.
    void Decrypt(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);

    // The chaining value returns to the IV (the stream cipher to its state after the key schedule).
    void Reset();
    // Clears the key schedule; IV and chaining value become 0xFF bytes; the cipher is uninitialised.
    void Burn();

private:
    static constexpr int MaxBlockSize = 16;
    using Block = std::array<std::uint8_t, MaxBlockSize>;

    static std::span<std::uint8_t> Bytes(QByteArray &data);
    void RequireInitialized() const;
    using BlocksStep = void (TVaultCipher::*)(const std::uint8_t *, std::uint8_t *, std::size_t);
    // Runs `in` into `out` (the same bytes, or as many others) through the stream cipher, or the full
    // blocks through `fullBlocks` and the short tail through XorTail.
    void Chain(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, BlocksStep fullBlocks);
    void EncryptBlocks(const std::uint8_t *in, std::uint8_t *out, std::size_t length);
    void DecryptBlocks(const std::uint8_t *in, std::uint8_t *out, std::size_t length);
    void XorTail(const std::uint8_t *in, std::uint8_t *out, std::size_t length);

    bool FInitialized = false;
    CipherId FId = 0;
    int FBlockSize = 0;
    std::unique_ptr<CryptoPP::BlockCipher> FEncryptor;
    std::unique_ptr<CryptoPP::BlockCipher> FDecryptor;
    TRC4Stream FStream;
    Block FIV{};
    Block FCV{};
    KeyCheckBlock FKeyCheck{};
};

} // namespace bv
