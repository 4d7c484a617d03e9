#pragma once

namespace kit {
class TImageList;
}

namespace bv {

// The 16 x 16 picture of the buttons that open a web or e-mail address, with its version of
// twice the pixels, so that a 200 % screen shows it sharp. One list shared by every button.
kit::TImageList &LinkPictures();

} // namespace bv
