/*
 * Translates between integers and their identifiers by linear search through constant tables. The
 * tables have static storage, so the spans handed out stay valid for the whole run and own
 * nothing. Both searches start at the top and report a missing entry as an empty optional, which
 * keeps a legitimate value of 0 apart from a failed lookup.
 */
#include "richtext/model/streaming/ident_maps.h"

#include "base/color.h"

namespace dv {

namespace {

using namespace bv;

// Order matters when two entries share a value: the upper name is the one IntToIdent returns,
// while IdentToInt still accepts both. Add an alias below the name that should be written.
constexpr TDVIdentMapEntry Colors[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

// The values have gaps: -1 and -5 have no name here, so IntToIdent finds nothing for them.
constexpr TDVIdentMapEntry Cursors[] = {
    {0, "crDefault"},   {-2, "crArrow"},    {-3, "crCross"},     {-4, "crIBeam"},    {-6, "crSizeNESW"},
    {-7, "crSizeNS"},   {-8, "crSizeNWSE"}, {-9, "crSizeWE"},    {-10, "crUpArrow"}, {-11, "crHourGlass"},
    {-12, "crDrag"},    {-13, "crNoDrop"},  {-14, "crHSplit"},   {-15, "crVSplit"},  {-16, "crMultiDrag"},
    {-17, "crSQLWait"}, {-18, "crNo"},      {-19, "crAppStart"}, {-20, "crHelp"},    {-21, "crHandPoint"},
    {-22, "crSizeAll"},
};

// Sparse as well: 2 gives SYMBOL_CHARSET, but 3 gives no identifier.
constexpr TDVIdentMapEntry Charsets[] = {
    {0, "ANSI_CHARSET"},          {1, "DEFAULT_CHARSET"},   {2, "SYMBOL_CHARSET"},    {77, "MAC_CHARSET"},
    {128, "SHIFTJIS_CHARSET"},    {129, "HANGEUL_CHARSET"}, {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},
    {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},   {162, "TURKISH_CHARSET"}, {177, "HEBREW_CHARSET"},
    {178, "ARABIC_CHARSET"},      {186, "BALTIC_CHARSET"},  {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},
    {238, "EASTEUROPE_CHARSET"},  {255, "OEM_CHARSET"},
};

} // namespace

// With the cursor table, -21 gives "crHandPoint" and -5 gives an empty optional, which tells the
// caller that no identifier exists.
std::optional<QByteArray> IntToIdent(TDVIdentMap map, int32_t value)
{
    for (const TDVIdentMapEntry &entry : map)
        if (entry.Value == value)
            return QByteArray(entry.Name);
    return std::nullopt;
}

// "CRDRAG" gives -12 with the cursor table, and "crDefault" gives 0, so callers must test whether
// the optional holds a value and not whether the value is nonzero.
std::optional<int32_t> IdentToInt(TDVIdentMap map, const QByteArray &name)
{
    for (const TDVIdentMapEntry &entry : map)
        if (name.compare(entry.Name, Qt::CaseInsensitive) == 0)
            return entry.Value;
    return std::nullopt;
}

TDVIdentMap ColorIdents()
{
    return Colors;
}

TDVIdentMap CursorIdents()
{
    return Cursors;
}

TDVIdentMap CharsetIdents()
{
    return Charsets;
}

} // namespace dv
