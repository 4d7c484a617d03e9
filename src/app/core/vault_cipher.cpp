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
    FInitialized = true;

    FKeyCheck = material;
    CryptoPP::SecureWipeArray(material.data(), material.size());
    Encrypt(FKeyCheck);
    Reset();
}

bool TVaultCipher::KeyCheckMatches(std::span<const std::uint8_t> stored) const
{
    RequireInitialized();
    return stored.size() == FKeyCheck.size() &&
           CryptoPP::VerifyBufsEqual(stored.data(), FKeyCheck.data(), stored.size());
}

std::span<const std::uint8_t> TVaultCipher::IV() const
{
    return {FIV.data(), std::size_t(FBlockSize)};
}

void TVaultCipher::Encrypt(std::span<std::uint8_t> data)
{
    Chain(data, &TVaultCipher::EncryptBlocks);
}

void TVaultCipher::Decrypt(std::span<std::uint8_t> data)
{
    Chain(data, &TVaultCipher::DecryptBlocks);
}

void TVaultCipher::Chain(std::span<std::uint8_t> data, void (TVaultCipher::*fullBlocks)(std::uint8_t *, std::size_t))
{
    RequireInitialized();
    if (FBlockSize == 0) {
        FStream.Transform(data);
        return;
    }
    const std::size_t full = data.size() - data.size() % std::size_t(FBlockSize);
    if (full > 0)
        (this->*fullBlocks)(data.data(), full);
    XorTail(data.data() + full, data.size() - full);
}

void TVaultCipher::EncryptBlocks(std::uint8_t *p, std::size_t length)
{
    const std::size_t blockSize = std::size_t(FBlockSize);
    // Each block is XORed with the ciphertext before it, which already stands in the buffer.
    FEncryptor->AdvancedProcessBlocks(p, FCV.data(), p, blockSize, BlockTransformation::BT_XorInput);
    if (length > blockSize)
        FEncryptor->AdvancedProcessBlocks(p + blockSize, p, p + blockSize, length - blockSize,
                                          BlockTransformation::BT_XorInput);
    std::memcpy(FCV.data(), p + length - blockSize, blockSize);
}

void TVaultCipher::DecryptBlocks(std::uint8_t *p, std::size_t length)
{
    const std::size_t blockSize = std::size_t(FBlockSize);
    Block next;
    std::memcpy(next.data(), p + length - blockSize, blockSize);
    // Back to front, so that every block is still ciphertext when its successor needs it.
    if (length > blockSize)
        FDecryptor->AdvancedProcessBlocks(p + blockSize, p, p + blockSize, length - blockSize,
                                          BlockTransformation::BT_ReverseDirection |
                                              BlockTransformation::BT_AllowParallel);
    FDecryptor->ProcessAndXorBlock(p, FCV.data(), p);
    FCV = next;
}

void TVaultCipher::XorTail(std::uint8_t *data, std::size_t length)
{
    if (length == 0)
        return;
    FEncryptor->ProcessBlock(FCV.data());
    CryptoPP::xorbuf(data, FCV.data(), length);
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
