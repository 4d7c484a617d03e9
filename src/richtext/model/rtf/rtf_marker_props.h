#pragma once

#include "base/color.h"
#include "richtext/model/rtf/rtf_char_props.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace dv {

// Font-style bits of the reader's records (one byte).
enum TDVRTFFontStyleBit : uint8_t {
    rtf_fs_Bold = 0x01,
    rtf_fs_Italic = 0x02,
    rtf_fs_Underline = 0x04,
    rtf_fs_StrikeOut = 0x08,
};

// Bits of the fixed set of a numbering level: the properties given explicitly for the level, which the
// formatting of the text does not override.
enum TDVRTFMarkerFixedBit : uint8_t {
    rtf_mf_Font = 0x01,
    rtf_mf_Size = 0x02,
    rtf_mf_Color = 0x04,
    rtf_mf_Bold = 0x08,
    rtf_mf_Italic = 0x10,
    rtf_mf_Underline = 0x20,
    rtf_mf_StrikeOut = 0x40,
};

// The fixed-set bit that stands for a font-style bit.
uint8_t MarkerFixedBitOf(uint8_t fontStyleBit);
// The font-style bit of the n-th of bold, italic, underline and strike-out.
uint8_t FontStyleBitOf(int n);
void SetFontStyleBit(uint8_t &styles, uint8_t bit, bool on);
// RTF sizes are in half points; points are rounded half to even.
int32_t HalfPointsToPoints(int32_t halfPoints);

// What every numbering level has, old-style or from the list table.
class TDVRTFCustomMarkerProperties
{
public:
    TDVRTFCustomMarkerProperties() = default;
    TDVRTFCustomMarkerProperties(const TDVRTFCustomMarkerProperties &) = delete;
    TDVRTFCustomMarkerProperties &operator=(const TDVRTFCustomMarkerProperties &) = delete;
    virtual ~TDVRTFCustomMarkerProperties() = default;

    uint8_t ListType = 0; // 0 none, 1 decimal, 2 lower letter, 3 upper letter, 4 lower roman, 5 upper roman, 6 bullet
    int32_t FontIndex = -1;
    int32_t Indent = 0; // twips
    int32_t Space = 0;  // twips
    int32_t Start = 0;
    uint8_t FontStyle = 0; // TDVRTFFontStyleBit
    bv::TColor Color = bv::clWindowText;
    uint8_t Alignment = 0; // 0 left, 1 right, 2 centre
    uint8_t FixedSet = 0;  // TDVRTFMarkerFixedBit
    int32_t Size = 12;     // points

    virtual void Reset();
    // Takes colour, size and those of the font-style bits fontStyles from the character format, each where
    // the fixed set does not give it.
    void TakeUnfixedFormat(const TDVRTFCharProperties &chars, uint8_t fontStyles);
};

// Old-style numbering of a paragraph or a section level.
class TDVRTFMarkerProperties : public TDVRTFCustomMarkerProperties
{
public:
    TDVRTFMarkerProperties() { Reset(); }

    int32_t Level = 0; // 1-9, 10 body, 11 bullet
    bool Hanging = false;
    QByteArray TextAfter;
    QByteArray TextBefore;

    void Reset() override;
    // Every field, the level included.
    void Assign(const TDVRTFMarkerProperties &source);
    // What a level-number keyword takes over from a default level of the section: list type, alignment,
    // indent, space, start, fixed set, hanging and the two texts; the level stays. Of font, size, colour
    // and the four font styles, those in the source's fixed set are taken over, the others stay.
    void AssignKeepingLevel(const TDVRTFMarkerProperties &source);

private:
    // The fields that both copies take over.
    void AssignShared(const TDVRTFMarkerProperties &source);
};

// A level of a list of the list table.
class TDVRTFListLevel97 : public TDVRTFCustomMarkerProperties
{
public:
    TDVRTFListLevel97() { Reset(); }

    bool OldStyle = false;
    bool Legal = false;
    bool NoRestart = false;
    QByteArray Text;    // first character = length
    QByteArray Numbers; // positions of the level numbers in Text
    QString TextW;      // Text in UTF-16; empty unless a Unicode character occurred in it
    uint8_t Follow = 0; // what follows the number
    int32_t LeftIndent = 0;
    int32_t FirstIndent = 0;
    int32_t TabPos = 0;
    bool SizeGiven = false;

    void Reset() override;
};

} // namespace dv
