#include "richtext/model/rtf/rtf_marker_props.h"

#include "base/delphi_math.h"

namespace dv {

uint8_t MarkerFixedBitOf(uint8_t fontStyleBit)
{
    // Bold, italic, underline and strike-out sit three bits higher in the fixed set.
    return static_cast<uint8_t>(fontStyleBit << 3);
}

uint8_t FontStyleBitOf(int n)
{
    return static_cast<uint8_t>(1 << n);
}

void SetFontStyleBit(uint8_t &styles, uint8_t bit, bool on)
{
    styles = static_cast<uint8_t>(on ? styles | bit : styles & ~bit);
}

int32_t HalfPointsToPoints(int32_t halfPoints)
{
    return bv::Round(halfPoints / 2.0);
}

void TDVRTFCustomMarkerProperties::Reset()
{
    ListType = 0;
    FontIndex = -1;
    Indent = 0;
    Space = 0;
    Start = 0;
    FontStyle = 0;
    Color = bv::clWindowText;
    Alignment = 0;
    FixedSet = 0;
    Size = 12;
}

void TDVRTFCustomMarkerProperties::TakeUnfixedFormat(const TDVRTFCharProperties &chars, uint8_t fontStyles)
{
    if (!(FixedSet & rtf_mf_Color))
        Color = chars.Color;
    if (!(FixedSet & rtf_mf_Size))
        Size = chars.Size;
    for (const uint8_t style : {rtf_fs_Bold, rtf_fs_Italic, rtf_fs_Underline, rtf_fs_StrikeOut})
        if ((fontStyles & style) && !(FixedSet & MarkerFixedBitOf(style)))
            SetFontStyleBit(FontStyle, style, (chars.FontStyle & style) != 0);
}

void TDVRTFMarkerProperties::Reset()
{
    TDVRTFCustomMarkerProperties::Reset();
    Level = 0;
    Hanging = false;
    TextAfter.clear();
    TextBefore.clear();
}

void TDVRTFMarkerProperties::Assign(const TDVRTFMarkerProperties &source)
{
    if (&source == this)
        return;
    AssignShared(source);
    FontIndex = source.FontIndex;
    FontStyle = source.FontStyle;
    Color = source.Color;
    Size = source.Size;
    Level = source.Level;
}

void TDVRTFMarkerProperties::AssignKeepingLevel(const TDVRTFMarkerProperties &source)
{
    if (&source == this)
        return;
    AssignShared(source);
    if (FixedSet & rtf_mf_Font)
        FontIndex = source.FontIndex;
    if (FixedSet & rtf_mf_Size)
        Size = source.Size;
    if (FixedSet & rtf_mf_Color)
        Color = source.Color;
    for (const uint8_t style : {rtf_fs_Bold, rtf_fs_Italic, rtf_fs_Underline, rtf_fs_StrikeOut})
        if (FixedSet & MarkerFixedBitOf(style))
            SetFontStyleBit(FontStyle, style, (source.FontStyle & style) != 0);
}

void TDVRTFMarkerProperties::AssignShared(const TDVRTFMarkerProperties &source)
{
    ListType = source.ListType;
    Alignment = source.Alignment;
    Indent = source.Indent;
    Space = source.Space;
    Start = source.Start;
    FixedSet = source.FixedSet;
    Hanging = source.Hanging;
    TextAfter = source.TextAfter;
    TextBefore = source.TextBefore;
}

void TDVRTFListLevel97::Reset()
{
    TDVRTFCustomMarkerProperties::Reset();
    // A level that names no start number (writers leave it out for bullets) counts from 1, as a new list
    // level of the document does.
    Start = 1;
    OldStyle = false;
    Legal = false;
    NoRestart = false;
    Text.clear();
    Numbers.clear();
    TextW.clear();
    Follow = 0;
    LeftIndent = 0;
    FirstIndent = 0;
    TabPos = 0;
    SizeGiven = false;
}

} // namespace dv
