/*
 * Changes the visible border sides and the background picture of a table or one of its cells so
 * that the change can be undone. The entry points for an open document start an undo group and
 * call the undoable setters, which record the old state and apply the new one. Performing a record
 * goes through the same helpers and so records its own inverse. Border sides are recorded by
 * value, while a picture object itself moves between the background and the record.
 */
#include "richtext/view/table/table_props_records.h"

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/boolean_rect.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/unused_group_drop.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"
#include "richtext/view/table/table_undo_recorder.h"

#include <QWidget>

namespace dv {

namespace {

// The target of the border and picture records: the cell at (row, col), or the table when row or col is
// below 0.
TDVBooleanRect &BordersOf(TDVTableItemInfo &table, int row, int col)
{
    return row < 0 || col < 0 ? table.VisibleBorders : ExistingCell(table, row, col).VisibleBorders;
}

// Returns the owning pointer itself, not the background, so that SwapPicture can create a missing
// background or drop an empty one in place.
std::unique_ptr<TDVBackground> &BackgroundOf(TDVTableItemInfo &table, int row, int col)
{
    return row < 0 || col < 0 ? table.Background : ExistingCell(table, row, col).BackgroundHolder();
}

// Records the sides as they are before a change.
void RecordBorders(TDVEditDVData &editor, int itemNo, int row, int col, const TDVBooleanRect &sides)
{
    auto *record = TDVTableUndoRecorder(editor, itemNo).Add<TDVUndoModifyVisibleBorders>(false, false);
    if (record == nullptr)
        return;
    record->Row = row;
    record->Col = col;
    record->Left = sides.Left;
    record->Right = sides.Right;
    record->Top = sides.Top;
    record->Bottom = sides.Bottom;
}

// The background takes picture itself (none: no picture) and hands back the one it held; a background
// left empty goes. The table's document restarts its animations and an open cell editor repaints.
std::unique_ptr<TGraphic> SwapPicture(TDVTableItemInfo &table, std::unique_ptr<TDVBackground> &background,
                                      std::unique_ptr<TGraphic> picture)
{
    // Taken out first, as the caller has to receive the old picture object before a new one takes
    // its place.
    std::unique_ptr<TGraphic> old = background != nullptr ? background->TakeImage() : nullptr;
    TCustomDVData *document = table.Rows->MainDVData;
    // No picture and an empty picture are treated alike: the old one is gone and no background is
    // created for the new one.
    if (picture != nullptr && !picture->Empty()) {
        if (background == nullptr)
            background = std::make_unique<TDVBackground>(false);
        background->SetImage(std::move(picture), document != nullptr ? document->GetDoInPaletteMode() : dvpaDoNothing,
                             document != nullptr ? document->GetLogPalette() : nullptr);
    }
    if (background != nullptr && background->IsEmpty())
        background.reset();
    if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(document))
        formatted->ResetAnimation();
    if (table.InplaceEditor != nullptr)
        table.InplaceEditor->update();
    return old;
}

// Keeps the picture a change replaced in a new record; it is freed when nothing records.
void RecordPicture(TDVEditDVData &editor, int itemNo, int row, int col, std::unique_ptr<TGraphic> old)
{
    auto *record = TDVTableUndoRecorder(editor, itemNo).Add<TDVUndoModifyBackgroundImage>(false, false);
    if (record == nullptr)
        return;
    record->Row = row;
    record->Col = col;
    record->Image = std::move(old);
}

} // namespace

void SetVisibleBordersUndoable(TDVEditDVData &editor, int itemNo, TDVTableItemInfo &table, int row, int col,
                               const TDVBooleanRect &value)
{
    TDVBooleanRect &borders = BordersOf(table, row, col);
    if (borders.IsEqual(value))
        return;
    // Has to come before SetValues: borders refers to the live sides, and afterwards the old ones
    // would be lost.
    RecordBorders(editor, itemNo, row, col, borders);
    borders.SetValues(value.Left, value.Top, value.Right, value.Bottom);
}

void SetBackgroundImageUndoable(TDVEditDVData &editor, int itemNo, TDVTableItemInfo &table, int row, int col,
                                const TGraphic *picture)
{
    std::unique_ptr<TDVBackground> &background = BackgroundOf(table, row, col);
    // Compares objects, not contents: an equal picture held in another object counts as a change.
    // No picture over no picture returns here.
    if (picture == (background != nullptr ? background->GetImage() : nullptr))
        return;
    // Copied before the background is touched, so a copy that throws leaves the old picture in
    // place.
    std::unique_ptr<TGraphic> copy = picture != nullptr ? CopyGraphic(*picture) : nullptr;
    // SwapPicture runs first, as an argument, so the new picture is already shown when the old one
    // goes into the record.
    RecordPicture(editor, itemNo, row, col, SwapPicture(table, background, std::move(copy)));
}

bool ChangeVisibleBordersInEditor(TDVTableItemInfo &table, int row, int col, const TDVBooleanRect &value)
{
    TDVEditDVData *editor = OwnerEditor(table);
    if (editor == nullptr)
        return false;
    editor->OpenUndoGroup(dvugItemModification, QString(), true);
    const TDVUnusedGroupDrop unchanged(editor->UndoList());
    SetVisibleBordersUndoable(*editor, table.GetMyItemNo(), table, row, col, value);
    // Also true when the sides were equal and nothing was recorded: it tells the caller that the
    // editor has dealt with the request.
    return true;
}

bool ChangeBackgroundImageInEditor(TDVTableItemInfo &table, int row, int col, const TGraphic *picture)
{
    TDVEditDVData *editor = OwnerEditor(table);
    if (editor == nullptr)
        return false;
    editor->OpenUndoGroup(dvugItemModification, QString(), true);
    const TDVUnusedGroupDrop unchanged(editor->UndoList());
    SetBackgroundImageUndoable(*editor, table.GetMyItemNo(), table, row, col, picture);
    return true;
}

TDVPropertyObject CellPropertyTarget(TDVEditDVData &editData, int itemNo, int row, int col)
{
    return CellPropertyObject(ExistingCell(TableAtItem(editData, itemNo), row, col));
}

void TDVUndoModifyVisibleBorders::Perform(TDVUndoEditData &editData)
{
    TDVEditDVData &editor = EditDataOf(editData);
    TDVBooleanRect &borders = BordersOf(TableAtItem(editor, ItemNo), Row, Col);
    // The present sides are recorded before the kept ones return. If Left is kept as false and is
    // now true, the new record holds true and performing that one turns the side on again.
    RecordBorders(editor, ItemNo, Row, Col, borders);
    borders.SetValues(Left, Top, Right, Bottom);
}

void TDVUndoModifyBackgroundImage::Perform(TDVUndoEditData &editData)
{
    TDVEditDVData &editor = EditDataOf(editData);
    TDVTableItemInfo &table = TableAtItem(editor, ItemNo);
    // Image is moved out, so this record can give its picture back only once; the picture it
    // replaces moves on into the new record.
    RecordPicture(editor, ItemNo, Row, Col, SwapPicture(table, BackgroundOf(table, Row, Col), std::move(Image)));
}

} // namespace dv
