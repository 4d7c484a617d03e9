#pragma once

#include "richtext/model/base/dv_error.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/view_messages.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace dv {

class TCustomDVData;
class TDVTableCellData;
class TDVTableInplaceDVData;
class TDVTableItemInfo;

// The in-place editor cannot be closed now (a press inside it is selecting cells).
class EDVTableInplaceError : public EDocViewError
{
public:
    using EDocViewError::EDocViewError;
};

// The editor laid exactly over a table cell while the cell is edited. The cell's items live in its document
// meanwhile. It takes its settings from the owning editor, scrolls only when its content is taller than the
// cell, passes undo and redo to the owning editor when it has nothing of its own, posts its mouse, click,
// jump and drag events to the outermost view, and hands Tab and cell-to-cell moves to the table.
class TDVTableInplaceEdit : public TDocViewEdit
{
public:
    // Messages the editor posts to itself.
    enum : int {
        dvimMoveToCell = 0x40A, // the editor moves to another cell or the caret out of the table (direction)
        dvimFreeSelf = 0xB021,  // the editor closes (its cell ended up in a cell selection)
    };
    // Tallest the editor gets; a taller cell gets a scrolling editor.
    static constexpr int MaxHeight = 10000;

    // Borderless, hidden, not an outermost document, no wheel step.
    TDVTableInplaceEdit();
    // The nested editor closes first, the cell takes its items back and the table's document the focus
    // (unless Closing).
    ~TDVTableInplaceEdit() override;

    TDVTableInplaceDVData &CellData() const;

    // The document holding the table, the table and the cell edited, bound by the table when it opens the
    // editor.
    TCustomDVData *HostDocument = nullptr;
    TDVTableItemInfo *Table = nullptr;
    TDVTableCellData *Cell = nullptr;
    int32_t TableItemNo = -1;
    int32_t Row = -1;
    int32_t Col = -1;
    // Closed as part of clearing the table's document: no reformat, OnCellEndEdit gets clearing true.
    bool Closing = false;
    // After the document was formatted.
    std::function<void(TDVTableInplaceEdit &sender)> OnFormatted;
    // The colour kept while the editor is shown as part of a cell selection.
    bv::TColor SavedColor = bv::clNone;
    // A left press inside the editor started a cell selection that was not released yet.
    bool MouseActionRunning = false;
    // The content changed (the table's EditorChanged).
    std::function<void(TDVTableInplaceEdit &sender, bool clearRedo)> InplaceChanged;
    // Held (above 0) while the table itself changes the editor's document: its changes are not reported to
    // the table then. Taken with TDVInplaceChangeLock.
    int32_t ChangeEventLock = 0;
    // Neither the cell nor the table has a colour: the view behind paints through.
    bool Transparent = false;
    // Time (ms, QDateTime::currentMSecsSinceEpoch) of the click that opened the editor; 0 none.
    int64_t ClickTime = 0;
    // The document is taller than the editor: the editor scrolls.
    bool Overflow = false;

    // Queues message (with its parameter) for the editor: it runs after the current event as an event of the
    // editor's own (its handler may free the editor), and not at all when the editor is gone by then.
    void PostMessage(int message, int param = 0);

    // Posts data to the outermost view (it arrives after the current event, when the editor may be gone).
    void PostToRoot(std::unique_ptr<TDVMessageData> data);

    // The current text and paragraph style notifications, as after the caret moved.
    void NotifyCurrentStyles();

    // The editor as part of a cell selection: the selection colour, or back to the kept colour.
    void ShowAsSelected(bool on);
    // The colour cell of Table shows, and whether the view behind paints through it (neither the cell, the
    // table nor its paragraph has a colour).
    void TakeCellColor(const TDVTableCellData &cell);

    void ScrollToY(int32_t y, bool redraw) override;
    void ScrollToX(int32_t x) override;
    void RedrawNested(bool refresh) override;
    // The owning editor's read-only state; false and no effect when the table is not in an editor.
    bool GetReadOnly() const override;
    void SetReadOnly(bool value) override;
    // The owning editor's gate.
    bool BeforeChange(bool allowWhileCaptured) override;
    void DoChange(bool clearRedo) override;
    // Its own history first; with nothing of its own, the owning editor's.
    void Undo() override;
    void Redo() override;
    // Undoes (with redo: redoes) the last group of the editor's own history, which a record of the owning
    // editor has just handed over; never passed on to the owning editor, whose step this is part of.
    void StepHandedHistory(bool redo);
    // Undo and redo requests and the questions whether they can run go to the owning editor, which passes
    // them back here while this editor has history of its own; false when the table is not in an editor.
    bool EditBoxRequest(TEditBoxRequest request) override;
    // The RTF import options are those of the control showing the table, so that what is read into a cell
    // is read as in the rest of the document.
    TDVRTFReaderProperties &GetRTFReadProperties() override;
    bool HasRTFReadProperties() const override;

protected:
    // A left press may start a cell selection in the table; while it runs, moves and the release go to the
    // view showing the table too.
    void MouseDown(int button, int shift, int x, int y) override;
    void MouseMove(int shift, int x, int y) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void Click() override;
    void DragDrop(QObject *source, int x, int y) override;
    void DoEndDrag(QObject *target, int x, int y) override;
    // A left press soon enough after the opening click arrives as a double click.
    void mousePressEvent(QMouseEvent *event) override;
    // Tab moves to the next cell, Shift+Tab to the previous one; Ctrl+Tab types as in any editor. The Tab
    // key goes no further either way.
    bool KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    // A typed Tab character is dropped unless Ctrl is down.
    void KeyPress(char &key) override;

private:
    // The editor control of the table's document; nullptr when that is not an editor's document.
    TCustomDocViewEdit *HostEditor() const;
    // The control showing the table's document.
    TCustomDocView *HostView() const;
    void HandleMessage(int message, int param);
    // A drop on the editor or the end of a drag from it, posted with (x, y) of the editor's client area
    // taken to the outermost view's.
    void PostDragEvent(TDVMessageKind kind, QObject *object, int x, int y);
};

} // namespace dv
