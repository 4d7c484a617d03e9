#pragma once

#include "richtext/model/streaming/dv_set.h"

#include <cstdint>
#include <span>

namespace dv {

// How a paragraph style's LineSpacing is read: percent of the line height, or extra pixels between lines.
enum TDVLineSpacingType : uint8_t { dvlsPercent = 0, dvlsSpaceBetween = 1 };

// Horizontal alignment of a paragraph.
enum TDVAlignment : uint8_t { dvaLeft = 0, dvaRight = 1, dvaCenter = 2, dvaJustify = 3 };

// Members of a paragraph's option set.
enum TDVParaOption : uint8_t {
    dvpaoNoWrap = 0,
    dvpaoReadOnly = 1,
    dvpaoStyleProtect = 2,
    dvpaoDoNotWantReturns = 3,
    dvpaoKeepLinesTogether = 4,
    dvpaoKeepWithNext = 5
};
using TDVParaOptions = TDVSet<TDVParaOption, uint8_t>;

// The numbered properties of a paragraph style. Property sets passed to the comparison with exceptions and
// to the copying of a part of a style are 36-bit masks with member n at bit n.
enum TDVParaInfoProperty : uint8_t {
    dvpiFirstIndent = 0,
    dvpiLeftIndent = 1,
    dvpiRightIndent = 2,
    dvpiSpaceBefore = 3,
    dvpiSpaceAfter = 4,
    dvpiAlignment = 5,
    dvpiNextParaNo = 6,
    dvpiDefStyleNo = 7,
    dvpiLineSpacing = 8,
    dvpiLineSpacingType = 9,
    dvpiBackground_Color = 10,
    dvpiBackground_BO_Left = 11,
    dvpiBackground_BO_Top = 12,
    dvpiBackground_BO_Right = 13,
    dvpiBackground_BO_Bottom = 14,
    dvpiBorder_Color = 15,
    dvpiBorder_Style = 16,
    dvpiBorder_Width = 17,
    dvpiBorder_InternalWidth = 18,
    dvpiBorder_BO_Left = 19,
    dvpiBorder_BO_Top = 20,
    dvpiBorder_BO_Right = 21,
    dvpiBorder_BO_Bottom = 22,
    dvpiBorder_Vis_Left = 23,
    dvpiBorder_Vis_Top = 24,
    dvpiBorder_Vis_Right = 25,
    dvpiBorder_Vis_Bottom = 26,
    dvpiNoWrap = 27,
    dvpiReadOnly = 28,
    dvpiStyleProtect = 29,
    dvpiDoNotWantReturns = 30,
    dvpiKeepLinesTogether = 31,
    dvpiKeepWithNext = 32,
    dvpiTabs = 33,
    dvpiBiDiMode = 34,
    dvpiCustom = 35
};
using TDVParaInfoProperties = uint64_t;

constexpr TDVParaInfoProperties ParaProperty(TDVParaInfoProperty property)
{
    return TDVParaInfoProperties{1} << property;
}
constexpr bool HasParaProperty(TDVParaInfoProperties set, TDVParaInfoProperty property)
{
    return (set & ParaProperty(property)) != 0;
}

// The properties changed by hand after a style template was applied, as a paragraph style keeps them:
// members 0..26 in the first set, 27..34 in the second, each member at its own bit.
using TDVParaInfoProperties1 = TDVSet<TDVParaInfoProperty, uint32_t>;
using TDVParaInfoProperties2 = TDVSet<TDVParaInfoProperty, uint64_t>;

// Every paragraph property (bits 0..35).
constexpr TDVParaInfoProperties dvpiAllProperties = (TDVParaInfoProperties{1} << 36) - 1;
// The members that TDVParaInfoProperties1 (0..26) and TDVParaInfoProperties2 (27..34) may hold; both keep
// member n at bit n, so the bits of the two together form one property set.
constexpr TDVParaInfoProperties dvpiProperties1Mask = (TDVParaInfoProperties{1} << 27) - 1;
constexpr TDVParaInfoProperties dvpiProperties2Mask = ((TDVParaInfoProperties{1} << 35) - 1) & ~dvpiProperties1Mask;

// The names of the paragraph properties in the stream form ("dvpiFirstIndent" .. "dvpiCustom"), indexed by
// the property's number.
std::span<const char *const> ParaInfoPropertyNames();

// The paragraph option that property dvpiNoWrap .. dvpiKeepWithNext stands for.
constexpr TDVParaOption ParaOptionOfProperty(TDVParaInfoProperty property)
{
    return static_cast<TDVParaOption>(property - dvpiNoWrap);
}

} // namespace dv
