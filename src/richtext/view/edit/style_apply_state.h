#pragma once

#include <cstdint>

namespace dv {

// State bit of an editable document: set while a restyling lays its paragraphs out again, so that the
// selection changes of that reformat are not taken for the user's.
constexpr uint32_t dvstStyleReformatting = 1u << 23;

} // namespace dv
