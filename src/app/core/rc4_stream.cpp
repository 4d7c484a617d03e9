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
    if (data.empty())
        return;
    // A local copy of the permutation cannot alias the data, so it stays in registers and cache lines.
    Permutation state = FState;
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (std::uint8_t &byte : data) {
        i = std::uint8_t(i + 1);
        const std::uint8_t a = state[i];
        j = std::uint8_t(j + a);
        const std::uint8_t b = state[j];
        state[i] = b;
        state[j] = a;
        byte ^= state[std::uint8_t(a + b)];
    }
    FState = state;
    CryptoPP::SecureWipeArray(state.data(), state.size());
}

void TRC4Stream::Burn()
{
    CryptoPP::SecureWipeArray(FInitial.data(), FInitial.size());
    CryptoPP::SecureWipeArray(FState.data(), FState.size());
}

} // namespace bv
