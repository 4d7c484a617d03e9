/*
 * Turns a passphrase into a keyed cipher and runs data through it as one continuing chain. Init
 * must come first; Encrypt and Decrypt then share Chain, which picks the stream cipher or splits
 * the data into full blocks and a tail. FCV carries the chain from call to call, so both sides
 * must start from the same point, which Reset restores.
 */
#include "app/core/vault_cipher.h"

#include <cryptopp/cryptlib.h>
#include <cryptopp/misc.h>

#include <cstring>
#include <stdexcept>

namespace bv {

using CryptoPP::BlockTransformation;

TVaultCipher::TVaultCipher() = default;

TVaultCipher::~TVaultCipher()
{
    Burn();
}

void TVaultCipher::Init(CipherId id, QByteArrayView passphrase)
{
    Burn();
    FId = EffectiveCipherId(id);
    const CipherInfo &info = GetCipherInfo(FId);
    FBlockSize = info.BlockSize;

    KeyMaterial material = MakeKeyMaterial(passphrase);
    const std::span<const std::uint8_t> key(material.data(), std::size_t(info.KeyBytes));
    if (FBlockSize == 0) {
        FStream.SetKey(key);
    } else {
        FEncryptor = NewBlockCipher(FId, CipherDir::Encrypt, key);
        FDecryptor = NewBlockCipher(FId, CipherDir::Decrypt, key);
        FIV.fill(0);
        FEncryptor->ProcessBlock(FIV.data());
        FCV = FIV;
    }
    // Set before the key check is computed, because Encrypt and Reset throw while this is false.
    FInitialized = true;

    FKeyCheck = material;
    CryptoPP::SecureWipeArray(material.data(), material.size());
    Encrypt(FKeyCheck);
    // Encrypting the key check moved the chain on; this rewinds it so the caller's first data
    // starts from the IV.
    Reset();
}

bool TVaultCipher::KeyCheckMatches(std::span<const std::uint8_t> stored) const
{
    RequireInitialized();
    // The size test comes first because the comparison reads stored.size() bytes from both
    // buffers.
    return stored.size() == FKeyCheck.size() &&
           CryptoPP::VerifyBufsEqual(stored.data(), FKeyCheck.data(), stored.size());
}

std::span<const std::uint8_t> TVaultCipher::IV() const
{
    return {FIV.data(), std::size_t(FBlockSize)};
}

void TVaultCipher::Encrypt(std::span<std::uint8_t> data)
{
    Chain(data, data, &TVaultCipher::EncryptBlocks);
}

void TVaultCipher::Decrypt(std::span<std::uint8_t> data)
{
    Chain(data, data, &TVaultCipher::DecryptBlocks);
}

void TVaultCipher::Decrypt(std::span<const std::uint8_t> in, std::span<std::uint8_t> out)
{
    if (in.size() != out.size())
        throw std::invalid_argument("decryption into a buffer of another size");
    Chain(in, out, &TVaultCipher::DecryptBlocks);
}

void TVaultCipher::Chain(std::span<const std::uint8_t> in, std::span<std::uint8_t> out, BlocksStep fullBlocks)
{
    RequireInitialized();
    if (FBlockSize == 0) {
        if (in.data() != out.data())
            std::memcpy(out.data(), in.data(), in.size());
        FStream.Transform(out);
        return;
    }
    // With 16-byte blocks, 40 bytes give full = 32 and a tail of 8; 10 bytes give full = 0 and go
    // wholly to XorTail.
    const std::size_t full = in.size() - in.size() % std::size_t(FBlockSize);
    if (full > 0)
        (this->*fullBlocks)(in.data(), out.data(), full);
    XorTail(in.data() + full, out.data() + full, in.size() - full);
}

void TVaultCipher::EncryptBlocks(const std::uint8_t *in, std::uint8_t *out, std::size_t length)
{
    const std::size_t blockSize = std::size_t(FBlockSize);
    // Each block is XORed with the ciphertext before it, which already stands in the output.
    FEncryptor->AdvancedProcessBlocks(in, FCV.data(), out, blockSize, BlockTransformation::BT_XorInput);
    // For 48 bytes in 16-byte blocks, the call above writes bytes 0 to 15, and this one encrypts
    // 16 to 47, XORed with output bytes 0 to 31.
    if (length > blockSize)
        FEncryptor->AdvancedProcessBlocks(in + blockSize, out, out + blockSize, length - blockSize,
                                          BlockTransformation::BT_XorInput);
    std::memcpy(FCV.data(), out + length - blockSize, blockSize);
}

void TVaultCipher::DecryptBlocks(const std::uint8_t *in, std::uint8_t *out, std::size_t length)
{
    const std::size_t blockSize = std::size_t(FBlockSize);
    Block next;
    // The last ciphertext block is the next chaining value; it is saved now because decrypting in
    // place overwrites it.
    std::memcpy(next.data(), in + length - blockSize, blockSize);
    // In place it runs back to front, so that every block is still ciphertext when its successor
    // needs it; into another buffer it runs front to back, in the order the bytes arrive.
    const CryptoPP::word32 direction = in == out ? BlockTransformation::BT_ReverseDirection : 0;
    if (length > blockSize)
        FDecryptor->AdvancedProcessBlocks(in + blockSize, in, out + blockSize, length - blockSize,
                                          direction | BlockTransformation::BT_AllowParallel);
    // The first block goes last: in place, its ciphertext is still needed to decrypt the second.
    FDecryptor->ProcessAndXorBlock(in, FCV.data(), out);
    FCV = next;
}

void TVaultCipher::XorTail(const std::uint8_t *in, std::uint8_t *out, std::size_t length)
{
    if (length == 0)
        return;
    // Both directions use the encryptor here, since XOR with the same bytes undoes itself. FCV
    // keeps the encrypted value, whatever the tail held.
    FEncryptor->ProcessBlock(FCV.data());
    CryptoPP::xorbuf(out, in, FCV.data(), length);
}

void TVaultCipher::Reset()
{
    RequireInitialized();
    if (FBlockSize == 0)
        FStream.Reset();
    else
        FCV = FIV;
}

void TVaultCipher::Burn()
{
    FEncryptor.reset();
    FDecryptor.reset();
    FStream.Burn();
    // FBlockSize keeps its value, so after a block cipher IV() returns these 0xFF bytes until the
    // next Init.
    FIV.fill(0xFF);
    FCV.fill(0xFF);
    CryptoPP::SecureWipeArray(FKeyCheck.data(), FKeyCheck.size());
    FInitialized = false;
}

std::span<std::uint8_t> TVaultCipher::Bytes(QByteArray &data)
{
    return {reinterpret_cast<std::uint8_t *>(data.data()), std::size_t(data.size())};
}

void TVaultCipher::RequireInitialized() const
{
    if (!FInitialized)
        throw std::logic_error("the cipher is used before it was set up");
}

} // namespace bv
