#pragma once

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/boolean_rect.h"
#include "richtext/view/table/item_formatted_data.h"
#include "richtext/view/table/table_types.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace dv {

class TDVTableItemInfo;
class TDVTableRow;
class TDVMarkerList;
class TDVStoreSubDVData;
class TDVUndoInfo;
struct TDVDeviceResolution;

// A table cell: a complete formatted document nested in a table item, with the cell's visual attributes,
// its span in the grid and its box in the table. The table's layout sets the box; the cell answers the
// coordinates, colours and options of its content from the table and the document that holds the table.
class TDVTableCellData : public TDVItemFormattedData
{
public:
    // A cell of row (its ListOwner) holding one empty text item of text style 0 and paragraph style 0.
    explicit TDVTableCellData(TDVTableRow *row);
    ~TDVTableCellData() override;

    // Fill colour; clNone lets the table show through.
    bv::TColor Color = bv::clNone;
    TDVCellVAlign VAlign = dvcVDefault;
    TDVHTMLLength BestWidth = 0;
    // Minimum content height in pixels, 0 none.
    int32_t BestHeight = 0;
    // The grid rows and columns the cell covers.
    int32_t RowSpan = 1;
    int32_t ColSpan = 1;
    // The cell box (content and padding, without the border) in table coordinates.
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    // Which border sides are drawn.
    TDVBooleanRect VisibleBorders;
    // clNone: the table's CellBorderColor / CellBorderLightColor.
    bv::TColor BorderColor = bv::clNone;
    bv::TColor BorderLightColor = bv::clNone;

    // The seldom set attributes below live in one object made when the first of them is set; while none is
    // made they read as nullptr and empty.
    // The undo record that keeps the cell while it is out of its table; nullptr while in a table.
    TDVUndoInfo *UndoHolder() const { return FExtras != nullptr ? FExtras->UndoHolder : nullptr; }
    // Exists only while a picture or a picture style is set.
    TDVBackground *Background() const { return FExtras != nullptr ? FExtras->Background.get() : nullptr; }
    // The owner of Background, for code that swaps the background object itself.
    std::unique_ptr<TDVBackground> &BackgroundHolder() { return Extras().Background; }
    const QByteArray &BackgroundImageFileName() const;
    void SetBackgroundImageFileName(const QByteArray &value);
    // Shown over the cell's items.
    const QByteArray &Hint() const;
    void SetHint(const QByteArray &value);

    // The row that holds the cell (ListOwner), nullptr while none does.
    TDVTableRow *GetRow() const;
    // The table, nullptr while an undo record keeps the cell or it is in no table.
    TDVTableItemInfo *GetTable() const;
    // VAlign, or the row's when VAlign is dvcVDefault; dvcMiddle when that is dvcVDefault too.
    TDVCellVAlign GetRealVAlign() const;
    // How far the content moves down inside the box for the effective vertical alignment.
    int GetVAlignShift() const;
    // The appearance of source; withSizes also divides its best sizes over the given rows and columns.
    void AssignAttributes(const TDVTableCellData &source, bool withSizes, int rowCount, int colCount);
    void AssignBox(const TDVTableCellData &source);

