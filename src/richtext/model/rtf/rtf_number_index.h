#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace dv {

// The first entry of a table that carries a given number (font number, style number, list id, override
// number). The tables look numbers up for every keyword that names one, so a scan per look-up would make
// a long table quadratic; this index answers in logarithmic time and follows numbers that change after
// the entry was added.
class TDVRTFNumberIndex
{
public:
    // Registers the entry appended at the end of the table with its number.
    void Append(int32_t number);
    // The entry at index now carries number.
    void Change(int index, int32_t number);
    // The lowest index of an entry with the number, or -1.
    int First(int32_t number) const;
    void Clear();

private:
    std::vector<int32_t> FNumbers;
    std::map<int32_t, std::set<int>> FIndexes;
};

} // namespace dv
