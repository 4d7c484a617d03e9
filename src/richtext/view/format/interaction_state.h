#pragma once

#include "richtext/view/controls/selecting_info.h"
#include "richtext/view/format/jump_info.h"

#include <cstdint>
#include <memory>

namespace dv {

class TCustomDVFormattedData;
class TCustomDVItemInfo;
class TDVCPInfo;

// Draws or erases the XOR feedback of its owner (a table while one of its borders is dragged) at (x, y).
using TDVXorDrawProc = void (*)(TCustomDVItemInfo *owner, TCustomDVFormattedData &document, bool forced, int x, int y);

// What a formatted document keeps only while it is shown and used: the hyperlink areas of its layout, the
// mouse tracking, the XOR feedback and the last visible checkpoint. A document makes it on first use, so
// that one never shown (a table cell read from a file) does not carry it.
struct TDVInteractionState
{
    // PlacedVOffs while the controls are not placed.
    static constexpr int32_t NotPlaced = INT32_MIN;

    // The item drawn in the current-item state.
    TCustomDVItemInfo *CurrentItem = nullptr;
    // The scroll offsets at which the controls were last placed.
    int32_t PlacedHOffs = 0;
    int32_t PlacedVOffs = NotPlaced;
    // Checkpoint last reported as visible.
    TDVCPInfo *VisibleCheckpoint = nullptr;
    // The XOR feedback drawer and its owner.
    TDVXorDrawProc XorCallback = nullptr;
    TCustomDVItemInfo *XorOwner = nullptr;
    // The item (a table) that handles the mouse itself.
    TCustomDVItemInfo *CaptureItem = nullptr;
    // The nested document that tracks the mouse.
    TCustomDVFormattedData *CaptureData = nullptr;
    // Word-granular state while the mouse selects in word or paragraph mode.
    std::unique_ptr<TDVSelectingInfo> SelectingInfo;
    TDVJumpList JumpList;
    int32_t XorX = 0;
    int32_t XorY = 0;
    int32_t HotJumpId = -1;
    int32_t HotDrawItemNo = -1;
    int32_t PressedJumpId = -1;
    // The draw item under the last press; -1 none.
    int32_t PressedDrawItemNo = -1;
    bool XorDrawn = false;
};

} // namespace dv
