#pragma once

#include "base/color.h"

#include <cstdint>
#include <functional>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVBooleanRect;
class TDVTableItemInfo;

// Vertical alignment of a cell's content; dvcVDefault takes the row's.
enum TDVCellVAlign : uint8_t { dvcTop = 0, dvcMiddle = 1, dvcBottom = 2, dvcVDefault = 3 };

// A table or cell width: above 0 pixels, below 0 minus a percentage of the available width, 0 automatic.
using TDVHTMLLength = int32_t;

// Table options, as bits of TDVTableOptions.
enum TDVTableOption : uint16_t {
    dvtoEditing = 1u << 0,      // cells may be edited in place
    dvtoRowSizing = 1u << 1,    // rows may be resized with the mouse in an editor
    dvtoColSizing = 1u << 2,    // columns likewise
    dvtoRowSelect = 1u << 3,    // a click left of a row selects it
    dvtoColSelect = 1u << 4,    // a click above a column selects it
    dvtoNoCellSelect = 1u << 5, // no cell selection by the mouse
    dvtoRTFSaveCellPixelBestWidth = 1u << 6,
    dvtoRTFAllowAutofit = 1u << 7,
    dvtoHideGridLines = 1u << 8,       // no dotted lines for invisible borders
    dvtoOverlappingCorners = 1u << 9,  // flat borders drawn as nested full frames
    dvtoCellBelowBorders = 1u << 10,   // cell backgrounds extend under the cell borders
    dvtoIgnoreContentWidth = 1u << 11, // content does not widen columns (and is clipped to its cell)
    dvtoIgnoreContentHeight = 1u << 12 // a cell's BestHeight overrides its content height (content clipped)
};
using TDVTableOptions = uint16_t;
constexpr TDVTableOptions DVDefaultTableOptions =
    dvtoEditing | dvtoRowSizing | dvtoColSizing | dvtoRowSelect | dvtoColSelect;

enum TDVTablePrintOption : uint8_t {
    dvtoHalftoneBorders = 1u << 0,
    dvtoRowsSplit = 1u << 1,      // rows may be split over printed pages
    dvtoWhiteBackground = 1u << 2 // printed backgrounds are white
};
using TDVTablePrintOptions = uint8_t;
constexpr TDVTablePrintOptions DVDefaultTablePrintOptions = dvtoHalftoneBorders | dvtoRowsSplit;

enum TDVTableBorderStyle : uint8_t { dvtbRaised, dvtbLowered, dvtbColor, dvtbRaisedColor, dvtbLoweredColor };

// Table state flags (TDVTableItemInfo::State).
constexpr uint16_t dvtsInserted = 0x0001;       // the table is in a document
constexpr uint16_t dvtsInEditor = 0x0002;       // that document's root is an editor's document
constexpr uint16_t dvtsSizeChanged = 0x0004;    // the next UpdateSize lays the table out again
constexpr uint16_t dvtsPaddingChanged = 0x0008; // the next placement of the cell editor reformats it
constexpr uint16_t dvtsColSizing = 0x0010;      // a drag moves a column border (clear: a row border)
constexpr uint16_t dvtsSizingShift = 0x0020;    // that drag started with Shift held
constexpr uint16_t dvtsFresh = 0x0040;          // not inserted yet since construction
constexpr uint16_t dvtsResizingEditor = 0x0080; // the table is reformatted around the cell editor
constexpr uint16_t dvtsCellsSelected = 0x0100;  // a rectangle of cells is selected

// Fired before a cell editor opens; AllowEdit false keeps it closed.
using TDVCellEditingEvent =
    std::function<void(TDVTableItemInfo &sender, int row, int col, bool automatic, bool &allowEdit)>;
// Fired after a cell editor closed.
using TDVCellEndEditEvent = std::function<void(TDVTableItemInfo &sender, int row, int col, bool clearing)>;
// Fired for every border drawn (row and column -1 for the table's own border); doDefault false skips the
// default drawing.
using TDVTableDrawBorderEvent = std::function<void(
    TDVTableItemInfo &sender, bv::platform::Canvas &canvas, int left, int top, int right, int bottom, int width,
    bv::TColor lightColor, bv::TColor color, bv::TColor backgroundColor, TDVTableBorderStyle style, bool printing,
    const TDVBooleanRect &visibleBorders, int row, int col, bool &doDefault)>;

} // namespace dv
