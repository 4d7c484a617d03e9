/*
 * Packs enumerators into one integer, so that union, intersection, difference and comparison each
 * come down to a single integer operation. The methods that take a member turn it into a mask
 * through Bit, while Bits and FromBits exchange the raw storage, which FromBits takes without
 * filtering.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace dv {

// A set of up to 8 * sizeof(Storage) members of the enumeration E, member n stored at bit n, as the class
// library stores sets.
template <class E, class Storage> class TDVSet
{
public:
    constexpr TDVSet() = default;
    constexpr TDVSet(std::initializer_list<E> members)
    {
        for (E m : members)
            Include(m);
    }
    static constexpr TDVSet FromBits(Storage bits)
    {
        TDVSet set;
        set.FBits = bits;
        return set;
    }

    constexpr Storage Bits() const { return FBits; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr bool Contains(E member) const { return (FBits & Bit(member)) != 0; }
    constexpr void Include(E member) { FBits = static_cast<Storage>(FBits | Bit(member)); }
    // The complement of a narrow Storage is computed as int, so the cast cuts it back to the set's
    // width.
    constexpr void Exclude(E member) { FBits = static_cast<Storage>(FBits & ~Bit(member)); }
    constexpr void Set(E member, bool on) { on ? Include(member) : Exclude(member); }

    constexpr TDVSet operator|(TDVSet other) const { return FromBits(static_cast<Storage>(FBits | other.FBits)); }
    constexpr TDVSet operator&(TDVSet other) const { return FromBits(static_cast<Storage>(FBits & other.FBits)); }
    constexpr TDVSet operator-(TDVSet other) const { return FromBits(static_cast<Storage>(FBits & ~other.FBits)); }
    constexpr bool operator==(const TDVSet &) const = default;

private:
    // The member's value must lie from 0 to the bit width of Storage less one; member 3 gives the
    // mask 8.
    static constexpr Storage Bit(E member) { return static_cast<Storage>(Storage(1) << static_cast<int>(member)); }

    Storage FBits = 0;
};

} // namespace dv
