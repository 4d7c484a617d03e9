#include "app/core/cipher_suite.h"

#include <cryptopp/aes.h>
#include <cryptopp/blowfish.h>
#include <cryptopp/des.h>
#include <cryptopp/rc2.h>
#include <cryptopp/rc5.h>
#include <cryptopp/rc6.h>
#include <cryptopp/serpent.h>
#include <cryptopp/sha.h>
#include <cryptopp/twofish.h>

#include <stdexcept>
#include <string>

namespace bv {

namespace {

constexpr int RC2EffectiveKeyBits = 1024;
constexpr unsigned RC5Rounds = 12;
constexpr unsigned RC6Rounds = 20;

const CipherInfo CipherTable[] = {
    {"Twofish", 16, 32}, {"Blowfish", 8, 32}, {"Rijndael", 16, 32}, {"DES", 8, 8},   {"3DES", 8, 24},
    {"RC2", 8, 32},      {"RC4", 0, 32},      {"RC5", 8, 32},       {"RC6", 16, 32}, {"Serpent", 16, 32},
};

template <class Cipher, class... Args>
std::unique_ptr<CryptoPP::BlockCipher> Make(CipherDir dir, std::span<const std::uint8_t> key, Args... args)
{
    if (dir == CipherDir::Encrypt)
        return std::make_unique<typename Cipher::Encryption>(key.data(), key.size(), args...);
    return std::make_unique<typename Cipher::Decryption>(key.data(), key.size(), args...);
}

} // namespace

KeyMaterial MakeKeyMaterial(QByteArrayView passphrase)
{
    KeyMaterial material;
    material.fill(0xFF);
    CryptoPP::SHA1 sha;
    sha.Update(reinterpret_cast<const CryptoPP::byte *>(passphrase.data()), size_t(passphrase.size()));
    sha.Final(material.data());
    return material;
}

const CipherInfo &GetCipherInfo(CipherId id)
{
    return CipherTable[EffectiveCipherId(id) - cidTwofish];
}

std::unique_ptr<CryptoPP::BlockCipher> NewBlockCipher(CipherId id, CipherDir dir, std::span<const std::uint8_t> key)
{
    try {
        switch (EffectiveCipherId(id)) {
        case cidTwofish:
            return Make<CryptoPP::Twofish>(dir, key);
        case cidBlowfish:
            return Make<CryptoPP::Blowfish>(dir, key);
        case cidDES:
            return Make<CryptoPP::DES>(dir, key);
        case cidTripleDES:
            return Make<CryptoPP::DES_EDE3>(dir, key);
        case cidRC2:
            return Make<CryptoPP::RC2>(dir, key, RC2EffectiveKeyBits);
        case cidRC4:
            break;
        case cidRC5:
            return Make<CryptoPP::RC5>(dir, key, RC5Rounds);
        case cidRC6:
            return Make<CryptoPP::RC6>(dir, key, RC6Rounds);
        case cidSerpent:
            return Make<CryptoPP::Serpent>(dir, key);
        default:
            return Make<CryptoPP::AES>(dir, key);
        }
    } catch (const CryptoPP::InvalidArgument &e) {
        throw std::invalid_argument(e.what());
    }
    throw std::invalid_argument("cipher number " + std::to_string(id) + " is not a block cipher");
}

} // namespace bv
