#pragma once

#include "richtext/model/styles/font_info_types.h"

#include <QByteArray>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomDVFormattedData;

// Sets the text style of text draw item dNo on canvas (the style's BiDi mode defaulting to defaultBiDiMode) and
// answers the draw item's characters as they are drawn and measured (capitals, shown soft hyphens; the same
// length as stored). The document must have a style sheet.
QByteArray ApplyDrawItemTextStyle(const TCustomDVFormattedData &document, int dNo, bv::platform::Canvas &canvas,
                                  TDVBiDiMode defaultBiDiMode);

} // namespace dv
