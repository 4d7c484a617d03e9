#pragma once

#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/view/edit/undo_records_props.h"

#include <cstdint>
#include <memory>

namespace dv {

class TCustomDVData;
class TDVBooleanRect;
class TDVEditDVData;
class TDVTableItemInfo;

// The target of a property record of a cell: the cell at (Row, Col) of the table at ItemNo, found again
// when the record is performed.
TDVPropertyObject CellPropertyTarget(TDVEditDVData &editData, int itemNo, int row, int col);

// A property record of Base kind that targets a table cell; the inverse record gets the same slot.
template <class Base> class TDVCellPropertyRecord : public Base
{
public:
    int32_t Row = 0;
    int32_t Col = 0;

protected:
    TDVPropertyObject PerformTarget(TDVEditDVData &editData) const override
    {
        return CellPropertyTarget(editData, this->ItemNo, Row, Col);
    }
    void CopyExtraTo(Base &opposite) const override
    {
        auto &cellRecord = static_cast<TDVCellPropertyRecord &>(opposite);
        cellRecord.Row = Row;
        cellRecord.Col = Col;
    }
};

// A property of the cell at (Row, Col) of the table at ItemNo set back by name.
class TDVUndoModifyCellIntProperty : public TDVCellPropertyRecord<TDVUndoModifyItemIntProperty>
{
public:
    std::unique_ptr<TDVUndoModifyItemIntProperty> CreateOpposite() const override
    {
        return std::make_unique<TDVUndoModifyCellIntProperty>();
    }
};

// Several properties of the cell at (Row, Col) set back by name.
class TDVUndoModifyCellIntProperties : public TDVCellPropertyRecord<TDVUndoModifyItemIntProperties>
{
public:
    std::unique_ptr<TDVUndoModifyItemIntProperties> CreateOpposite() const override
    {
        return std::make_unique<TDVUndoModifyCellIntProperties>();
    }
};

// The visible border sides of the cell at (Row, Col), or of the table itself when Row or Col is below 0,
// set back to the kept four values.
class TDVUndoModifyVisibleBorders : public TDVUndoModifyItemProps
{
public:
    TDVUndoModifyVisibleBorders() { RecordKind = dvukItemProperty; }
    int32_t Row = -1;
    int32_t Col = -1;
    bool Left = true;
    bool Right = true;
    bool Top = true;
    bool Bottom = true;
    void Perform(TDVUndoEditData &editData) override;
};

// The background picture of the cell at (Row, Col), or of the table when Row or Col is below 0, given back
// as the kept object (no copy is made; none: no picture).
class TDVUndoModifyBackgroundImage : public TDVUndoModifyItemProps
{
public:
    TDVUndoModifyBackgroundImage() { RecordKind = dvukItemProperty; }
    int32_t Row = -1;
    int32_t Col = -1;
    std::unique_ptr<TGraphic> Image;
    void Perform(TDVUndoEditData &editData) override;
};

// Undo history recorded cell by cell by an operation over many cells of the table at ItemNo (a restyling
// through a scratch editor): for cell i, CountList[i] groups of the nested list belong to the cell at
// (RowList[i], ColList[i]). Perform runs each cell's history in a scratch editor holding the cell's items
// and keeps what that records in an inverse record of the same kind.
class TDVUndoMultiCellsModify : public TDVCompositeUndo
{
public:
    TDVUndoMultiCellsModify() { RecordKind = dvukItemProperty; }
    TDVIntegerList RowList;
    TDVIntegerList ColList;
    TDVIntegerList CountList;
    // The minimal width of the table's line before the last Perform.
    int32_t OldWidth = 0;

    bool NeedsFormat() const override { return true; }
    bool NeedsFullFormatBefore(TDVUndoEditData &data) override;
    bool NeedsFullFormatAfter(TDVUndoEditData &data) override;
    void Perform(TDVUndoEditData &editData) override;
    // Appends the groups of the scratch editor's list (moved, not copied) as those of the cell at (row, col).
    void KeepCellGroups(int row, int col, TDVUndoList &groups);
};

// A new multi-cell record for the table at itemNo in the recording list of editor, with an empty nested
// list owned by nestedOwner; nullptr when nothing records.
TDVUndoMultiCellsModify *RecordMultiCellsModify(TDVEditDVData &editor, int itemNo, TCustomDVData *nestedOwner);

// The visible sides (or the background picture) of the cell at (row, col), or of the table itself when row
// or col is below 0, changed as one step of the editor's document that holds table: an open cell editor's
// history goes first, then one undo group holds the record of the old sides (or the old picture object).
// False outside an editor's document, where the caller changes the target plainly.
bool ChangeVisibleBordersInEditor(TDVTableItemInfo &table, int row, int col, const TDVBooleanRect &value);
bool ChangeBackgroundImageInEditor(TDVTableItemInfo &table, int row, int col, const TGraphic *picture);

// The visible sides of the cell at (row, col) of table (at itemNo of editor), or of the table itself when
// row or col is below 0, become value; the old sides are recorded for undo. Nothing when they are equal.
void SetVisibleBordersUndoable(TDVEditDVData &editor, int itemNo, TDVTableItemInfo &table, int row, int col,
                               const TDVBooleanRect &value);
// The background picture of the same target becomes a copy of picture (nullptr: none); the old picture
// object goes to the undo record. Nothing when picture is the current picture.
void SetBackgroundImageUndoable(TDVEditDVData &editor, int itemNo, TDVTableItemInfo &table, int row, int col,
                                const TGraphic *picture);

} // namespace dv
