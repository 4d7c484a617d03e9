#pragma once

#include "richtext/model/base/display_names.h"
#include "richtext/model/streaming/dv_set.h"

#include <cstdint>

namespace dv {

// Where a list marker sits relative to its MarkerIndent.
enum TDVMarkerAlignment : uint8_t { dvmaLeft = 0, dvmaRight = 1, dvmaCenter = 2 };

// Numbering options of a list level.
enum TDVListLevelOption : uint8_t { dvloContinuous = 0, dvloLevelReset = 1, dvloLegalStyleNumbering = 2 };
using TDVListLevelOptions = TDVSet<TDVListLevelOption, uint8_t>;

// The options of a new level: numbering continues across other lists and restarts below a higher level.
constexpr TDVListLevelOptions dvloDefaultOptions{dvloContinuous, dvloLevelReset};

// The marker is text in the level's font: bullets, numbers and Unicode bullets.
constexpr bool ListTypeUsesFont(TDVListType type)
{
    return type == dvlstBullet || (type >= dvlstDecimal && type <= dvlstUpperRoman) || type == dvlstUnicodeBullet;
}
// The level counts its paragraphs: the numbered types and the image-list counter.
constexpr bool ListTypeHasNumbering(TDVListType type)
{
    return type >= dvlstDecimal && type <= dvlstImageListCounter;
}
// The counter is shown as text: decimal, letters or roman numerals.
constexpr bool ListTypeHasTextNumbering(TDVListType type)
{
    return type >= dvlstDecimal && type <= dvlstUpperRoman;
}

} // namespace dv
