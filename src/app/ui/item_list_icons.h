#pragma once

#include <QImage>
#include <QPixmap>

#include <cstdint>

namespace bv {

// Edge length of the type pictures.
constexpr int ItemTypePictureSize = 16;

// The picture of an item type by its image index (0 General, 1 ATM Cash Card, 2 Banking,
// 3 Credit Card, 4 Office and Business, 5 Software, 6 Website); a null pixmap for another
// index. Drawn once, then shared.
QImage ItemTypeImage(int imageIndex);
QPixmap ItemTypePicture(int imageIndex);

// The picture of a stored type code; null for a code that names no type.
QPixmap ItemTypePictureOf(int32_t code);

} // namespace bv
