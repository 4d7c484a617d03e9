// The in-place cell editor's document: it answers for the cell whose items it holds.
#include "richtext/view/table/table_cell_editor_data.h"

#include "platform/canvas.h"
#include "richtext/model/draw/background.h"
#include "richtext/view/controls/view_messages.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

using bv::platform::Canvas;
using bv::platform::TRect;

// Most questions about parents, the root, the origin, item backgrounds and hints follow one path:
// Cell() looks up the bound cell, which answers, and the TDVEditDVData base answers when there is
// none. Cell() reads Editor afresh on each call, so the answers switch as soon as Editor or its
// Cell changes. Formatting, jumps, double clicks and scroll requests travel outward instead,
// through Editor to its callback, its host document or the root view. Painting works inward, from
// the host through the table to the cell.
TDVTableInplaceDVData::TDVTableInplaceDVData(TCustomDocView &docView) : TDVEditDVData(docView) {}

TDVTableCellData *TDVTableInplaceDVData::Cell() const
{
    return Editor != nullptr ? Editor->Cell : nullptr;
}

TCustomDVData *TDVTableInplaceDVData::GetSourceData()
{
    return Cell() != nullptr ? Cell() : TDVEditDVData::GetSourceData();
}

TCustomDVData *TDVTableInplaceDVData::GetAbsoluteParentData() const
{
    return Cell() != nullptr ? Cell()->GetAbsoluteParentData() : TDVEditDVData::GetAbsoluteParentData();
}

TCustomDVData *TDVTableInplaceDVData::GetAbsoluteRootData()
{
    return Cell() != nullptr ? Cell()->GetAbsoluteRootData() : TDVEditDVData::GetAbsoluteRootData();
}

void TDVTableInplaceDVData::AdjustScrollBars(int width, int height, bool redraw)
{
    TDVEditDVData::AdjustScrollBars(width, height, redraw);
    // Raised on each call, even for unchanged sizes. FitEditedCell swaps it for false before it
    // lays the table out, and clears it again afterwards so that its own layout does not count as
    // another edit.
    SizeChanged = true;
}

TDVBackground *TDVTableInplaceDVData::GetBackground()
{
    TDVTableCellData *cell = Cell();
    // A completely selected cell falls through to the editor's own background even when it has one
    // itself.
    if (cell != nullptr && (cell->State & dvstCompletelySelected) == 0 && cell->Background() != nullptr)
        return cell->Background();
    return TDVEditDVData::GetBackground();
}

void TDVTableInplaceDVData::PaintBackground(Canvas &canvas, const TRect &rect)
{
    TDVTableCellData *cell = Cell();
    TDVTableItemInfo *table = cell != nullptr ? cell->GetTable() : nullptr;
    // The document's own background over the whole cell height, the content shifted down by its alignment.
    auto paintOwn = [&](TDVBackground &background, bv::TColor color) {
        // EditCell places the editor this far below the cell's top, so -shift is that top in the
        // editor's coordinates. With a shift of 12 and a document 40 high, Draw gets -12 and 52.
        const int shift = cell != nullptr ? cell->GetVAlignShift() : 0;
        background.Draw(canvas, rect, GetHOffs(), GetVOffs(), 0, -shift, DocumentWidth, DocumentHeight + shift, color,
                        false);
    };
    // A table implies a cell, and a cell implies an Editor, so the code below this branch uses all
    // three without testing them.
    if (table == nullptr || (cell->State & dvstCompletelySelected) != 0) {
        if (TDVBackground *background = GetBackground())
            paintOwn(*background, GetColor());
        else
            TDVEditDVData::PaintBackground(canvas, rect);
        return;
    }
    TDVTableInplaceEdit &editor = *Editor;
    // The host's layer comes first because the table and the cell paint over it. For an editor at
    // x 30, a rect from 0 to 100 becomes 30 to 130 for the host.
    if (editor.Transparent)
        if (auto *host = dynamic_cast<TCustomDVFormattedData *>(editor.HostDocument))
            host->PaintBackground(canvas, {rect.Left + editor.x(), rect.Top + editor.y(), rect.Right + editor.x(),
                                           rect.Bottom + editor.y()});
    table->PaintEditorBackground(canvas, *cell, rect);
    if (cell->Color != bv::clNone) {
        // The cell's own colour covers the table's, over the whole editor: nothing of it is left unpainted.
        canvas.Brush().Color = cell->Color;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.FillRect({0, 0, rect.Width(), rect.Height()});
    } else if (cell->Background() != nullptr) {
        paintOwn(*cell->Background(), bv::clNone);
    }
}

