#pragma once

namespace dv {

class TDVRTFFontList;

// Tells the font engine the family and pitch that the font table gives each face, so that a face that is
// not installed is drawn in an installed face of its kind; the names in the document stay as read.
void RememberRTFFaceKinds(const TDVRTFFontList &fonts);

} // namespace dv
