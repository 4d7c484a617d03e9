#pragma once

#include <QByteArray>

class QIODevice;

namespace bv::platform {
struct TFont;
}

namespace dv {

class TCustomDVData;
class TDVListLevel;
class TDVStyle;
struct TDVRTFTables;

// The character keywords of a list marker's font: font number, styles, size, language and colour.
QByteArray RTFMarkerFontKeywords(const bv::platform::TFont &font, const TDVRTFTables &tables, const TDVStyle &style);

// The list table and the list-override table of the style sheet's list styles (only a line break when there
// are none). Afterwards tables.ListOverrides holds each list's plain override number (\lsN).
void WriteRTFListTables(QIODevice &stream, TCustomDVData &document, TDVStyle &style, TDVRTFTables &tables,
                        bool duplicateUnicode);

// "\li..\fi..\jclisttab\tx.." of a list level (twips).
QByteArray RTFListLevelIndents(const TDVListLevel &level, double twipsPerPixel);

} // namespace dv
