#pragma once

#include <cstdint>

namespace dv {

// The control settings a document forwards to its root. Each is a bit set stored as the control keeps it.
using TDVOptions = uint32_t;
using TDVFOptions = uint32_t;
using TDVRTFOptions = uint8_t;
using TDVFReaderStyleMode = uint8_t;
// Bits set while the native format was read (1 unknown picture class, 2 control that cannot be created,
// 8 image index beyond the image list, 0x40 unreadable picture data, ...).
using TDVFWarnings = uint8_t;

// The document options that the document model itself reads.
// The view scrolls to the end after text was appended.
constexpr TDVOptions dvoScrollToEnd = 1u << 2;
// Lines wrap at the window's width whatever the minimal or maximal text width.
constexpr TDVOptions dvoClientTextWidth = 1u << 3;
constexpr TDVOptions dvoShowCheckpoints = 1u << 4;
constexpr TDVOptions dvoShowPageBreaks = 1u << 5;
// Item and checkpoint tags are strings owned by their holders instead of integers.
constexpr TDVOptions dvoTagsArePChars = 1u << 6;
constexpr TDVOptions dvoShowItemHints = 1u << 17;
constexpr TDVOptions dvoShowSpecialCharacters = 1u << 18;

// Document state bits that the item store sets.
constexpr uint32_t dvstClearing = 128;
constexpr uint32_t dvstLoadingBlock = 131072;
constexpr uint32_t dvstResetOnClear1 = 2097152;
constexpr uint32_t dvstResetOnClear2 = 4194304;

} // namespace dv
