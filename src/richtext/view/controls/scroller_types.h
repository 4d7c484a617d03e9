#pragma once

#include <cstdint>

namespace dv {

// Border of a scrolling control: none, or a single line (a sunken edge with 3-D look).
enum TBorderStyle : uint8_t { bsNone, bsSingle };

} // namespace dv
