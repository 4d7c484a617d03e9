// The named properties of tables and cells that the undoable property store reads and writes.
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"

namespace dv {

namespace {

// Gives nullptr both when no cell editor is open and when the open one is not a document view, so
// callers need a single test.
TCustomDocView *CellEditorOf(const TDVTableItemInfo &table)
{
    return dynamic_cast<TCustomDocView *>(table.InplaceEditor.get());
}

// An open cell editor takes the padding as its margins and is laid out again at its next placement.
void PadCellEditor(TDVTableItemInfo &table, int32_t value)
{
    TCustomDocView *editor = CellEditorOf(table);
    if (editor == nullptr)
        return;
    editor->LeftMargin = value;
    editor->TopMargin = value;
    editor->RightMargin = value;
    editor->BottomMargin = value;
    table.State |= dvtsPaddingChanged;
}

// Writer of the named property "CellPadding". Since a write by name comes through here, an open
// cell editor gets its margins along with the field, which a plain field write would not do.
void StoreCellPadding(TDVTableItemInfo &table, int32_t value)
{
    PadCellEditor(table, value);
    table.CellPadding = value;
}

// An open cell editor shows the colour of its cell, and lets the view behind paint through when no colour is
// left; the document restarts its animations, since the colour may uncover or hide animated pictures.
void StoreColor(TDVTableItemInfo &table, bv::TColor value)
{
    // Stored before the editor and the animations are told, so that whatever they read from the
    // table is already the new colour.
    table.Color = value;
    if (TDVTableInplaceEdit *editor = table.GetInplaceEdit(); editor != nullptr && editor->Cell != nullptr)
        editor->TakeCellColor(*editor->Cell);
    // A table outside a document has a null MainDVData, and the cast then gives nullptr, so
    // nothing is reset. The reset goes to the outermost document, as the table may sit in a
    // document nested in another one.
    if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(table.Rows->MainDVData))
        if (auto *root = dynamic_cast<TCustomDVFormattedData *>(formatted->GetAbsoluteRootData()))
            root->ResetAnimation();
}

// Plain functions such as this one let the property list reach a value that is read and written
// through methods instead of a public field.
TDVItemBackgroundStyle TableBackgroundStyle(const TDVTableItemInfo &table)
{
    return table.GetBackgroundStyle();
}

// The write method stores plainly while the table is not inserted.
void StoreTableBackgroundStyle(TDVTableItemInfo &table, TDVItemBackgroundStyle style)
{
    TDVNotInsertedScope plainWrite(table);
    table.SetBackgroundStyle(style);
}

// Given to Build once for the whole list, so it draws no line between properties: a written colour
// marks the size as changed just as a written width does.
void TableWritten(TDVTableItemInfo &table)
{
    table.SetSizeChanged();
}

TDVItemBackgroundStyle CellBackgroundStyle(const TDVTableCellData &cell)
{
    return cell.GetBackgroundStyle();
}

void StoreCellBackgroundStyle(TDVTableCellData &cell, TDVItemBackgroundStyle style)
{
    cell.SetBackgroundStyle(style);
}

void StoreCellColor(TDVTableCellData &cell, bv::TColor value)
{
    cell.SetColor(value);
}

// The size mark is kept by the table, so the cell passes it on. A cell that belongs to no table
// has nothing to mark.
void CellWritten(TDVTableCellData &cell)
{
    if (TDVTableItemInfo *table = cell.GetTable())
        table->SetSizeChanged();
}

} // namespace

// The strings are the keys that the setters below hand to SetProperty, so a name changed here has
// to change there too. A Field entry names just the member, a Stored entry adds a function for
// writing, and an Accessed entry uses functions both ways.
const TDVNamedProperties &TableNamedProperties()
{
    using T = TDVTableItemInfo;
    // Built at the first call and kept until the program ends, so the address that
    // TablePropertyObject hands out stays valid.
    static const TDVNamedProperties properties =
        TDVNamedPropertyList<T>()
            .Field("BestWidth", &T::BestWidth)
            .Field("BorderColor", &T::BorderColor)
            .Field("BorderHSpacing", &T::BorderHSpacing)
            .Field("BorderLightColor", &T::BorderLightColor)
            .Field("BorderStyle", &T::BorderStyle)
            .Field("BorderVSpacing", &T::BorderVSpacing)
            .Field("BorderWidth", &T::BorderWidth)
            .Field("CellBorderColor", &T::CellBorderColor)
            .Field("CellBorderLightColor", &T::CellBorderLightColor)
            .Field("CellBorderStyle", &T::CellBorderStyle)
            .Field("CellBorderWidth", &T::CellBorderWidth)
            .Field("CellHSpacing", &T::CellHSpacing)
            .Stored("CellPadding", &T::CellPadding, &StoreCellPadding)
            .Field("CellVSpacing", &T::CellVSpacing)
            .Stored("Color", &T::Color, &StoreColor)
            .Field("HeadingRowCount", &T::HeadingRowCount)
            .Field("HOutermostRule", &T::HOutermostRule)
            .Field("HRuleColor", &T::HRuleColor)
            .Field("HRuleWidth", &T::HRuleWidth)
            .Field("VOutermostRule", &T::VOutermostRule)
            .Field("VRuleColor", &T::VRuleColor)
            .Field("VRuleWidth", &T::VRuleWidth)
            .Accessed("BackgroundStyle", &TableBackgroundStyle, &StoreTableBackgroundStyle)
            .Build(&TableWritten);
    return properties;
}

