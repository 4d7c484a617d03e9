/*
 * Lets a table cell work as a document of its own while its place, colours, options and events
 * come from its surroundings. Calls climb from the cell through its row and grid to the table and
 * the document holding it; while an undo record keeps the cell, GetTable gives nullptr and the
 * record's document takes over options and actions. MoveToUndo and MoveFromUndo switch between
 * these states. During in-place editing GetContentData yields the editor's document, which has the
 * padding inside it, so the measuring code checks whether the content is still the cell itself.
 */
#include "richtext/view/table/table_cell_data.h"

#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/edit/undo_info.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_rows.h"
#include "richtext/view/table/table_store_sub_data.h"

#include <algorithm>

namespace dv {

TDVTableCellData::TDVTableCellData(TDVTableRow *row) : TDVItemFormattedData(row)
{
    AddTextItem(QByteArray(), 0, 0);
    // Cleared after the item is added, so that no flag set by adding it stays on a new cell.
    State = 0;
}

TDVTableCellData::~TDVTableCellData()
{
    // The items go while this cell still passes their removal on to the document that holds the table (or,
    // in an undo record, to that record's document): the destructors of the bases no longer reach the cell's
    // ItemAction and ControlAction, and a host that keeps items would keep freed ones.
    TCustomDVData::Clear();
}

TDVTableCellData::TExtras &TDVTableCellData::Extras()
{
    // Calling this creates the object, so code that only reads tests FExtras instead.
    if (FExtras == nullptr)
        FExtras = std::make_unique<TExtras>();
    return *FExtras;
}

const QByteArray &TDVTableCellData::BackgroundImageFileName() const
{
    // Static, because the returned reference must outlive the call when there are no extras.
    static const QByteArray none;
    return FExtras != nullptr ? FExtras->BackgroundImageFileName : none;
}

void TDVTableCellData::SetBackgroundImageFileName(const QByteArray &value)
{
    // An empty value is stored only when extras exist, where it may have to replace an older name;
    // otherwise it would create the object for nothing.
    if (FExtras != nullptr || !value.isEmpty())
        Extras().BackgroundImageFileName = value;
}

void TDVTableCellData::SetChosenDVData(TCustomDVData *document)
{
    // Only the pointer is kept: the cell does not own the chosen document, and nullptr clears the
    // choice without creating extras.
    if (FExtras != nullptr || document != nullptr)
        Extras().ChosenDVData = document;
}

const QByteArray &TDVTableCellData::Hint() const
{
    static const QByteArray none;
    return FExtras != nullptr ? FExtras->Hint : none;
}

void TDVTableCellData::SetHint(const QByteArray &value)
{
    if (FExtras != nullptr || !value.isEmpty())
        Extras().Hint = value;
}

TDVTableRow *TDVTableCellData::GetRow() const
{
    return dynamic_cast<TDVTableRow *>(ListOwner);
}

TDVTableItemInfo *TDVTableCellData::GetTable() const
{
    // The undo record is checked first, so every method that goes through GetTable treats a kept
    // cell as having no table.
    if (UndoHolder() != nullptr)
        return nullptr;
    TDVTableRow *row = GetRow();
    if (row == nullptr || row->Rows == nullptr)
        return nullptr;
    return row->Rows->Table;
}

int TDVTableCellData::CellPadding() const
{
    TDVTableItemInfo *table = GetTable();
    return table != nullptr ? table->CellPadding : 0;
}

TDVCellVAlign TDVTableCellData::GetRealVAlign() const
{
    if (VAlign != dvcVDefault)
        return VAlign;
    TDVTableRow *row = GetRow();
    if (row != nullptr && row->VAlign != dvcVDefault)
        return row->VAlign;
    return dvcMiddle;
}

int TDVTableCellData::GetVAlignShift() const
{
    const TDVCellVAlign align = GetRealVAlign();
    if (align != dvcMiddle && align != dvcBottom)
        return 0;
    auto *content =
        dynamic_cast<const TCustomDVFormattedData *>(const_cast<TDVTableCellData *>(this)->GetContentData());
    const int contentHeight = content != nullptr ? content->DocumentHeight : DocumentHeight;
    // While the cell is edited, the editor's document has the padding inside it.
    const int padding = content == this ? CellPadding() : 0;
    // With Height 100, content 40 and padding 5 the shift is 30 - 5 = 25. Callers add the padding
    // again, so the content starts at 30 and is centred. Content taller than the box gives a
    // negative shift.
    if (align == dvcMiddle)
        return (Height - contentHeight) / 2 - padding;
    // With the same numbers the shift is 100 - 40 - 10 = 50: the content starts at 55 and ends at
    // 95, just above the bottom padding.
    return Height - contentHeight - 2 * padding;
}

void TDVTableCellData::AssignAttributes(const TDVTableCellData &source, bool withSizes, int rowCount, int colCount)
{
    Color = source.Color;
    BorderColor = source.BorderColor;
    BorderLightColor = source.BorderLightColor;
    VisibleBorders = source.VisibleBorders;
    VAlign = source.VAlign;
    CopyBackground(source.Background());
    SetBackgroundImageFileName(source.BackgroundImageFileName());
    SetHint(source.Hint());
    // Integer division drops the remainder: a BestHeight of 100 over 3 rows gives each cell 33.
    if (withSizes) {
        // Split over no rows or columns, the share is the whole.
        BestWidth = colCount > 0 ? source.BestWidth / colCount : source.BestWidth;
        BestHeight = rowCount > 0 ? source.BestHeight / rowCount : source.BestHeight;
    }
}

void TDVTableCellData::CopyBackground(const TDVBackground *source)
{
    // The old background is freed before source is read, so source must not be this cell's own
    // background.
    if (FExtras != nullptr)
        FExtras->Background.reset();
    if (source == nullptr)
        return;
    auto copy = std::make_unique<TDVBackground>(false);
    if (const TGraphic *image = source->GetImage())
        copy->SetImage(*image, GetDoInPaletteMode(), GetLogPalette());
    copy->SetItemBackgroundStyle(source->GetItemBackgroundStyle());
    if (!copy->IsEmpty())
        Extras().Background = std::move(copy);
}

void TDVTableCellData::AssignBox(const TDVTableCellData &source)
{
    Left = source.Left;
    Top = source.Top;
    Width = source.Width;
    Height = source.Height;
}

int TDVTableCellData::GetContentHeight(bool preferBest) const
{
    if (preferBest && BestHeight != 0)
        return BestHeight;
    // While the cell is edited, its content and padding live in the editor's document.
    auto *content =
        dynamic_cast<const TCustomDVFormattedData *>(const_cast<TDVTableCellData *>(this)->GetContentData());
    // An editor document 60 high with padding 5 counts as 50, which keeps the row height
    // independent of editing; a BestHeight of 80 would still raise the result to 80.
    const int height =
        content != nullptr && content != this ? content->DocumentHeight - 2 * CellPadding() : DocumentHeight;
    return std::max(height, BestHeight);
}

int TDVTableCellData::GetContentMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas)
{
    auto *content = dynamic_cast<TCustomDVFormattedData *>(GetContentData());
    if (content == nullptr)
        content = this;
    // Must come before GetItem(0) below, which needs at least one item.
    if (content->GetItemCount() == 0)
        return 0;
    const TDVStyle *style = GetStyle();
    int width = 0;
    const TCustomDVItemInfo &first = *content->GetItem(0);
    if (content->GetItemCount() == 1 && first.StyleNo >= 0 && content->GetItemTextRaw(0).isEmpty() &&
        style != nullptr && first.ParaNo < style->ParaStyles().Count()) {
        // An empty paragraph has no text to measure, so its indents alone make the width: 10, 20
        // and 5 give 35. A hanging indent of -20 with a left indent of 20 cancels to 0, and the
        // method returns 10.
        const TParaInfo &para = *style->ParaStyles().GetItem(first.ParaNo);
        for (int indent : {para.FirstIndent, para.LeftIndent, para.RightIndent})
            width += res != nullptr ? ScaleXToDevice(indent, *res) : indent;
    } else {
        width = content->GetMinDocumentWidth(res, canvas);
    }
    // A column never collapses to nothing, whether its cell is edited in place or not: the table's layout, and
    // what the document writes from it, does not depend on an open cell editor.
    return width != 0 ? width : 10;
}

