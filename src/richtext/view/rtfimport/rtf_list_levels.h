#pragma once

#include "richtext/model/base/display_names.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace dv {

class TDVListLevel;
class TDVRTFFontList;
class TDVRTFListLevel97;
class TDVRTFMarkerProperties;

// The marker type and texts of an RTF numbering level. FormatA is what a new level gets ("%s" for the
// level's own number), FormatB the same with every number indexed ("%0:s"); an existing level matches
// either. Literal "%" signs are doubled, so that every form is a valid marker format.
struct TDVImportedLevelFormat
{
    TDVListType ListType = dvlstBullet;
    QByteArray FormatA;
    QByteArray FormatB;
    QString FormatW; // the text of a Unicode bullet
};

// The type and formats of a level of the list table; fontName and charset are the level's marker font's.
TDVImportedLevelFormat GetLevelTypeAndFormat(const TDVRTFListLevel97 &level, const QString &fontName, uint8_t charset);
// The type and formats of old-style numbering: the number between its texts before and after it (a space after
// it when it has none).
TDVImportedLevelFormat GetPnListTypeAndFormat(const TDVRTFMarkerProperties &numbering);

// The marker font of an RTF numbering level: the font table's entry of its font index (an empty name
// and the default charset when the index is outside the table).
QString GetMarkerFontName(const TDVRTFFontList &fonts, int32_t fontIndex);
uint8_t GetMarkerFontCharset(const TDVRTFFontList &fonts, int32_t fontIndex);

// The list style level made for a level of the list table; x is the twips-to-pixels factor.
void FillListLevel(TDVListLevel &target, const TDVRTFListLevel97 &level, const TDVRTFFontList &fonts, double x);
// Whether a list style level equals what FillListLevel would make of the RTF level.
bool IsEqualListLevel(const TDVListLevel &target, const TDVRTFListLevel97 &level, const TDVRTFFontList &fonts,
                      double x);

} // namespace dv
