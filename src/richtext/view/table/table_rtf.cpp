#include "base/delphi_math.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/writer_helpers.h"
#include "richtext/view/rtfimport/rtf_table_bounds.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_rtf_borders.h"

#include <algorithm>
#include <vector>

namespace dv {

namespace {

// Build-time switch: every table row is written with "\trautofit1", whatever the table's options.
constexpr bool DVRTFAutofitAlways = false;

QByteArray Num(int value)
{
    return QByteArray::number(value);
}

// The alignment keyword of the table's paragraph style.
QByteArray RowAlignment(const TCustomDVData &document, int paraNo)
{
    const TDVStyle *style = document.GetStyle();
    if (style == nullptr || paraNo < 0 || paraNo >= style->ParaStyles().Count())
        return {};
    switch (style->ParaStyles()[paraNo]->Alignment) {
    case dvaRight:
        return "\\trqr";
    case dvaCenter:
        return "\\trqc";
    default:
        return {};
    }
}

// A cell's width keywords (its width in pixels is given only when pixelWidths is set), then its sizes as stored,
// for the library's own reader.
QByteArray CellWidthKeywords(const TDVTableCellData &cell, bool pixelWidths, double twips)
{
    QByteArray width;
    if (cell.BestWidth > 0 && pixelWidths)
        width += "\\clwWidth" + Num(bv::Round(cell.BestWidth * twips)) + "\\clftsWidth3";
    else if (cell.BestWidth > 0)
        width += "\\clwWidth0";
    else if (cell.BestWidth < 0)
        width += "\\clwWidth" + Num(-cell.BestWidth * 50) + "\\clftsWidth2";
    else
        width += "\\clftsWidth1";
    return width + "\\docviewcbw" + Num(cell.BestWidth) + "\\docviewcbh" + Num(cell.BestHeight);
}

// The cell covering a slot: the cell, its top-left slot, and the last column it spans.
struct TDVCoveringCell
{
    const TDVTableCellData &Cell;
    int Row = 0;
    int Col = 0;
    int LastCol = 0;
};

TDVCoveringCell CoveringCellAt(const TDVTableRows &rows, int row, int col)
{
    int cellRow = 0;
    int cellCol = 0;
    const TDVTableCellData &cell = *rows.GetCoveringCell(row, col, cellRow, cellCol);
    return {cell, cellRow, cellCol, std::min(cellCol + cell.ColSpan - 1, rows.GetColCount() - 1)};
}

// For every column, whether no cell of the rows ends at its right edge: the edge lies inside spanning cells
// only.
std::vector<bool> ColumnEndsOnlyInsideSpans(const TDVTableRows &rows, const std::vector<int> &savedRows)
{
    const int colCount = rows.GetColCount();
    std::vector<bool> insideOnly(static_cast<std::size_t>(colCount), true);
    for (const int r : savedRows)
        for (int c = 0; c < colCount; ++c)
            if (const TDVCoveringCell covering = CoveringCellAt(rows, r, c); covering.Col == c)
                insideOnly[static_cast<std::size_t>(covering.LastCol)] = false;
    return insideOnly;
}

} // namespace

void TDVTableItemInfo::EnsureFormattedForExport(TCustomDVData &document) const
{
    if (FormattingInfo.Width != 0)
        return;
    constexpr int ExportWidth = 600;
    TDVDrawLineInfo drawItem(0, 0, 0, 0, -1, true);
    int descent = 0;
    int shift = 0;
    // Laying out changes only the layout, which export needs.
    const_cast<TDVTableItemInfo *>(this)->UpdateSize(ExportWidth, drawItem, 0, 0, descent, shift, nullptr, &document,
                                                     nullptr, false);
}

int TDVTableItemInfo::FormattedColumnEnd(int col) const
{
    const TDVTableItemFormattingInfo &layout = FormattingInfo;
    if (col < 0 || col >= layout.ColStarts.Count() || col >= layout.ColWidths.Count())
        return 0;
    return layout.ColStarts[col] + layout.ColWidths[col];
}

void TDVTableItemInfo::FillRTFTables(TDVColorList &colorList, TDVIntegerList &listOverrides, TCustomDVData *document)
{
    TDVFullLineItemInfo::FillRTFTables(colorList, listOverrides, document);
    colorList.AddColor(Color);
    const auto addBorder = [&colorList](TDVTableBorderStyle style, bv::TColor color, bv::TColor lightColor) {
        switch (style) {
        case dvtbRaised:
        case dvtbLowered:
            colorList.AddColor(bv::clBtnHighlight);
            colorList.AddColor(bv::clBtnShadow);
            colorList.AddColor(bv::clBtnFace);
            break;
        case dvtbColor:
            colorList.AddColor(color);
            break;
        case dvtbRaisedColor:
        case dvtbLoweredColor:
            colorList.AddColor(color);
            colorList.AddColor(lightColor);
            break;
        }
    };
    addBorder(BorderStyle, BorderColor, BorderLightColor);
    addBorder(CellBorderStyle, CellBorderColor, CellBorderLightColor);
    if (VRuleWidth > 0)
        colorList.AddColor(VRuleColor);
    if (HRuleWidth > 0)
        colorList.AddColor(HRuleColor);
    for (int r = 0; r < Rows->Count(); ++r)
        for (int c = 0; c < Rows->GetColCount(); ++c)
            if (TDVTableCellData *cell = GetCell(r, c)) {
                colorList.AddColor(cell->Color);
                colorList.AddColor(cell->BorderColor);
                colorList.AddColor(cell->BorderLightColor);
                BuildRTFColorTable(*cell, colorList, listOverrides, false);
            }
}

bool TDVTableItemInfo::SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                               int level) const
{
    return SaveRTFPart(stream, document, path, tables, level, {});
}

