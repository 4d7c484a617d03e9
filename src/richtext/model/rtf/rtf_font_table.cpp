#include "richtext/model/rtf/rtf_font_table.h"

#include "base/code_page.h"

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

uint8_t CharsetOfCodePage(int codePage)
{
    constexpr uint8_t DefaultCharset = 1;
    const uint8_t charset = bv::CodePageToCharset(codePage);
    if (bv::CharsetToCodePage(charset) == codePage)
        return charset;
    switch (codePage) {
    case 437:
    case 850:
        return bv::CodePageToCharset(1252);
    case 866:
        return bv::CodePageToCharset(1251);
    default:
        return DefaultCharset;
    }
}

uint8_t TDVRTFFont::TextCharset() const
{
    const uint8_t charset = CodePage != 0 ? CharsetOfCodePage(CodePage) : Charset;
    return charset == 1 ? Charset : charset;
}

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
