#pragma once

#include "base/color.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/writers/rtf_font_table.h"

#include <QByteArray>

#include <cstdint>

class QIODevice;

namespace dv {

class TCustomDVData;
class TDVStyle;

// RTF writer options (bits of the document's RTF options).
constexpr uint8_t dvrtfSaveStyleSheet = 1;
constexpr uint8_t dvrtfDuplicateUnicode = 2;

// The tables one RTF write builds; the outermost write makes them and nested writes (table cells) share them.
struct TDVRTFTables
{
    TDVRTFFontTable Fonts;
    // For text style i, the number of its font in Fonts.
    TDVIntegerList StyleFonts;
    // Entry 0 is the automatic colour; an entry's index is its number in \cf, \chcbpat, \cbpat and \brdrcf.
    TDVColorList Colors;
    // One entry per list style: the number of overrides the list needs.
    TDVIntegerList ListOverrides;
    TDVIntegerList RunningOverrides;
    double TwipsPerPixel = 15.0;
    // The document's \ansicpg: the code page most of its 8-bit text is in.
    int CodePage = 1252;
    // The \ucN in force in the body: 1 with dvrtfDuplicateUnicode, else 0.
    int UCValue = 0;
    // 8-bit text of a code page as the body writes it (see RTFCodePageText).
    QByteArray Text(const QByteArray &text, int codePage, bool rtfCode) const;
};

// 1440 divided by the screen's pixels per inch (or by its override).
double RTFTwipsPerPixel();

// Fills the colour table: when starting, the automatic colour, the 16 highlight colours and the colours of the
// style sheet's styles; then, in every case, the colours the document's non-text items need.
void BuildRTFColorTable(TCustomDVData &document, TDVColorList &colors, TDVIntegerList &listOverrides, bool starting);

// Fills the font table and the style-to-font list from the text styles.
void BuildRTFFontTable(TDVStyle &style, TDVRTFFontTable &fonts, TDVIntegerList &styleFonts);

// Writes the document (or its selection) as a complete RTF file. color is the view's colour; it enters the
// colour table unless it is clWindow. False when an exception ended the write; what was written stays.
bool SaveRTFToStream(TCustomDVData &document, QIODevice &stream, const QByteArray &path, bool selectionOnly,
                     bv::TColor color);

// Writes the items of a range of the document (a kind of TCustomDVData::GetSaveRange, such as one printed page)
// as a complete RTF file.
bool SaveRTFRangeToStream(TCustomDVData &document, QIODevice &stream, const QByteArray &path, int rangeKind,
                          bv::TColor color);

// Writes the body of a nested document (a table cell) at level (above 0) with the outermost write's tables.
bool SaveRTFBodyToStream(TCustomDVData &document, QIODevice &stream, const QByteArray &path, TDVRTFTables &tables,
                         int level, bool selectionOnly);

} // namespace dv
