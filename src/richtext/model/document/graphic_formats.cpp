/*
 * Compares a graphic's class with the HTML list by the address of its class descriptor, so a class
 * matches only when its own descriptor is listed.
 */
#include "richtext/model/document/graphic_formats.h"

#include "richtext/model/draw/graphic.h"

#include <algorithm>

namespace dv {

std::unique_ptr<std::vector<const TGraphicClass *>> HTMLGraphicFormats;
const TGraphicClass *RTFPNGGraphicClass = &TPngImage::ClassInfo();

bool IsSavedAsIsGraphic(const TGraphic &graphic)
{
    return HTMLGraphicFormats && std::find(HTMLGraphicFormats->begin(), HTMLGraphicFormats->end(),
                                           &graphic.GraphicClass()) != HTMLGraphicFormats->end();
}

} // namespace dv
