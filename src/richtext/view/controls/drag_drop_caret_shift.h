#pragma once

namespace dv {

class TCustomDVFormattedData;
class TDVDragDropCaretInfo;

// Keeps the drop caret at the same place of the text while the selection of the document that holds it is
// deleted: a drag moved within one editor deletes the dragged text before the drop inserts it, and the
// items after the selection are shortened, removed or joined by the deletion.
class TDVDropCaretShift
{
public:
    // Reads the drop caret and the selection of document before the deletion.
    explicit TDVDropCaretShift(TCustomDVFormattedData &document);
    TDVDropCaretShift(const TDVDropCaretShift &) = delete;
    TDVDropCaretShift &operator=(const TDVDropCaretShift &) = delete;

    // The drop caret lies in the selection: the selection must not be deleted.
    bool InsideSelection() const { return FInside; }
    // After the deletion: a caret that lay after the selection goes to the same place among the remaining
    // items.
    void Apply();

private:
    TCustomDVFormattedData &FDocument;
    // nullptr: the caret stays as it is.
    TDVDragDropCaretInfo *FCaret = nullptr;
    // The caret's character index from the document's start once the selection is gone.
    int FLinear = 0;
    bool FInside = false;
};

} // namespace dv
