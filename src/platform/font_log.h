#pragma once

#include "platform/font.h"

#include <QString>
#include <cstdint>

namespace bv::platform {

// A logical font record with the system's field names. Only the fields a canvas font can hold take effect
// when a font is made from it; the others are kept for code that fills and compares records.
struct TLogFont
{
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    QString lfFaceName; // at most LF_FACESIZE - 1 characters
    bool operator==(const TLogFont &) const = default;
};

constexpr int LF_FACESIZE = 32;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t VARIABLE_PITCH = 2;

// The canvas font made from a logical font, as a font handle handed to the class library's font sets its
// face, height, width, styles (bold from FW_BOLD up), charset and pitch; colour and pixels per inch stay
// those of base.
TFont FontFromLogFont(const TLogFont &logFont, const TFont &base);

} // namespace bv::platform
