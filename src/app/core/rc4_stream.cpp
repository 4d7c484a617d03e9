#include "app/core/rc4_stream.h"

#include <cryptopp/misc.h>

#include <numeric>
#include <stdexcept>
#include <utility>

namespace bv {

void TRC4Stream::SetKey(std::span<const std::uint8_t> key)
{
    if (key.empty() || key.size() > 256)
        throw std::invalid_argument("RC4 key must be 1 to 256 bytes long");
    std::iota(FInitial.begin(), FInitial.end(), std::uint8_t(0));
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < FInitial.size(); ++i) {
        j = std::uint8_t(j + FInitial[i] + key[i % key.size()]);
        std::swap(FInitial[i], FInitial[j]);
    }
    FState = FInitial;
}

void TRC4Stream::Transform(std::span<std::uint8_t> data)
{
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (std::uint8_t &byte : data) {
        i = std::uint8_t(i + 1);
        j = std::uint8_t(j + FState[i]);
        std::swap(FState[i], FState[j]);
        byte ^= FState[std::uint8_t(FState[i] + FState[j])];
    }
}

void TRC4Stream::Burn()
{
    CryptoPP::SecureWipeArray(FInitial.data(), FInitial.size());
    CryptoPP::SecureWipeArray(FState.data(), FState.size());
}

} // namespace bv
