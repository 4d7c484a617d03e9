// Opening the in-place cell editor over a cell, and keeping it over the cell as the table moves and the
// editor's content grows or shrinks.
#include "richtext/view/controls/doc_view_accessible_announcer.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_cell_editor_change_lock.h"
#include "richtext/view/table/table_cell_editor_data.h"
#include "richtext/view/table/table_cell_editor_support.h"
#include "richtext/view/table/table_item_info.h"

#include <QDateTime>

#include <algorithm>
#include <functional>

namespace dv {

namespace {

// The editor takes the look and the events of the view that shows the table, and the editing settings of
// that view when it is an editor.
void TakeHostSettings(TDVTableInplaceEdit &editor, TCustomDocView &host)
{
    // Measured as the view measures the table around it.
    editor.SetTextMetricsSource(host.GetCanvas().MetricsSource());
    editor.SetBiDiMode(host.BiDiMode());
    editor.Cursor = host.Cursor;
    editor.Delimiters = host.Delimiters;
    editor.DVFTextStylesReadMode = host.DVFTextStylesReadMode;
    editor.DVFParaStylesReadMode = host.DVFParaStylesReadMode;
    if (auto *hostEditor = dynamic_cast<TCustomDocViewEdit *>(&host)) {
        editor.AssignEvents(*hostEditor);
        editor.SetEditorOptions(hostEditor->EditorOptions() | dvoWantTabs);
        editor.SetUndoLimit(hostEditor->UndoLimit() != 0 ? -1 : 0);
    }
}

// Whether the table's line, as the last layout left it, is what makes the document wider than its window: then
// a narrower table lets the whole document narrow. lineMinWidth is the line's minimal width as last measured;
// calls that change the table while its cell is edited (a column resized, borders) may have changed it since,
// so the line's laid-out width counts too.
bool SetsDocumentWidth(TCustomDVFormattedData &document, int itemNo, int lineMinWidth)
{
    if (lineMinWidth >= document.DocumentWidth)
        return true;
    const int windowWidth = document.GetWidth() - document.GetLeftMargin() - document.GetRightMargin();
    if (document.DocumentWidth <= windowWidth)
        return false;
    const TDVDrawLineInfo &line = document.DrawItem(document.GetFirstDrawItemOfItem(itemNo));
    return line.Left + line.Width - document.GetLeftMargin() >= document.DocumentWidth;
}

// The minimal width of the cell an editor edits, measured as the table's layout measures it, so that every
// change the layout would see is seen.
int EditedContentMinWidth(const TDVTableInplaceEdit &editor)
{
    return editor.Cell->GetContentMinWidth(nullptr, nullptr);
}

} // namespace

void TDVTableItemInfo::EditCell(int itemNo, int row, int col, bool skipEditingEvent, bool rememberClick,
                                bool caretToEnd, bool caretToStart, bool jumpMode)
{
    auto *main = dynamic_cast<TDVEditDVData *>(Rows->MainDVData);
    TDVTableCellData *cell =
        row >= 0 && row < Rows->Count() && col >= 0 && col < Rows->GetColCount() ? GetCell(row, col) : nullptr;
    if ((State & dvtsInserted) == 0 || main == nullptr || cell == nullptr)
        return;
    if (!skipEditingEvent && !CanEditCell(row, col))
        return;
    if (itemNo == -1)
        itemNo = GetMyItemNo();

    DestroyInplaceEditor(true);
    if (auto *chosen = dynamic_cast<TCustomDVFormattedData *>(main->GetChosenDVData()))
        main->CloseInplaceEditor(chosen);
    Deselect();
    main->SelectionHolder = nullptr;
    main->SetCurrentItem(nullptr);
    main->SetSelectionBounds(itemNo, itemNo, 1, 1);
    main->SelectionChanged(false);

    TCustomDocViewEdit *hostEditor = EditorOf(main);
    jumpMode = jumpMode || (hostEditor != nullptr && hostEditor->GetReadOnly());
    EditLineMinWidth = main->GetLineMinWidthOnCanvas(itemNo);

    auto owned = std::make_unique<TDVTableInplaceEdit>();
    TDVTableInplaceEdit &editor = *owned;
    InplaceEditor = std::move(owned);
    // Moving the cell's items in and setting the editor up is no edit of the table's document.
    const TDVInplaceChangeLock settingUp(editor);
    editor.HostDocument = main;
    editor.Table = this;
    editor.InplaceChanged = [this](TDVTableInplaceEdit &sender, bool clearRedo) { EditorChanged(sender, clearRedo); };
    editor.OnCaretGetOut = &TDVTableItemInfo::EditorCaretGetOut;
    auto *host = dynamic_cast<TCustomDocView *>(main->GetParentControl());
    if (host != nullptr) {
        TakeHostSettings(editor, *host);
        editor.OnDVMouseDown = std::bind_front(&TDVTableItemInfo::EditorDVMouseDown, this);
        editor.OnDVMouseUp = std::bind_front(&TDVTableItemInfo::EditorDVMouseUp, this);
        editor.OnControlAction = std::bind_front(&TDVTableItemInfo::EditorControlAction, this);
        editor.OnMouseMove = std::bind_front(&TDVTableItemInfo::EditorMouseMove, this);
        editor.OnDragOver = std::bind_front(&TDVTableItemInfo::EditorDragOver, this);
        editor.OnDragDrop = std::bind_front(&TDVTableItemInfo::EditorDragDrop, this);
    }
    editor.TakeCellColor(*cell);
    if (host != nullptr)
        editor.setParent(host->viewport());
    editor.SetVScrollVisible(false);
    editor.SetHScrollVisible(false);

    main->GetItemClientCoords(itemNo, DocX, DocY);
    const int shift = cell->GetVAlignShift();
    SetInplaceBounds(DocX + cell->Left, DocY + cell->Top + shift, cell->Height - shift, cell->Width);
    editor.Options = main->GetOptions();
    editor.DVFOptions = main->GetDVFOptions();
    editor.RTFOptions = main->GetRTFOptions();
    editor.SetStyle(main->GetStyle());
    editor.SetVSmallStep(1);

    TDVTableInplaceDVData &data = editor.CellData();
    editor.Cell = cell;
    data.MoveItemsFrom(cell);
    editor.Row = row;
    editor.Col = col;
    editor.TableItemNo = itemNo;
    editor.LeftMargin = editor.RightMargin = editor.TopMargin = editor.BottomMargin = CellPadding;
    data.UndoList().OwnerData = data.GetAbsoluteRootData();
    data.RedoList().OwnerData = data.GetAbsoluteRootData();

    editor.Format();
    // The cell's text was there before the editor opened: assistive technology learns it as the editor's
    // text, not as an insertion.
    RememberAccessibleState(editor);
    if (editor.viewport()->height() < data.DocumentHeight)
        editor.Overflow = true;
    if (rememberClick)
        editor.ClickTime = QDateTime::currentMSecsSinceEpoch();
    if (jumpMode)
        data.EnterJumpMode(true);

    editor.setVisible(true);
    MakeCellChosen(row, col);
    EditorMinWidth = EditedContentMinWidth(editor);
    const int last = data.GetItemCount() - 1;
    if (caretToEnd)
        data.SetSelectionBounds(last, last, data.GetItemEndOffset(last), data.GetItemEndOffset(last));
    if (caretToStart)
        data.SetSelectionBounds(0, 0, data.GetItemStartOffset(0), data.GetItemStartOffset(0));
    if (caretToEnd || caretToStart)
        data.UpdateCaret(true, false, true);
    editor.NotifyCurrentStyles();
    FocusInplaceControl(&editor);
}

void TDVTableItemInfo::SetInplaceBounds(int left, int top, int height, int width)
{
    TDVTableInplaceEdit *editor = GetInplaceEdit();
    if (editor == nullptr)
        return;
    editor->Overflow = height > TDVTableInplaceEdit::MaxHeight;
    editor->SetFullRedrawOnScroll(editor->Overflow);
    height = std::min(height, TDVTableInplaceEdit::MaxHeight);
    editor->setGeometry(left, top, width, height);
    TDVTableInplaceDVData &data = editor->CellData();
    if ((State & dvtsPaddingChanged) != 0) {
        editor->LeftMargin = editor->RightMargin = editor->TopMargin = editor->BottomMargin = CellPadding;
        data.FormatForced();
    }
    if (data.DocumentHeight > 0 && height < data.DocumentHeight)
        editor->Overflow = true;
    State &= ~dvtsPaddingChanged;
}

void TDVTableItemInfo::MoveTo(int x, int y)
{
    if (const TDVTableInplaceEdit *editor = GetInplaceEdit(); editor != nullptr && editor->Cell != nullptr) {
        TDVTableCellData &cell = *editor->Cell;
        const int shift = cell.GetVAlignShift();
        TDVScroller::SetControlTag(GetInplaceEdit(), y + cell.Top + shift);
        const int top = std::clamp(TDVScroller::ControlTag(GetInplaceEdit()), -TDVTableInplaceEdit::MaxHeight,
                                   TDVTableInplaceEdit::MaxHeight);
        SetInplaceBounds(x + cell.Left, top, cell.Height - shift, cell.Width);
        // Laid out for the new width keeping the caret and the selection where they are: a keystroke that
        // changed the cell's size goes on at the caret, not at the start of the cell.
        TDVTableInplaceDVData &data = GetInplaceEdit()->CellData();
        data.Format(true, true, true, 0, data.GetCanvas(), false, false, false);
    }
    OriginX = x;
    OriginY = y;
    TDVFullLineItemInfo::MoveTo(x, y);
}

void TDVTableItemInfo::LayOutEditorDocument(bool force, bool reformatEditor)
{
    TDVTableInplaceEdit *editor = GetInplaceEdit();
    if (editor == nullptr || editor->Cell == nullptr)
        return;
    // The edited cell's column got another width: the rows are measured next from the editor's document, so it
    // is laid out at the new width now (MoveTo places the editor afterwards), not only when the editor moves.
    const bool widthChanged = editor->width() != editor->Cell->Width;
    if (!force && !reformatEditor && !widthChanged)
        return;
    if (widthChanged)
        editor->resize(editor->Cell->Width, editor->height());
    // The style sheet or the sizes of items may have changed: the tables in the editor's document are laid out
    // too, so that the rows measured next and the document the cell gets back when the editor closes are
    // current. The caret keeps its place.
    TDVTableInplaceDVData &data = editor->CellData();
    data.Format(true, true, true, 0, data.GetCanvas(), false, force, reformatEditor);
}

void TDVTableItemInfo::NumberEditorJumps(int &nextId)
{
    TDVTableInplaceEdit *editor = GetInplaceEdit();
    const int first = Rows->MainDVData != nullptr ? Rows->MainDVData->FirstJumpNo : 0;
    editor->SetFirstJumpNo(nextId + first);
    nextId += editor->CellData().TDVEditDVData::EnterJumpMode(true);
}

void TDVTableItemInfo::EditorChanged(TDVTableInplaceEdit &editor, bool clearRedo)
{
    FitEditedCell(editor);
    ChangedEx(clearRedo);
}

void TDVTableItemInfo::FitEditedCell(TDVTableInplaceEdit &editor)
{
    TDVTableInplaceDVData &data = editor.CellData();
    auto *main = dynamic_cast<TDVEditDVData *>(Rows->MainDVData);
    if ((State & dvtsResizingEditor) != 0 || main == nullptr || GetInplaceEdit() != &editor || editor.Cell == nullptr)
        return;
    // The columns share the table's width by their cells' minimal widths: an edit that changes the edited
    // cell's minimal width lays the table out again also when the editor kept its size, so that text typed
    // and taken back leaves the columns as a fresh layout of the same cells has them.
    const bool resized = std::exchange(data.SizeChanged, false);
    const int minWidth = EditedContentMinWidth(editor);
    if (!resized && minWidth == EditorMinWidth)
        return;
    FormattingInfo.Width = 0;
    State |= dvtsResizingEditor;
    const QRect bounds = editor.geometry();
    try {
        const int itemNo = GetMyItemNo();
        bool whole = false;
        if (minWidth != EditorMinWidth) {
            EditorMinWidth = minWidth;
            const int lineWidth = main->GetLineMinWidthOnCanvas(itemNo);
            whole = lineWidth != EditLineMinWidth &&
                    (lineWidth > main->DocumentWidth || SetsDocumentWidth(*main, itemNo, EditLineMinWidth));
            EditLineMinWidth = lineWidth;
        }
        // A layout of the whole document that is not forced lays nothing out while the document keeps its
        // width; here the table's columns changed, so it is forced.
        main->ReformatAroundItem(whole, whole, false, itemNo, true);
    } catch (...) {
        data.SizeChanged = false;
        State &= ~dvtsResizingEditor;
        throw;
    }
    data.SizeChanged = false;
    State &= ~dvtsResizingEditor;
    if (editor.geometry() != bounds)
        if (QWidget *host = DocumentWindow(main))
            host->update();
    if (auto *outer = dynamic_cast<TDVTableInplaceEdit *>(EditorOf(main)); outer != nullptr && outer->Table != nullptr)
        outer->Table->FitEditedCell(*outer);
}

} // namespace dv
