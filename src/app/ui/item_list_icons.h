#pragma once

#include <QIcon>
#include <QImage>

#include <cstdint>

namespace bv {

// Edge length of the type pictures.
constexpr int ItemTypePictureSize = 16;

// The picture of an item type by its image index (0 General, 1 ATM Cash Card, 2 Banking,
// 3 Credit Card, 4 Office and Business, 5 Software, 6 Website); null for another index. Drawn
// once, then shared: the image for the sharpest screen the program shows on, the icon at one and
// at two device pixels per pixel, so that it is drawn with the painter's own density.
QImage ItemTypeImage(int imageIndex);
QIcon ItemTypeIcon(int imageIndex);

// The icon of a stored type code; null for a code that names no type.
QIcon ItemTypeIconOf(int32_t code);

} // namespace bv
