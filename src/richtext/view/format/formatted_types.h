#pragma once

#include <cstdint>

namespace dv {

// State bits of a formatted document (TCustomDVData::State) besides those the item store sets.
constexpr uint32_t dvstMakingSelection = 1u << 0;  // the mouse is selecting
constexpr uint32_t dvstLineSelection = 1u << 1;    // the mouse selects whole lines
constexpr uint32_t dvstDrawHover = 1u << 2;        // the mouse hovers over a hyperlink
constexpr uint32_t dvstFormattingLocked = 1u << 3; // Format does nothing
constexpr uint32_t dvstDblClickedWord = 1u << 4;   // a double click just selected a word
constexpr uint32_t dvstBackgroundPaletteUpdate = 1u << 5;
constexpr uint32_t dvstCompletelySelected = 1u << 6; // the document is selected as a whole
constexpr uint32_t dvstNoControlPlacement = 1u << 8; // embedded controls are not moved after formatting
constexpr uint32_t dvstClosingCellEditor = 1u << 9;  // an in-place cell editor is being closed
constexpr uint32_t dvstInsideDeselect = 1u << 12;    // Deselect runs
constexpr uint32_t dvstClosingEditorFromView = 1u << 13;
constexpr uint32_t dvstScrollingLocked = 1u << 14; // the view ignores ScrollTo and HScrollTo
constexpr uint32_t dvstDragStartPending = 1u << 25;
constexpr uint32_t dvstDragSourceDeletes = 1u << 26;
constexpr uint32_t dvstDragNoButtonDownYet = 1u << 27;

// The bits the mouse sets while it selects or hovers; formatting again clears them.
constexpr uint32_t dvstMouseStates = dvstMakingSelection | dvstLineSelection | dvstDrawHover;

// Document flags (GetDocumentFlags): what kind of document is formatted and how.
constexpr uint16_t dvflUseJumps = 0x0001;           // hyperlink areas are collected while formatting
constexpr uint16_t dvflTrim = 0x0002;               // a space at a soft line break is consumed
constexpr uint16_t dvflNoControlPlacement = 0x0004; // embedded controls are not placed
constexpr uint16_t dvflUseExternalLeading = 0x0008;
constexpr uint16_t dvflPrinting = 0x0020; // draw items for printing
constexpr uint16_t dvflPrinter = 0x0040;  // the target is a printer
constexpr uint16_t dvflEditor = 0x0080;
constexpr uint16_t dvflRoot = 0x0100; // the outermost document
constexpr uint16_t dvflReadOnlyEditorDrops = 0x0200;
constexpr uint16_t dvflStyleResolution = 0x0400; // font heights from the style sheet's own resolution
constexpr uint16_t dvflWindowText = 0x0800;      // window-text messages are answered

// When a view reports checkpoints scrolled into sight.
enum TCPEventKind : uint8_t { cpeNone = 0, cpeAsSectionStart = 1, cpeWhenVisible = 2 };

// What a document tells the editor at the outermost level (EditorNotification): it changed, as a new edit that
// ends what could be redone, or as an undo or redo step that keeps it.
enum TDVEditorNotification : uint8_t { dvenChanged = 0, dvenChangedKeepRedo = 1 };

// A page break placed by pagination rather than by the document: before the character at Offset of item
// ItemNo; ExtraData -1 when unused.
struct TDVSoftPageBreakInfo
{
    int32_t ItemNo = 0;
    int32_t Offset = 0;
    int32_t ExtraData = -1;
};

} // namespace dv
