#pragma once

#include "richtext/model/draw/graphic.h"
#include "richtext/view/edit/undo_records_props.h"

#include <cstdint>
#include <memory>

namespace dv {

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

// The visible sides of the cell at (row, col) of table (at itemNo of editor), or of the table itself when
// row or col is below 0, become value; the old sides are recorded for undo. Nothing when they are equal.
void SetVisibleBordersUndoable(TDVEditDVData &editor, int itemNo, TDVTableItemInfo &table, int row, int col,
                               const TDVBooleanRect &value);
// The background picture of the same target becomes a copy of picture (nullptr: none); the old picture
// object goes to the undo record. Nothing when picture is the current picture.
void SetBackgroundImageUndoable(TDVEditDVData &editor, int itemNo, TDVTableItemInfo &table, int row, int col,
                                const TGraphic *picture);

} // namespace dv