bool TDVTableItemInfo::SaveRTFPart(QIODevice &stream, TCustomDVData &document, const QByteArray &path,
                                   TDVRTFTables &tables, int level, const TDVNestedRange &part) const
{
    const double twips = tables.TwipsPerPixel;
    const auto toTwips = [twips](double pixels) { return bv::Round(pixels * twips); };
    const QByteArray itap = Num(level + 1);
    const QByteArray nest = level > 0 ? "nest" : "";
    const std::vector<int> rows = SavedRows(part);
    const int colCount = Rows->GetColCount();
    const auto write = [&stream](const QByteArray &text) { WriteToStream(stream, text); };
    const auto extra = [&document, this](int area, int row, int col) {
        QByteArray code;
        document.GetRTFExtra(area, const_cast<TDVTableItemInfo *>(this), row, col, false, code);
        return code;
    };
    EnsureFormattedForExport(document);
    // Where each column ends. A column the layout left without width (it lies only inside spans, as the slots of
    // another writer's merged cells do) still ends where a reader takes it for an end of its own: readers build
    // the grid from the distinct cell ends, so an end equal to the one before would take the column away, and
    // with it the slots of the cells that span it.
    std::vector<int> columnEnds;
    for (int c = 0; c < colCount; ++c)
        columnEnds.push_back(std::max(toTwips(FormattedColumnEnd(c) + CellHSpacing / 2.0),
                                      MinimalRightBoundary(columnEnds.empty() ? 0 : columnEnds.back())));
    const std::vector<bool> columnEndsOnlyInsideSpans = ColumnEndsOnlyInsideSpans(*Rows, rows);

    for (const int r : rows) {
        QByteArray row = "\\trowd" + RowAlignment(document, ParaNo) + "\\trgaph" +
                         Num(toTwips((2 * (CellPadding + CellBorderWidth) + CellHSpacing) / 2.0)) + "\\trleft0\\itap" +
                         itap;
        if (r < HeadingRowCount)
            row += "\\trhdr";
        int bestHeight = 0;
        for (int c = 0; c < colCount; ++c)
            if (const TDVTableCellData *cell = GetCell(r, c); cell != nullptr && cell->RowSpan <= 1)
                bestHeight = std::max(bestHeight, cell->BestHeight);
        if (bestHeight > 0)
            row += "\\trrh" + Num(toTwips(bestHeight));
        const QByteArray padding = Num(toTwips(CellPadding));
        row += "\\trpaddl" + padding + "\\trpaddt" + padding + "\\trpaddr" + padding + "\\trpaddb" + padding +
               "\\trpaddfl3\\trpaddft3\\trpaddfr3\\trpaddfb3";
        const QByteArray hSpacing = Num(toTwips(CellHSpacing / 2.0));
        row += "\\trspdl" + hSpacing + "\\trspdr" + hSpacing + "\\trspdfl3\\trspdfr3";
        row += "\\trspdt" + Num(toTwips((r == rows.front() ? BorderVSpacing : CellVSpacing) / 2.0)) + "\\trspdft3";
        row += "\\trspdb" + Num(toTwips((r == rows.back() ? BorderVSpacing : CellVSpacing) / 2.0)) + "\\trspdfb3";
        if (BestWidth > 0)
            row += "\\trwWidth" + Num(toTwips(BestWidth + 2 * BorderWidth)) + "\\trftsWidth3";
        else if (BestWidth < 0)
            row += "\\trwWidth" + Num(-BestWidth * 50) + "\\trftsWidth2";
        else
            row += "\\trftsWidth1";
        if (DVRTFAutofitAlways || (Options & dvtoRTFAllowAutofit))
            row += "\\trautofit1";
        if (!(PrintOptions & dvtoRowsSplit))
            row += "\\trkeep\\trkeepfollow";
        row += "\\docviewtbw" + Num(BestWidth);
        row += RTFBorderSides(BorderStyle, BorderWidth, BorderColor, BorderLightColor, &VisibleBorders, "tr", twips,
                              tables.Colors);
        row += extra(3, r, -1);

        // The slots where a cell definition starts: where a cell starts in this column (its own cell, or a
        // cell from a row above), and inside a cell written in pieces, where each further piece starts.
        std::vector<int> starts;
        for (int c = 0; c < colCount; ++c) {
            const TDVCoveringCell slot = CoveringCellAt(*Rows, r, c);
            if (slot.Col != c)
                continue;
            const TDVTableCellData &covering = slot.Cell;
            const int lastCol = slot.LastCol;
            const TDVTableCellData *own = GetCell(r, c);
            QByteArray verticalMerge;
            if (own != nullptr && own->RowSpan > 1)
                verticalMerge = "\\clvmgf";
            else if (r > slot.Row)
                verticalMerge = "\\clvmrg";
            const QByteArray width =
                own != nullptr ? CellWidthKeywords(*own, (Options & dvtoRTFSaveCellPixelBestWidth) != 0, twips)
                               : QByteArray();
            QByteArray look = RTFBorderSides(
                CellBorderStyle, CellBorderWidth,
                covering.BorderColor != bv::clNone ? covering.BorderColor : CellBorderColor,
                covering.BorderLightColor != bv::clNone ? covering.BorderLightColor : CellBorderLightColor,
                &covering.VisibleBorders, "cl", twips, tables.Colors);
            // Only a colour of the cell or one given to the table shades it: a cell without one shows what lies
            // under the table (the colour table does not hold it), and the table's default, the window colour,
            // is no colour of its own.
            const bv::TColor tableShading = Color != bv::clWindow ? Color : bv::clNone;
            if (const bv::TColor shading = covering.Color != bv::clNone ? covering.Color : tableShading;
                shading != bv::clNone)
                look += "\\clcbpat" + Num(tables.Colors.IndexOf(shading));
            if (covering.GetRealVAlign() == dvcMiddle)
                look += "\\clvertalc";
            else if (covering.GetRealVAlign() == dvcBottom)
                look += "\\clvertalb";
            // A cell is written as one definition ending at its right edge, unless it spans a column edge where
            // no cell of the rows ends: readers take the table's columns from the cell ends, so that edge would
            // be lost. Such a cell is written in merged pieces (the first, then the ones merged into it), one
            // ending at each such edge and one at the cell's right edge; the pieces after the first hold no text.
            for (int pieceStart = c, end = c; end <= lastCol; ++end) {
                if (end < lastCol && !columnEndsOnlyInsideSpans[static_cast<std::size_t>(end)])
                    continue;
                QByteArray definition = verticalMerge;
                if (pieceStart > c)
                    definition += "\\clmrg";
                else if (end < lastCol)
                    definition += "\\clmgf";
                if (pieceStart == c)
                    definition += width;
                definition +=
                    look + extra(2, r, pieceStart) + "\\cellx" + Num(columnEnds[static_cast<std::size_t>(end)]);
                row += definition;
                starts.push_back(pieceStart);
                pieceStart = end + 1;
            }
        }

        // A row of the outermost table is defined before its cells. A nested row is defined after them, in a
        // destination that ends with the row: readers that skip the destination still read the cells' text.
        if (level == 0)
            write("{" + row);
        write("\\pard\\intbl\\itap" + itap + "{");
        for (const int c : starts) {
            write("{");
            // A cell being edited in place is written from its editor, which holds its items meanwhile.
            if (TDVTableCellData *own = GetCell(r, c))
                SaveRTFBodyToStream(*own->GetContentData(), stream, path, tables, level + 1, false);
            write("\\" + nest + "cell}");
        }
        write("}\\pard\\intbl\\itap" + itap);
        if (level == 0)
            write("\\row}");
        else // The nesting level goes back to the cell that holds the table, which the destination did not end.
            write("{\\*\\nesttableprops" + row + "\\nestrow}\\pard\\intbl\\itap" + Num(level));
    }
    return true;
}

} // namespace dv
