#pragma once

#include <QImage>

namespace bv {

// The 16 x 16 picture of an item type, by the type's image index (TItemTypeInfo::ImageIndex,
// 0..6): General, ATM Cash Card, Banking, Credit Card, Office and Business, Software, Website.
// An index outside 0..6 gives the General picture.
QImage ItemTypePicture(int imageIndex);

// The 16 x 16 picture of the buttons that open a web or e-mail address.
QImage LinkPicture();

} // namespace bv