void TDVTableCellData::SetColor(bv::TColor value)
{
    // Stored before the editor is called, because the editor is handed the cell itself to take the
    // colour from.
    Color = value;
    if (IsEdited())
        GetTable()->GetInplaceEdit()->TakeCellColor(*this);
    if (auto *document = dynamic_cast<TCustomDVFormattedData *>(TableDocument()))
        document->ResetAnimation();
}

void TDVTableCellData::SetBackgroundImage(const TGraphic *graphic)
{
    // Compares pointers, not pictures: passing the graphic already held, or nullptr when there is
    // none, changes nothing and restarts no animation.
    if (graphic == GetBackgroundImage())
        return;
    const bool hasPicture = graphic != nullptr && !graphic->Empty();
    if (Background() == nullptr && hasPicture)
        Extras().Background = std::make_unique<TDVBackground>(false);
    // Without a picture only the image is freed here; BackgroundChanged then drops the object
    // unless a picture style still needs it.
    if (Background() != nullptr && hasPicture)
        Background()->SetImage(*graphic, GetDoInPaletteMode(), GetLogPalette());
    else if (Background() != nullptr)
        Background()->FreeImage();
    BackgroundChanged();
}

void TDVTableCellData::SetBackgroundStyle(TDVItemBackgroundStyle style)
{
    // A cell without a background reads as dvbsColor, so setting that style on it creates no
    // object.
    if (style == GetBackgroundStyle())
        return;
    if (Background() == nullptr)
        Extras().Background = std::make_unique<TDVBackground>(false);
    Background()->SetItemBackgroundStyle(style);
    BackgroundChanged();
}

