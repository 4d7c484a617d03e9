#pragma once

#include "base/color.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

// Character properties of a group.
class TDVRTFCharProperties
{
public:
    TDVRTFCharProperties() { Reset(0); }
    TDVRTFCharProperties(const TDVRTFCharProperties &) = delete;
    TDVRTFCharProperties &operator=(const TDVRTFCharProperties &) = delete;

    bool Hidden = false;
    int32_t Size = 12; // points
    bv::TColor Color = bv::clWindowText;
    bv::TColor BackColor = bv::clNone;
    int32_t FontIndex = 0;     // into the font table
    uint8_t FontStyle = 0;     // TDVRTFFontStyleBit
    uint8_t ExtraStyle = 0;    // bit 0: all capitals
    int32_t HScale = 100;      // percent
    uint8_t VShift = 0;        // 0 normal, 1 subscript, 2 superscript
    int32_t Raise = 0;         // half-points above the base line (\up), negative below it (\dn)
    int32_t CharSpacing = 0;   // twips
    QByteArray SymbolFontName; // set only while a symbol field is delivered

    static constexpr uint8_t rtf_es_AllCaps = 0x01;

    void Reset(int32_t fontIndex);
    // Every field except the symbol font name.
    void Assign(const TDVRTFCharProperties &source);
};

} // namespace dv
