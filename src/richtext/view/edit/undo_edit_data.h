#pragma once

#include <QString>

#include <cstdint>

namespace dv {

class TCustomDVFormattedData;
class TDVUndoList;

// What undoing and redoing need of an editable document: its two lists, the group openings that steer
// where the inverse changes are recorded, and the services of the layers above the formatted document
// (formatting passes, live spelling, the selection). The editor's document data implements it; the undo
// lists and records see the editor only through it.
class TDVUndoEditData
{
public:
    // The editable document seen as a formatted document: items, draw items, document width.
    virtual TCustomDVFormattedData &FormattedData() = 0;
    virtual TDVUndoList &UndoList() = 0;
    virtual TDVUndoList &RedoList() = 0;

    // Opens a group of the undo list at the caret (flush: first tell an open cell editor to move its
    // history into this document) and records into the undo list from now on, or nowhere (false) when it refuses.
    virtual bool OpenUndoGroup(uint8_t kind, const QString &caption, bool flush) = 0;
    // The same on the redo list.
    virtual bool OpenRedoGroup(uint8_t kind, const QString &caption) = 0;

    // Partial reformatting: widens a draw-item range to whole paragraphs plus one neighbour paragraph on
    // each side; lays the lines of a draw-item range out again with itemShift items added (negative:
    // removed); the minimal width of the line that holds an item, and of the whole document, on the
    // document's canvas.
    virtual void GetReformatParaRange(int firstDrawNo, int lastDrawNo, int &rangeFirst, int &rangeLast) = 0;
    virtual void ReformatLines(int firstDrawNo, int lastDrawNo, int itemShift) = 0;
    virtual int GetLineMinWidthOnCanvas(int itemNo) = 0;
    virtual int GetMinDocumentWidth() = 0;
    // The formatting pass over the whole document, forced even when the width did not change.
    virtual void FormatForced() = 0;

    // The text of items from itemNo on changed: live spelling starts again there.
    virtual void ItemTextChanged(int itemNo) = 0;
    // A table-cell editor is open in the control (it keeps its own caret).
    virtual bool IsCellEditorActive() = 0;
    // Collapses the selection to the caret at (itemNo, offset) and tells the control.
    virtual void SetCaretAndNotify(int itemNo, int offset) = 0;
    // Runs the formatting pass over the whole outermost document.
    virtual void FormatRootDocument() = 0;

protected:
    ~TDVUndoEditData() = default;
};

} // namespace dv