void TDVTableCellData::BackgroundChanged()
{
    // Runs before the repaint, so the editor and the table's document never see an empty
    // background object.
    if (Background() != nullptr && Background()->IsEmpty())
        FExtras->Background.reset();
    if (IsEdited())
        GetTable()->GetInplaceEdit()->viewport()->update();
    if (auto *document = dynamic_cast<TCustomDVFormattedData *>(TableDocument()))
        document->ResetAnimation();
}

void TDVTableCellData::MoveToUndo(TDVUndoInfo *record)
{
    // The spelling worker must not go on walking a document that leaves the tree.
    TCustomDVData *root = GetAbsoluteRootData();
    // The view is looked up while ListOwner still links the cell to its table; once that link is
    // cut, the way to the control is gone.
    if (auto *view = dynamic_cast<TCustomDocView *>(root != nullptr ? root->GetParentControl() : nullptr))
        ViewLiveSpelling(*view).LiveSpellingCellDeleted(this);
    // The items are told while the cell is still in its table, so whatever they report reaches the
    // document they are leaving.
    for (int i = 0; i < GetItemCount(); ++i)
        GetItem(i)->BeforeMoveToUndo(i, this);
    // From here on GetTable gives nullptr, and item and control actions go to the record's
    // document.
    Extras().UndoHolder = record;
    ListOwner = nullptr;
}

void TDVTableCellData::MoveFromUndo()
{
    // ListOwner, cleared by MoveToUndo, is not restored here. Until the cell has a row again
    // GetTable gives nullptr, and what the items report reaches no document.
    if (FExtras != nullptr)
        FExtras->UndoHolder = nullptr;
    for (int i = 0; i < GetItemCount(); ++i)
        GetItem(i)->AfterMoveFromUndo(i, this);
}

TCustomDVData *TDVTableCellData::UndoDocument() const
{
    return UndoHolder() != nullptr ? UndoHolder()->OwnerDocument() : nullptr;
}

TDVOptions TDVTableCellData::GetOptions() const
{
    TDVOptions options = 0;
    if (UndoHolder() == nullptr)
        options = TDVItemFormattedData::GetOptions();
    else if (const TCustomDVData *document = UndoDocument())
        options = document->GetOptions();
    // Masked at the end, so the flag is gone whichever document supplied the options.
    return options & ~TDVOptions(dvoClientTextWidth);
}

void TDVTableCellData::OriginIn(bool absolute, int &x, int &y) const
{
    x = 0;
    y = 0;
    // Adds up the levels: document origin 10, table at 100, Left 40 and padding 3 give x = 153.
    // Without a document, or when the table has no coordinates in it, the missing parts are left
    // out and the result is only relative to what is known.
    if (auto *document = dynamic_cast<TCustomDVFormattedData *>(TableDocument())) {
        if (absolute)
            document->GetAbsoluteOrigin(x, y);
        else
            document->GetOrigin(x, y);
        const int itemNo = document->GetItemNo(GetTable());
        int left = 0;
        int top = 0;
        if (itemNo >= 0 && document->GetItemCoords(itemNo, left, top)) {
            x += left;
            y += top;
        }
    }
    const int padding = CellPadding();
    x += Left + padding;
    y += Top + padding + GetVAlignShift();
}

void TDVTableCellData::GetOrigin(int &x, int &y) const
{
    OriginIn(false, x, y);
}

void TDVTableCellData::GetAbsoluteOrigin(int &x, int &y) const
{
    OriginIn(true, x, y);
}

void TDVTableCellData::Invalidating()
{
    TDVItemFormattedData::Invalidating();
    auto *document = dynamic_cast<TCustomDVFormattedData *>(TableDocument());
    if (document == nullptr)
        return;
    // The outer levels go first: an outer cell's GetHOffs and GetVOffs rest on its own table's
    // origin, which has to be fresh before this table's client position is read. If that position
    // cannot be had, the old origin stays.
    document->Invalidating();
    TDVTableItemInfo *table = GetTable();
    const int itemNo = document->GetItemNo(table);
    int left = 0;
    int top = 0;
    if (itemNo >= 0 && document->GetItemClientCoords(itemNo, left, top)) {
        table->OriginX = left;
        table->OriginY = top;
    }
}

