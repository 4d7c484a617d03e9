#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <span>

namespace dv {

// What a control word is.
enum TDVRTFKeywordKind : uint8_t {
    rtf_kwd_Char = 0,     // a character handed to the destination
    rtf_kwd_WideChar = 1, // a special character: default value UTF-16, code its 8-bit replacement
    rtf_kwd_Dest = 2,     // a destination change
    rtf_kwd_Prop = 3,     // a property
    rtf_kwd_Control = 4,  // parser control
};

// Whether the keyword changes character or paragraph formatting; text pending before a character
// property is reported with the formatting it was read with.
enum TDVRTFScope : uint8_t { rtf_sc_None = 0, rtf_sc_Char = 1, rtf_sc_Para = 2 };

// Codes of parser-control keywords.
enum TDVRTFControlCode : uint8_t { rtf_ctl_Bin = 0, rtf_ctl_Hex = 1, rtf_ctl_SkipDest = 2 };

// Codes of destination keywords (7, 8, 9 and 19 are reached through s, cs, ds and pnseclvl).
enum TDVRTFDestCode : uint8_t {
    rtf_dc_ShpPict = 0,
    rtf_dc_NonShpPict = 1,
    rtf_dc_Pict = 2,
    rtf_dc_Skip = 3,
    rtf_dc_FontTable = 4,
    rtf_dc_StyleSheet = 5,
    rtf_dc_ColorTable = 6,
    rtf_dc_ParaStyle = 7,
    rtf_dc_CharStyle = 8,
    rtf_dc_SectionStyle = 9,
    rtf_dc_Field = 10,
    rtf_dc_FieldInst = 11,
    rtf_dc_FieldResult = 12,
    rtf_dc_NestTableProps = 13,
    rtf_dc_Header = 14,
    rtf_dc_Footer = 15,
    rtf_dc_PnTextAfter = 16,
    rtf_dc_PnTextBefore = 17,
    rtf_dc_Pn = 18,
    rtf_dc_PnSectionLevel = 19,
    rtf_dc_ListTable = 20,
    rtf_dc_List = 21,
    rtf_dc_ListName = 22,
    rtf_dc_ListLevel = 23,
    rtf_dc_LevelText = 24,
    rtf_dc_LevelNumbers = 25,
    rtf_dc_ListOverrideTable = 26,
    rtf_dc_ListOverride = 27,
    rtf_dc_ListOverrideLevel = 28,
    rtf_dc_Object = 29,
    rtf_dc_ObjData = 30,
    rtf_dc_Result = 31,
    // Drawing shapes: the shape's properties, a property's name and value, and the result shown by readers
    // that do not draw the shape. A picture that is the value of the "pib" property is read as a shppict
    // picture, and the shape's result is skipped once it was inserted.
    rtf_dc_ShapeInstance = 32,
    rtf_dc_ShapePropName = 33,
    rtf_dc_ShapePropValue = 34,
    rtf_dc_ShapeResult = 35,
    // The number a word processor drew before a list paragraph: read for its character format only.
    rtf_dc_ListText = 36,
    rtf_dc_ShapeText = 37,
};

// Codes of property keywords.
enum TDVRTFPropCode : uint8_t {
    rtf_ipBold = 0,
    rtf_ipItalic = 1,
    rtf_ipUnderline = 2,
    rtf_ipStrikeOut = 3,
    rtf_ipCharScaleX = 4,
    rtf_ipCharSpacing = 5,
    rtf_ipVShift = 6,
    rtf_ipAllCaps = 7,
    rtf_ipFontSize = 8,
    rtf_ipColor = 9,
    rtf_ipBackColor = 10,
    rtf_ipHighlight = 11,
    rtf_ipLanguage = 12,
    rtf_ipDefLanguage = 13,
    rtf_ipLineSpacing = 14,
    rtf_ipLineSpacingMulti = 15,
    rtf_ipLeftIndent = 16,
    rtf_ipRightIndent = 17,
    rtf_ipFirstIndent = 18,
    rtf_ipColumns = 19,
    rtf_ipPageNumberX = 20,
    rtf_ipPageNumberY = 21,
    rtf_ipHeaderY = 22,
    rtf_ipFooterY = 23,
    rtf_ipPaperWidth = 24,
    rtf_ipPaperHeight = 25,
    rtf_ipLeftMargin = 26,
    rtf_ipRightMargin = 27,
    rtf_ipTopMargin = 28,
    rtf_ipBottomMargin = 29,
    rtf_ipPageNumberStart = 30,
    rtf_ipSectionBreak = 31,
    rtf_ipPageNumberFormat = 32,
    rtf_ipFacingPages = 33,
    rtf_ipLandscape = 34,
    rtf_ipAlignment = 35,
    rtf_ipParD = 36,
    rtf_ipPlain = 37,
    rtf_ipSectD = 38,
    rtf_ipFont = 39,
    rtf_ipDefFont = 40,
    rtf_ipSpaceBefore = 41,
    rtf_ipSpaceAfter = 42,
    rtf_ipBorderType = 43,
    rtf_ipBorderSide = 44,
    rtf_ipBorderWidth = 45,
    rtf_ipBorderColor = 46,
    rtf_ipBorderSpacing = 47,
    rtf_ipParaColor = 48,
    rtf_ipParaShadingColor = 49,
    rtf_ipParaShading = 50,
    rtf_ipAnsiCodePage = 51,
    rtf_ipUnicode = 52,
    rtf_ipUnicodeSkip = 53,
    rtf_ipPage = 54,
    rtf_ipRed = 55,
    rtf_ipGreen = 56,
    rtf_ipBlue = 57,
    rtf_ipHidden = 58,
    rtf_ipKeepLinesTogether = 59,
    rtf_ipKeepWithNext = 60,
    rtf_ipContextualSpacing = 201,
    rtf_ipPageBreakBefore = 202,
    rtf_ipRaise = 203,
    rtf_ipLower = 204,
    rtf_ipParaReadingOrder = 205,
    rtf_ipTabPosition = 61,
    rtf_ipTabAlign = 62,
    rtf_ipTabLeader = 63,
    rtf_ipListTab = 64,
    rtf_ipStyle = 65,
    rtf_ipCharStyle = 66,
    rtf_ipSectionStyle = 67,
    rtf_ipFontFamily = 68,
    rtf_ipFontCharset = 69,
    rtf_ipFontPitch = 200,
    rtf_ipFontCodePage = 206,
    rtf_ipStyleBasedOn = 70,
    rtf_ipStyleNext = 71,
    rtf_ipStyleAdditive = 72,
    rtf_ipStyleHidden = 73,
    rtf_ipListId = 74,
    rtf_ipListSimple = 75,
    rtf_ipPicBmp = 76,
    rtf_ipPicKind = 77,
    rtf_ipPicWidth = 78,
    rtf_ipPicHeight = 79,
    rtf_ipPicGoalWidth = 80,
    rtf_ipPicGoalHeight = 81,
    rtf_ipPicScaleX = 82,
    rtf_ipPicScaleY = 83,
    rtf_ipPicWidthBytes = 84,
    rtf_ipPicBitsPerPixel = 85,
    rtf_ipPicMetafile = 86,
    rtf_ipPicDIBitmap = 87,
    rtf_ipPicPlanes = 88,
    rtf_ipObjectType = 89,
    rtf_ipObjectWidth = 90,
    rtf_ipObjectHeight = 91,
    rtf_ipPnLevel = 92,
    rtf_ipPnHanging = 93,
    rtf_ipPnListType = 94,
    rtf_ipPnBold = 95,
    rtf_ipPnItalic = 96,
    rtf_ipPnUnderline = 97,
    rtf_ipPnStrikeOut = 98,
    rtf_ipPnColor = 99,
    rtf_ipPnFont = 100,
    rtf_ipPnFontSize = 101,
    rtf_ipPnIndent = 102,
    rtf_ipPnSpace = 103,
    rtf_ipPnAlignment = 104,
    rtf_ipPnStart = 105,
    rtf_ipPnSectionLevel = 106,
    rtf_ipListOverrideCount = 107,
    rtf_ipListOverrideStartAt = 109,
    rtf_ipLevelStartAt = 111,
    rtf_ipLevelNfc = 112,
    rtf_ipLevelJc = 113,
    rtf_ipLevelOld = 114,
    rtf_ipLevelIndent = 115,
    rtf_ipLevelSpace = 116,
    rtf_ipLevelFollow = 117,
    rtf_ipLevelLegal = 118,
    rtf_ipLevelNoRestart = 119,
    rtf_ipListOverride = 121,
    rtf_ipListLevel = 123,
    rtf_ipRowEnd = 124,
    rtf_ipCellEnd = 125,
    rtf_ipInTable = 126,
    rtf_ipNestingLevel = 127,
    rtf_ipRowDefaults = 128,
    rtf_ipRowAlignment = 129,
    rtf_ipRowGap = 130,
    rtf_ipRowLeft = 131,
    rtf_ipRowHeight = 132,
    rtf_ipRowHeading = 133,
    rtf_ipRowPaddingLeft = 134,
    rtf_ipRowPaddingRight = 135,
    rtf_ipRowPaddingTop = 136,
    rtf_ipRowPaddingBottom = 137,
    rtf_ipRowPaddingUnitLeft = 138,
    rtf_ipRowPaddingUnitRight = 139,
    rtf_ipRowPaddingUnitTop = 140,
    rtf_ipRowPaddingUnitBottom = 141,
    rtf_ipRowSpacingLeft = 142,
    rtf_ipRowSpacingRight = 143,
    rtf_ipRowSpacingTop = 144,
    rtf_ipRowSpacingBottom = 145,
    rtf_ipRowSpacingUnitLeft = 146,
    rtf_ipRowSpacingUnitRight = 147,
    rtf_ipRowSpacingUnitTop = 148,
    rtf_ipRowSpacingUnitBottom = 149,
    rtf_ipRowWidth = 150,
    rtf_ipRowWidthUnit = 151,
    rtf_ipCellVMerge = 152,
    rtf_ipCellHMerge = 153,
    rtf_ipCellWidth = 154,
    rtf_ipCellWidthUnit = 155,
    rtf_ipCellColor = 156,
    rtf_ipCellShadingColor = 157,
    rtf_ipCellShading = 158,
    rtf_ipCellVAlign = 159,
    rtf_ipCellBoundary = 160,
    rtf_ipRowBorderSide = 161,
    rtf_ipCellBorderSide = 162,
    rtf_ipNoTableClose = 163,
    rtf_ipOwnCellWidth = 165,
    rtf_ipOwnCellHeight = 166,
    rtf_ipOwnRowWidth = 167,
    rtf_ipSectionEnd = 168,
    rtf_ipFootnoteMark = 169,
    rtf_ipPageNumberMark = 170,
    rtf_ipBarTab = 171,
    rtf_ipOwnCellParagraph = 172,
};

// One keyword of the table.
struct TDVRTFsymbol
{
    const char *Keyword; // case-sensitive, without the backslash
    int32_t DefValue;    // used without a parameter, or always when ForceDefault is set
    bool ForceDefault;
    uint8_t Kind;  // TDVRTFKeywordKind
    int32_t Code;  // meaning depends on Kind
    uint8_t Scope; // TDVRTFScope
};

// The keyword table in ordinal byte order of the keywords; sorted on the first call.
std::span<const TDVRTFsymbol> RTFKeywordTable();
// The index of the keyword in the sorted table, or -1.
int FindRTFKeyword(QByteArrayView keyword);

} // namespace dv
