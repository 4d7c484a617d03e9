#pragma once

#include <cstdint>

namespace dv {

// State bit of an editable document: set while a restyling lays its paragraphs out again, so that the
// selection changes of that reformat are not taken for the user's.
constexpr uint32_t dvstStyleReformatting = 1u << 23;
// State bit of a scratch editor's document: set while it restyles the content of a table cell for the
// table. The editor's current style belongs to no caret the user placed then, so it is not converted.
constexpr uint32_t dvstApplyingToCells = 1u << 24;

} // namespace dv
