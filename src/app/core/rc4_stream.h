#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace bv {

// The stream cipher behind cipher number 7. Every Transform call starts its two counters at zero
// while the permutation carries on from the previous call, so the output depends on where the
// calls split the data: readers must transform exactly the pieces the writer transformed.
// The first call after SetKey or Reset equals standard RC4.
class TRC4Stream
{
public:
    TRC4Stream() = default;
    ~TRC4Stream() { Burn(); }
    TRC4Stream(const TRC4Stream &) = delete;
    TRC4Stream &operator=(const TRC4Stream &) = delete;

    // Key schedule; keys of 1 to 256 bytes (throws std::invalid_argument otherwise).
    void SetKey(std::span<const std::uint8_t> key);
    // Encrypts and decrypts alike, in place. An empty span leaves the state unchanged.
    void Transform(std::span<std::uint8_t> data);
    // Back to the permutation right after the key schedule.
    void Reset() { FState = FInitial; }
    // Clears both permutations.
    void Burn();

private:
    using Permutation = std::array<std::uint8_t, 256>;
    Permutation FInitial{};
    Permutation FState{};
};

} // namespace bv
