#pragma once

namespace dv {

// What the editor's deletion asks of the item that holds the selection (a table with selected cells). An
// item without it cannot delete its selection.
class TDVHeldSelectionDeletion
{
public:
    // The held selection may be deleted (its cells cleared).
    virtual bool CanDeleteHeldSelection() = 0;
    // Deletes the held selection as one undoable change.
    virtual void DeleteHeldSelection() = 0;

protected:
    ~TDVHeldSelectionDeletion() = default;
};

} // namespace dv
