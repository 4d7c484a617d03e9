#pragma once

#include "richtext/model/rtf/rtf_numbered_list.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

// A font of the font table; its number is the one that f refers to.
class TDVRTFFont : public TDVRTFNumberedEntry
{
public:
    QByteArray Name;
    uint8_t Family = 0;   // 0 nil, 1 roman, 2 swiss, 3 modern, 4 script, 5 decor, 6 tech, 7 bidi
    uint8_t Pitch = 0;    // 0 default, 1 fixed, 2 variable
    uint8_t Charset = 1;  // 1 = default
    int32_t CodePage = 0; // \cpg: the code page of the font's 8-bit text, which wins over the charset; 0 none

    // The charset of the font's text: for a font with a code page, the charset of that code page (see
    // CharsetOfCodePage), else its charset.
    uint8_t TextCharset() const;
};

// The charset that names a code page; for a DOS code page, which no charset names, the charset of the Windows
// code page of its script (437 and 850: Western, 866: Cyrillic); 1 (the default charset) when there is none.
uint8_t CharsetOfCodePage(int codePage);

class TDVRTFFontList : public TDVRTFNumberedList<TDVRTFFont>
{
public:
    TDVRTFFont *GetFont(int index) const { return Items(index); }
    // The index of the font with the number; when it is missing, of the font with the default number;
    // when that is missing too, 0.
    int GetFontIndex(int32_t number, int32_t defaultNumber) const;
    // Drops the blank and the script suffix that some writers add to a font name for its character set
    // (" CYR" for 204, " CE" for 238, " Greek" for 161, " Tur" for 162, " Baltic" for 186).
    void RemoveCharsetSuffixes();
};

} // namespace dv
