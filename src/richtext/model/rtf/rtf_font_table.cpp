#include "richtext/model/rtf/rtf_font_table.h"

namespace dv {

int TDVRTFFontList::GetFontIndex(int32_t number, int32_t defaultNumber) const
{
    int index = IndexOfNumber(number);
    if (index < 0)
        index = IndexOfNumber(defaultNumber);
    return index < 0 ? 0 : index;
}

namespace {

const char *CharsetSuffix(uint8_t charset)
{
    switch (charset) {
    case 204:
        return " cyr";
    case 238:
        return " ce";
    case 161:
        return " greek";
    case 162:
        return " tur";
    case 186:
        return " baltic";
    default:
        return nullptr;
    }
}

} // namespace

void TDVRTFFontList::RemoveCharsetSuffixes()
{
    for (int i = 0; i < Count(); ++i) {
        TDVRTFFont *font = GetFont(i);
        const char *suffix = CharsetSuffix(font->Charset);
        if (suffix && font->Name.toLower().endsWith(suffix))
            font->Name.chop(static_cast<qsizetype>(qstrlen(suffix)));
    }
}

} // namespace dv
