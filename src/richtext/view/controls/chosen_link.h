#pragma once

class QWidget;

namespace dv {

// What a control needs of the nested document (a table cell) in which an in-place editor is open.
// The view's document classes answer it.
class TDVChosenData
{
public:
    virtual ~TDVChosenData() = default;
    // The document that holds the content: the editor's own document while a cell is edited in
    // place, else the document itself.
    virtual TDVChosenData *GetContentData() = 0;
    // Drops the selection without firing the selection event.
    virtual void DeselectWithoutEvent() = 0;
    // The editor control open on this document, or nullptr.
    virtual QWidget *GetInplaceEditor() = 0;
};

// What a control needs of the item (a table) that owns its in-place editor.
class TDVChosenItem
{
public:
    virtual ~TDVChosenItem() = default;
    // The control no longer edits inside this item (a table drops its chosen cell).
    virtual void Unchoose() = 0;
};

} // namespace dv
