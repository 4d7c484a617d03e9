#pragma once

#include <QString>

namespace dv {

// The kind of numbering or mark of a list level.
enum TDVListType {
    dvlstBullet = 0,
    dvlstPicture = 1,
    dvlstImageList = 2,
    dvlstDecimal = 3,
    dvlstLowerAlpha = 4,
    dvlstUpperAlpha = 5,
    dvlstLowerRoman = 6,
    dvlstUpperRoman = 7,
    dvlstImageListCounter = 8,
    dvlstUnicodeBullet = 9
};

// How text lines up at a tab stop.
enum TDVTabAlign { dvtaLeft = 0, dvtaRight = 1, dvtaCenter = 2 };

// "bullet", "pic", "1,2,3" ...; an empty text for a value outside the enumeration.
QString ListTypeDisplayName(int listType);
// "left", "right", "center"; an empty text for a value outside the enumeration.
QString TabAlignDisplayName(int align);

} // namespace dv
