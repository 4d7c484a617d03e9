#pragma once

#include <QImage>

namespace bv {

// The 16 x 16 picture of the buttons that open a web or e-mail address.
QImage LinkPicture();

} // namespace bv
