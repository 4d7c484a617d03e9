#pragma once

#include <memory>
#include <vector>

namespace dv {

class TGraphic;
struct TGraphicClass;

// The graphic classes that the HTML writer saves in their own format with their own extension instead of
// converting them; none unless a host creates the list.
extern std::unique_ptr<std::vector<const TGraphicClass *>> HTMLGraphicFormats;
// The graphic class that PNG pictures become (RTF "\pngblip" pictures, dropped PNG files) and that the RTF
// writer writes as "\pngblip": TPngImage unless a host sets its own class (or none, which leaves PNG
// pictures out).
extern const TGraphicClass *RTFPNGGraphicClass;

// The HTML list exists and holds the graphic's class.
bool IsSavedAsIsGraphic(const TGraphic &graphic);

} // namespace dv
