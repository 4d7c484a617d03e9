#pragma once

#include "richtext/model/rtf/rtf_numbered_list.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

// An entry of the style sheet; its number is the style number.
class TDVRTFStyleSheetEntry : public TDVRTFNumberedEntry
{
public:
    TDVRTFStyleSheetEntry() : Next(this) {}

    int32_t StyleNumber() const { return Number(); }
    uint8_t Kind = 1; // 0 character, 1 paragraph, 2 section
    QByteArray Name;
    TDVRTFStyleSheetEntry *BasedOn = nullptr; // entries of the same sheet
    TDVRTFStyleSheetEntry *Next;
    bool Additive = false;
    bool Hidden = false;
};

class TDVRTFStyleSheet : public TDVRTFNumberedList<TDVRTFStyleSheetEntry>
{
public:
    // The first entry with the style number, or nullptr.
    TDVRTFStyleSheetEntry *GetEntry(int32_t styleNumber) const
    {
        const int index = IndexOfNumber(styleNumber);
        return index < 0 ? nullptr : Items(index);
    }
};

} // namespace dv
