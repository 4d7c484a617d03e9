#pragma once

#include <cstdint>

namespace dv {

// The six ways the editor restyles a selection; items with nested documents (tables) pass the same
// conversion on to them.
enum TDVConversionMode : uint8_t {
    // Every paragraph takes the given paragraph style.
    cmParaStyle = 0,
    // Text takes the given text style (protected text keeps its own).
    cmTextStyle = 1,
    // The host's paragraph-style handler picks each new paragraph style.
    cmParaConversion = 2,
    // The host's text-style handler picks each new text style.
    cmTextConversion = 3,
    // Paragraph styles are rebuilt from a style template.
    cmParaTemplate = 4,
    // Text styles are rebuilt from a style template.
    cmTextTemplate = 5,
};

} // namespace dv
