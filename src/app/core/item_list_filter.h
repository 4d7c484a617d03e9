#pragma once

#include <QString>

#include <cstdint>

namespace bv {

// The item type filter's choices by index: 0 shows all types, 1..7 one type each (General, ATM
// Cash Card, Banking, Credit Card, Office and Business, Software, Website).
constexpr int TypeFilterCount = 8;
constexpr int TypeFilterAll = 0;

// The type code a filter index shows, or -1 for all types (and for an index outside 0..7).
int32_t TypeFilterCode(int filterIndex);

// The entry of the filter menu: "Show all types of items", "Show only General items" ...
QString TypeFilterEntryCaption(int filterIndex);

// The caption the filter menu shows once the filter is chosen: "All types of items",
// "General items" ... (an index outside 0..7 counts as 0).
QString TypeFilterCaption(int filterIndex);

// True when an item of type code passes the filter of code filterCode (-1 passes all).
inline bool PassesTypeFilter(int32_t itemType, int32_t filterCode)
{
    return filterCode == -1 || filterCode == itemType;
}

} // namespace bv