// The cells' counterpart of TableNamedProperties, used through CellPropertyObject. Names such as
// "Color" and "BestWidth" occur in both lists, so a name means something only together with the
// kind of its target.
const TDVNamedProperties &CellNamedProperties()
{
    using C = TDVTableCellData;
    static const TDVNamedProperties properties =
        TDVNamedPropertyList<C>()
            .Stored("Color", &C::Color, &StoreCellColor)
            .Field("BorderColor", &C::BorderColor)
            .Field("BorderLightColor", &C::BorderLightColor)
            .Field("VAlign", &C::VAlign)
            .Accessed("BackgroundStyle", &CellBackgroundStyle, &StoreCellBackgroundStyle)
            .Field("BestWidth", &C::BestWidth)
            .Field("BestHeight", &C::BestHeight)
            .Build(&CellWritten);
    return properties;
}

void TDVTableItemInfo::SetBestWidth(TDVHTMLLength value)
{
    SetProperty("BestWidth", value, true, true);
}

void TDVTableItemInfo::SetBorderColor(bv::TColor value)
{
    SetProperty("BorderColor", value, false, false);
}

void TDVTableItemInfo::SetBorderHSpacing(int32_t value)
{
    SetProperty("BorderHSpacing", value, true, true);
}

void TDVTableItemInfo::SetBorderLightColor(bv::TColor value)
{
    SetProperty("BorderLightColor", value, false, false);
}

void TDVTableItemInfo::SetBorderStyle(TDVTableBorderStyle value)
{
    SetProperty("BorderStyle", value, false, false);
}

// Differs from SetBorderHSpacing in the last flag, which is false for the vertical spacing; the
// two cell spacing setters differ in the same way.
void TDVTableItemInfo::SetBorderVSpacing(int32_t value)
{
    SetProperty("BorderVSpacing", value, true, false);
}

void TDVTableItemInfo::SetBorderWidth(int32_t value)
{
    SetProperty("BorderWidth", value, true, true);
}

void TDVTableItemInfo::SetCellBorderColor(bv::TColor value)
{
    SetProperty("CellBorderColor", value, false, false);
}

void TDVTableItemInfo::SetCellBorderLightColor(bv::TColor value)
{
    SetProperty("CellBorderLightColor", value, false, false);
}

void TDVTableItemInfo::SetCellBorderStyle(TDVTableBorderStyle value)
{
    SetProperty("CellBorderStyle", value, false, false);
}

void TDVTableItemInfo::SetCellBorderWidth(int32_t value)
{
    SetProperty("CellBorderWidth", value, true, true);
}

void TDVTableItemInfo::SetCellHSpacing(int32_t value)
{
    SetProperty("CellHSpacing", value, true, true);
}

// The open cell editor gets its margins before the property is set. When the value is then written
// through StoreCellPadding, the editor is given the same margins again, which does no harm because
// they are assigned and not added up.
void TDVTableItemInfo::SetCellPadding(int32_t value)
{
    PadCellEditor(*this, value);
    SetProperty("CellPadding", value, true, true);
}

void TDVTableItemInfo::SetCellVSpacing(int32_t value)
{
    SetProperty("CellVSpacing", value, true, false);
}

// Nothing is done here for an open cell editor or for animations: StoreColor does both as part of
// the write by name, so a colour set back by name gets the same treatment.
void TDVTableItemInfo::SetColor(bv::TColor value)
{
    SetProperty("Color", value, false, false);
}

void TDVTableItemInfo::SetHeadingRowCount(int32_t value)
{
    SetProperty("HeadingRowCount", value, false, false);
}

void TDVTableItemInfo::SetHOutermostRule(bool value)
{
    SetProperty("HOutermostRule", value, false, false);
}

void TDVTableItemInfo::SetHRuleColor(bv::TColor value)
{
    SetProperty("HRuleColor", value, false, false);
}

void TDVTableItemInfo::SetHRuleWidth(int32_t value)
{
    SetProperty("HRuleWidth", value, false, false);
}

void TDVTableItemInfo::SetVOutermostRule(bool value)
{
    SetProperty("VOutermostRule", value, false, false);
}

void TDVTableItemInfo::SetVRuleColor(bv::TColor value)
{
    SetProperty("VRuleColor", value, false, false);
}

void TDVTableItemInfo::SetVRuleWidth(int32_t value)
{
    SetProperty("VRuleWidth", value, false, false);
}

// Pairs the table's address with the list that knows its type. Nothing is copied or owned, so the
// result may be used only while the table exists.
TDVPropertyObject TablePropertyObject(TDVTableItemInfo &table)
{
    return {&table, &TableNamedProperties()};
}

// Holds the cell's bare address, so it must not be kept across changes to the grid.
// CellPropertyTarget builds a fresh one from the item number, row and column each time a cell
// record is performed.
TDVPropertyObject CellPropertyObject(TDVTableCellData &cell)
{
    return {&cell, &CellNamedProperties()};
}

} // namespace dv
