#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace dv_run {

// What one step of a random editing run does. The parameters of a step are plain numbers that the run
// interprets against the document as it is when the step runs (a row index modulo the row count, ...), so any
// list of steps is valid and a list replays exactly on the same starting document.
enum class TEditOpKind : uint8_t {
    // Keys sent to the editor the user works in (the innermost one).
    Type,      // 1 to 6 characters typed
    Backspace, // Backspace (Ctrl: a word)
    Delete,    // Delete (Ctrl: a word)
    Enter,     // Enter, or Shift+Enter (a line break)
    MoveCaret, // an arrow, Home, End, Ctrl+Home or Ctrl+End, with or without Shift
    UndoKey,   // Ctrl+Z
    RedoKey,   // Ctrl+Shift+Z
    // Public calls of the outermost editor (it passes them on to an open cell editor).
    TextStyle,  // ApplyTextStyle
    ParaStyle,  // ApplyParaStyle
    Copy,       // copies the selection
    Cut,        // CutToClipboard
    Paste,      // Paste
    Undo,       // Undo
    Redo,       // Redo
    CaretStyle, // the selection of the innermost editor collapsed to its caret, then ApplyTextStyle
    // Tables of the outermost document (skipped when it holds none) and the cell editor.
    InsertTable,    // a table of 1 to 4 rows and columns inserted at the caret of the innermost editor
    OpenCell,       // the cell editor opened on a cell, the caret at its start or end
    CloseCell,      // the cell editor closed
    TabCell,        // Tab or Shift+Tab in the open cell editor
    MergeCells,     // a rectangle of cells merged
    InsertRows,     // rows inserted (with the cell editor left open when it was)
    InsertCols,     // columns inserted
    DeleteRows,     // rows deleted
    DeleteCols,     // columns deleted
    CellRangeStyle, // a text style applied to a selected rectangle of cells
    BorderWidth,    // the table's or its cells' border width
    Colour,         // the table's colour, or one cell's
    ResizeCol,      // a column's border moved
    ResizeRow,      // a row's height set
    ClearCells,     // a selected rectangle of cells emptied by deleting the selection
    CellBreak,      // Shift+Enter (a line break) in the open cell editor, opened on a cell first when none is
    StaleResize,    // a column (or row) inserted without the host's layout bracket, then a column (row) resized
    MoveCell,       // the open cell editor (opened first when none is) moved to another cell: by arrow keys
                    // pressed until it leaves its cell, or by opening another cell's editor
    SameProperty,   // a property of the table or of a cell set to the value it has
    InsertLine,     // a horizontal line inserted at the caret of the innermost editor
    Drop,           // a line of text in the innermost editor clicked, selected and dragged with the mouse, moved
                    // or copied (Ctrl), to a table cell or another point of the outermost editor
    Count
};

struct TEditOp
{
    TEditOpKind Kind = TEditOpKind::Type;
    uint16_t A = 0;
    uint16_t B = 0;
    uint16_t C = 0;

    // "merge 3 1 7": the kind's name and the three parameters; Parse reads it back.
    std::string Text() const;
    static std::optional<TEditOp> Parse(const std::string &text);
    bool operator==(const TEditOp &) const = default;
};

// The weighted mixes of the runs: mostly text, mostly tables, a mix with frequent undo and redo, and a mix of
// edits inside cell editors whose runs end with a cell editor open on a style applied at an empty caret.
enum class TEditMix : uint8_t { TextHeavy, TableHeavy, UndoRedo, CellEditing };
constexpr TEditMix AllEditMixes[] = {TEditMix::TextHeavy, TEditMix::TableHeavy, TEditMix::UndoRedo,
                                     TEditMix::CellEditing};
const char *MixName(TEditMix mix);

// The steps of run seed in mix: the same seed gives the same list.
std::vector<TEditOp> DrawEditOps(uint32_t seed, TEditMix mix, int count);

// Steps from raw bytes (a fuzzer's input), 4 bytes a step: the kind, then the parameters; a last partial step
// is dropped.
std::vector<TEditOp> DecodeEditOps(const uint8_t *data, std::size_t size);
// Bytes that DecodeEditOps reads back as the same kinds with the low 12 bits of A and B (the decoder's range;
// C follows from the bytes), for the fuzzer's seeds.
std::vector<uint8_t> EncodeEditOps(const std::vector<TEditOp> &ops);

// One step a line, as Text writes it; an unreadable line is skipped.
std::string OpsText(const std::vector<TEditOp> &ops);
std::vector<TEditOp> ParseOps(const std::string &text);

} // namespace dv_run
