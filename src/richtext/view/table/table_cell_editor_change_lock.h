#pragma once

#include "richtext/view/table/table_cell_editor.h"

#include <QPointer>

namespace dv {

// Holds the change-event lock of a cell editor for its lifetime: the editor's changes meanwhile are not
// reported to its table. Locks nest; an editor freed while locked is left alone.
class TDVInplaceChangeLock
{
public:
    explicit TDVInplaceChangeLock(TDVTableInplaceEdit &editor) : FEditor(&editor) { ++editor.ChangeEventLock; }
    ~TDVInplaceChangeLock()
    {
        if (FEditor != nullptr)
            --FEditor->ChangeEventLock;
    }
    TDVInplaceChangeLock(const TDVInplaceChangeLock &) = delete;
    TDVInplaceChangeLock &operator=(const TDVInplaceChangeLock &) = delete;

private:
    QPointer<TDVTableInplaceEdit> FEditor;
};

} // namespace dv
