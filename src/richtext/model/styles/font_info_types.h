#pragma once

#include "richtext/model/streaming/dv_set.h"

#include <cstdint>

namespace dv {

// Reading order of text; unspecified leaves it to the paragraph or document.
enum TDVBiDiMode : uint8_t { dvbdUnspecified = 0, dvbdLeftToRight = 1, dvbdRightToLeft = 2 };

enum TFontStyle { fsBold = 0, fsItalic = 1, fsUnderline = 2, fsStrikeOut = 3 };
using TFontStyles = TDVSet<TFontStyle, uint8_t>;

// A line over the text; text shown in capitals.
enum TDVFontStyle { dvfsOverline = 0, dvfsAllCaps = 1 };
using TDVFontStyles = TDVSet<TDVFontStyle, uint8_t>;

// Editing protection of text in a style.
enum TDVProtectOption {
    dvprStyleProtect = 0,
    dvprModifyProtect = 1,
    dvprDeleteProtect = 2,
    dvprConcateProtect = 3,
    dvprDVFInsertProtect = 4,
    dvprDoNotAutoSwitch = 5,
    dvprParaStartProtect = 6,
    dvprSticking = 7,
    dvprStickToTop = 8,
    dvprStickToBottom = 9
};
using TDVProtectOptions = TDVSet<TDVProtectOption, uint16_t>;

// The text is raw HTML or raw RTF code that the writers copy unchanged.
enum TDVTextOption { dvteoHTMLCode = 0, dvteoRTFCode = 1 };
using TDVTextOptions = TDVSet<TDVTextOption, uint8_t>;

// The properties of a text style, numbered for sets of properties (copy, compare, template bookkeeping).
enum TDVFontInfoProperty {
    dvfiFontName = 0,
    dvfiSize = 1,
    dvfiCharset = 2,
    dvfiUnicode = 3,
    dvfiBold = 4,
    dvfiItalic = 5,
    dvfiUnderline = 6,
    dvfiStrikeout = 7,
    dvfiOverline = 8,
    dvfiAllCaps = 9,
    dvfiVShift = 10,
    dvfiColor = 11,
    dvfiBackColor = 12,
    dvfiJump = 13,
    dvfiHoverBackColor = 14,
    dvfiHoverColor = 15,
    dvfiJumpCursor = 16,
    dvfiNextStyleNo = 17,
    dvfiProtection = 18,
    dvfiCharScale = 19,
    dvfiBaseStyleNo = 20,
    dvfiBiDiMode = 21,
    dvfiCharSpacing = 22,
    dvfiHTMLCode = 23,
    dvfiRTFCode = 24,
    dvfiCustom = 25
};
using TDVFontInfoProperties = TDVSet<TDVFontInfoProperty, uint32_t>;

// Every text property.
constexpr TDVFontInfoProperties DVAllFontInfoProperties = TDVFontInfoProperties::FromBits(0x03FFFFFF);

// A mouse cursor number; the default cursor over hyperlinks is the hand cursor the style sheet registers.
using TCursor = int16_t;
constexpr TCursor DefaultJumpCursor = 101;

constexpr uint8_t DEFAULT_CHARSET = 1;

} // namespace dv
