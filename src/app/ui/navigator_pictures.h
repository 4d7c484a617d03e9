#pragma once

#include <QPixmap>

namespace bv {

// The navigator's pictures, 16 x 16 pixels, drawn by the program itself and kept once drawn.

// Folder picture index: 0 the home folder, 1 the default folder, 1..79 the pictures a folder may take.
// Any other index gives the default folder.
QPixmap FolderIconPicture(int index);

// Flag marker 1..20; a null pixmap for any other number.
QPixmap FlagMarkerPicture(int marker);

} // namespace bv