void TDVTableCellData::SetFocusedItemNo(int itemNo)
{
    TDVItemFormattedData::SetFocusedItemNo(itemNo);
    // Past this check GetTable cannot be null, since TableDocument finds the document through it.
    if (dynamic_cast<TCustomDVFormattedData *>(TableDocument()) == nullptr)
        return;
    // The table's document frames the item in this cell and goes on from it on Tab.
    TDVTableItemInfo *table = GetTable();
    int row = -1;
    int col = -1;
    if (table->FindCellPosition(this, row, col))
        table->SetFocusedCell(row, col, this, itemNo);
}

void TDVTableCellData::ControlAction(int controlAction, int, QObject *&control)
{
    // The index within the cell means nothing to the outer document, so the table's index replaces
    // it; a table nested in another cell repeats this at each level up.
    if (TCustomDVData *document = TableDocument())
        document->ControlAction(controlAction, document->GetItemNo(GetTable()), control);
    else if (TCustomDVData *undoDocument = UndoDocument())
        undoDocument->ControlAction(controlAction, -1, control);
}

int TDVTableCellData::GetWidth() const
{
    // A Width of 100 with padding 5 leaves 90. A box the layout has not sized yet gives a negative
    // result.
    return Width - 2 * CellPadding();
}

int TDVTableCellData::GetHeight() const
{
    return Height - 2 * CellPadding();
}

int TDVTableCellData::GetHOffs() const
{
    TDVTableItemInfo *table = GetTable();
    const int originX = table != nullptr ? table->OriginX : 0;
    // The content's place in the client area, negated: table origin 30, padding 5 and Left 40 give
    // -75. It is only as current as the last Invalidating, which sets the table's origin.
    return -(originX + CellPadding() + Left);
}

int TDVTableCellData::GetVOffs() const
{
    TDVTableItemInfo *table = GetTable();
    const int originY = table != nullptr ? table->OriginY : 0;
    // Unlike the horizontal offset this includes the alignment shift, so it also changes when the
    // content height does.
    return -(GetVAlignShift() + originY + CellPadding() + Top);
}

bv::TColor TDVTableCellData::GetColor() const
{
    TDVTableItemInfo *table = GetTable();
    return table != nullptr ? table->GetCellColor(*this) : Color;
}

TCustomDVData *TDVTableCellData::TableDocument() const
{
    // The row's grid: while the table builds its grid, the table does not hold it yet.
    return GetTable() != nullptr ? GetRow()->Rows->MainDVData : nullptr;
}

void TDVTableCellData::GetParentInfo(int &itemNo, std::unique_ptr<TDVStoreSubDVData> &store)
{
    // Both results are reset first, so each early way out reports a cell without a parent. A table
    // not yet among the document's items also ends with -1 and no store.
    itemNo = -1;
    store.reset();
    TCustomDVData *document = TableDocument();
    int row = -1;
    int col = -1;
    if (document == nullptr || !GetTable()->FindCellPosition(this, row, col))
        return;
    itemNo = document->GetItemNo(GetTable());
    if (itemNo >= 0)
        store = std::make_unique<TDVTableStoreSubDVData>(row, col);
}

void TDVTableCellData::ItemAction(int itemAction, TCustomDVItemInfo *item, QByteArray &text, TCustomDVData *document)
{
    // The document argument is passed on unchanged, so the outermost receiver still learns which
    // document holds the item.
    if (TCustomDVData *outer = TableDocument())
        outer->ItemAction(itemAction, item, text, document);
    else if (TCustomDVData *undoDocument = UndoDocument())
        undoDocument->ItemAction(itemAction, item, text, document);
}

void TDVTableCellData::GetItemHint(TCustomDVData *document, int itemNo, const QByteArray &, QByteArray &text)
{
    // The caller's default text is dropped in favour of the cell's Hint.
    TDVItemFormattedData::GetItemHint(document, itemNo, Hint(), text);
}

TDVMarkerList *TDVTableCellData::GetMarkerList(bool create)
{
    // With no document around the table, create is ignored, so a cell kept by an undo record gets
    // no list.
    return TableDocument() != nullptr ? TDVItemFormattedData::GetMarkerList(create) : nullptr;
}

bool CellHasNoProtectedItems(const TCustomDVData &document)
{
    const TDVStyle *style = document.GetStyle();
    if (style == nullptr)
        return true;
    // Looks only at the items of this document; the contents of cells in nested tables are not
    // searched.
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo *item = document.GetItem(i);
        if (item->StyleNo >= 0) {
            const int styleNo = document.GetItemStyle(i);
            // A style index past the end of the list counts as unprotected.
            if (styleNo < style->TextStyles().Count() &&
                style->TextStyles().GetItem(styleNo)->Protection.Contains(dvprDeleteProtect))
                return false;
        } else if (const auto *nonText = dynamic_cast<const TDVNonTextItemInfo *>(item);
                   nonText != nullptr && nonText->DeleteProtect) {
            return false;
        }
    }
    return true;
}

} // namespace dv