    // Content height for the layout: the content document's height, at least BestHeight; with
    // preferBest a BestHeight other than 0 itself.
    int GetContentHeight(bool preferBest) const;
    // The narrowest width the content fits (res scales indents to the device; nullptr none): 0 without
    // items; the indents of a lone empty paragraph, else the content's minimal width, 10 when that is 0.
    int GetContentMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas);

    // Appearance setters: they store the value and let the table's document restart its animations.
    void SetColor(bv::TColor value);
    // Holds a copy of graphic (nullptr or an empty graphic: none); no Background object remains when
    // neither a picture nor a picture style is left.
    void SetBackgroundImage(const TGraphic *graphic);
    void SetBackgroundStyle(TDVItemBackgroundStyle style);
    TGraphic *GetBackgroundImage() const { return Background() != nullptr ? Background()->GetImage() : nullptr; }
    TDVItemBackgroundStyle GetBackgroundStyle() const
    {
        return Background() != nullptr ? Background()->GetItemBackgroundStyle() : dvbsColor;
    }

    // The cell leaves its table for an undo record: the view's spelling worker and the items are told, the
    // record keeps it.
    void MoveToUndo(TDVUndoInfo *record);
    // Back from the undo record: its items are told.
    void MoveFromUndo();

    // The root's options (while an undo record keeps the cell, those of the record's document; none
    // when the record is in no list) without dvoClientTextWidth.
    TDVOptions GetOptions() const override;
    // A form feed makes no page break inside a cell.
    bool AllowsPageBreaks() const override { return false; }
    // The nested document and item inside this cell that hold the control's in-place editor.
    TCustomDVData *GetChosenDVData() const override { return FExtras != nullptr ? FExtras->ChosenDVData : nullptr; }
    TCustomDVItemInfo *GetChosenItem() const override { return FExtras != nullptr ? FExtras->ChosenItem : nullptr; }
    // Stores the chosen nested document as it is: no editor is opened, closed or told.
    void SetChosenDVData(TCustomDVData *document);
    void GetOrigin(int &x, int &y) const override;
    int GetAreaWidth() const override { return GetWidth(); }
    // The box without the padding on both sides.
    int GetWidth() const override;
    int GetHeight() const override;
    int GetHOffs() const override;
    int GetVOffs() const override;
    TDVBackground *GetBackground() override { return Background(); }
    // What lies behind item itemNo of the content: its paragraph's colour, the selection colour while the
    // cell or the whole table is selected, else the cell's colour or picture over the table's colour or
    // picture over what the table's document shows there. rect is in the cell box's coordinates (with
    // itemArea it becomes the item's image area).
    void GetItemBackground(int itemNo, bv::platform::TRect &rect, bool itemArea, bv::TColor &color,
                           std::unique_ptr<TBitmap> &bitmap, bool &useBitmap) override;
    // The colour the cell shows (its own, the table's, the paragraph's or the document's).
    bv::TColor GetColor() const override;
    void DoSelect() override {}
    // As GetOrigin, from the absolute origin of the table's document.
    void GetAbsoluteOrigin(int &x, int &y) const override;
    // The document that holds the table is told too, and the table takes its origin from where its item
    // now lies in that document's client area.
    void Invalidating() override;
    // The table records this cell as its focused cell and the focus goes to the table item.
    void SetFocusedItemNo(int itemNo) override;
    // Control actions go to the table's document with the table's index (while an undo record keeps the
    // cell, to the record's document with -1).
    void ControlAction(int controlAction, int itemNo, QObject *&control) override;
    // The table's index in its document and the cell's slot; -1 and nullptr out of a table.
    void GetParentInfo(int &itemNo, std::unique_ptr<TDVStoreSubDVData> &store) override;
    // Item actions go to the document that holds the table (while an undo record keeps the cell, to the
    // record's document).
    void ItemAction(int itemAction, TCustomDVItemInfo *item, QByteArray &text, TCustomDVData *document) override;
    // The outer document's answer, with the cell's Hint as the default text.
    void GetItemHint(TCustomDVData *document, int itemNo, const QByteArray &defaultText, QByteArray &text) override;
    // None while the cell is out of a table or its table is in no document.
    TDVMarkerList *GetMarkerList(bool create) override;

private:
    struct TExtras
    {
        TCustomDVData *ChosenDVData = nullptr;
        TCustomDVItemInfo *ChosenItem = nullptr;
        TDVUndoInfo *UndoHolder = nullptr;
        std::unique_ptr<TDVBackground> Background;
        QByteArray BackgroundImageFileName;
        QByteArray Hint;
    };
    // The seldom set attributes, made on first use.
    TExtras &Extras();

    int CellPadding() const;
    // The origin of the content from the (absolute) origin of the table's document.
    void OriginIn(bool absolute, int &x, int &y) const;
    // The document that holds the table; nullptr out of a table.
    TCustomDVData *TableDocument() const;
    // The document of the undo list holding the record that keeps the cell; nullptr without one.
    TCustomDVData *UndoDocument() const;
    // Frees a background with neither picture nor style; the table's document restarts its animations.
    void BackgroundChanged();
    // A copy of source's picture and style (nullptr: none); no background object when that is empty.
    void CopyBackground(const TDVBackground *source);

    // The table's in-place editor on this cell (table_cell_editor_cell.cpp).
public:
    // The editor's document while the table's in-place editor edits this cell; else the cell.
    TCustomDVData *GetContentData() override;
    // The table's in-place editor when it edits this cell; else nullptr.
    QWidget *GetCellInplaceEditor() override;
    // The content document already edited, else the document of the editor the table opens on this cell
    // (the cell itself when the table opens none).
    TCustomDVData *Edit() override;
    // Dropping the selection for no new holder closes this cell's editor in the table's document (not
    // while a record keeps the cell or the cell is deselected already).
    void Deselect(TCustomDVItemInfo *newHolder, bool makeEvent) override;
    // A nested document inside this cell holds the control's in-place editor: the table chooses this cell;
    // another nested document chosen before lets go.
    void SetInplaceEditor(TCustomDVFormattedData *document, TCustomDVItemInfo *item) override;
    // The chosen nested document (given as itself or its content) lets go of its selection and its item
    // of its chosen cell.
    void CloseInplaceEditor(TCustomDVFormattedData *document) override;
    // ChosenDVData follows a nested cell that gave its slot to another (table/table_cell_clear_chosen.cpp).
    void ReplaceChosenDVData(const TCustomDVData *oldDocument, TCustomDVFormattedData *newDocument) override;

private:
    // The table's in-place editor edits this cell.
    bool IsEdited() const;

    std::unique_ptr<TExtras> FExtras;
};

// True when document has no style sheet or none of its items is delete-protected text or an
// unremovable non-text item.
bool CellHasNoProtectedItems(const TCustomDVData &document);

} // namespace dv