void TDVTableInplaceDVData::GetItemBackground(int itemNo, TRect &rect, bool itemArea, bv::TColor &color,
                                              std::unique_ptr<TBitmap> &bitmap, bool &useBitmap)
{
    if (Cell() != nullptr)
        Cell()->GetItemBackground(itemNo, rect, itemArea, color, bitmap, useBitmap);
    else
        TDVEditDVData::GetItemBackground(itemNo, rect, itemArea, color, bitmap, useBitmap);
}

void TDVTableInplaceDVData::GetParentInfo(int &itemNo, std::unique_ptr<TDVStoreSubDVData> &store)
{
    if (Cell() != nullptr)
        Cell()->GetParentInfo(itemNo, store);
    else
        TDVEditDVData::GetParentInfo(itemNo, store);
}

void TDVTableInplaceDVData::GetItemHint(TCustomDVData *document, int itemNo, const QByteArray &defaultText,
                                        QByteArray &text)
{
    if (Cell() != nullptr)
        Cell()->GetItemHint(document, itemNo, defaultText, text);
    else
        TDVEditDVData::GetItemHint(document, itemNo, defaultText, text);
}

void TDVTableInplaceDVData::AfterFormatting(int firstItemNo, int lastItemNo, bool partial)
{
    // The base finishes first, so OnFormatted runs after the base's own work, for partial
    // formatting too.
    TDVEditDVData::AfterFormatting(firstItemNo, lastItemNo, partial);
    if (Editor != nullptr && Editor->OnFormatted)
        Editor->OnFormatted(*Editor);
}

void TDVTableInplaceDVData::GetAbsoluteOrigin(int &x, int &y) const
{
    if (Cell() == nullptr) {
        TDVEditDVData::GetAbsoluteOrigin(x, y);
        return;
    }
    Cell()->GetAbsoluteOrigin(x, y);
    const TDVTableItemInfo *table = Cell()->GetTable();
    // EditCell gives the editor margins of CellPadding, hence the subtraction: a cell origin of
    // 105 with a padding of 5 becomes 100. Without a table nothing is taken off.
    const int padding = table != nullptr ? table->CellPadding : 0;
    x -= padding;
    y -= padding;
}

void TDVTableInplaceDVData::ShowRectangle(int left, int top, int width, int height)
{
    auto *host = Editor != nullptr ? dynamic_cast<TCustomDVFormattedData *>(Editor->HostDocument) : nullptr;
    if (host == nullptr || Editor->Overflow) {
        TDVEditDVData::ShowRectangle(left, top, width, height);
        return;
    }
    // The editor's position is relative to the host's viewport, and the scroll offsets turn it
    // into a document position: left 10 in an editor at x 50, with the host scrolled by 200, gives
    // 260.
    host->ShowRectangle(left + Editor->x() + host->GetHOffs(), top + Editor->y() + host->GetVOffs(), width, height);
}

void TDVTableInplaceDVData::DoJump(int id)
{
    auto data = std::make_unique<TDVJumpMessageData>();
    data->Id = id;
    // Without an editor the message is dropped and freed here; otherwise its ownership passes to
    // PostToRoot.
    if (Editor != nullptr)
        Editor->PostToRoot(std::move(data));
}

TDVEditDVData *TDVTableInplaceDVData::HostEditData() const
{
    return Editor != nullptr ? dynamic_cast<TDVEditDVData *>(Editor->HostDocument) : nullptr;
}

int TDVTableInplaceDVData::EnterJumpMode(bool always)
{
    // NumberEditorJumps numbers this document's links by naming TDVEditDVData::EnterJumpMode
    // explicitly. A virtual call there would land here and be sent on to the host.
    if (TDVEditDVData *host = HostEditData())
        return host->EnterJumpMode(always);
    return TDVEditDVData::EnterJumpMode(always);
}

void TDVTableInplaceDVData::LeaveJumpMode()
{
    // There is no return after the host's call, unlike on entering: NumberEditorJumps put this
    // document into jump mode through the base, so the base must also take it out.
    if (TDVEditDVData *host = HostEditData())
        host->LeaveJumpMode();
    TDVEditDVData::LeaveJumpMode();
}

void TDVTableInplaceDVData::DoDVDblClick(const QByteArray &clickedWord, int styleNo)
{
    auto data = std::make_unique<TDVDblClickMessageData>();
    data->ClickedWord = clickedWord;
    data->StyleNo = styleNo;
    if (Editor != nullptr)
        Editor->PostToRoot(std::move(data));
}

} // namespace dv
