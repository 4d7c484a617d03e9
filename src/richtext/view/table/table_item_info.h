#pragma once

#include "richtext/model/draw/background.h"
#include "richtext/model/draw/boolean_rect.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/view/edit/selection_delete_holder.h"
#include "richtext/view/table/table_dvf_stream.h"
#include "richtext/view/table/table_formatting_info.h"
#include "richtext/view/table/table_rows.h"
#include "richtext/view/table/table_types.h"

#include "platform/canvas_types.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace dv {

class TCellPtblDVData;
class TCustomDocView;
class TCustomDocViewEdit;
class TDVBackground;
class TDVPropertyStreamReader;
class TDVPropertyStreamWriter;
class TDVTableCellData;
class TDVTableInplaceEdit;
class TCustomDVFormattedData;
struct TDVColumnNeeds;
struct TDVDeviceResolution;
struct TDVHTMLSaveContext;
struct TDVRTFTables;
enum TDragState : uint8_t;
enum TDVGetOutDirection : uint8_t;

// The in-place editor kept across a sizing drag: its selection, the edited cell and the holder item of the
// editor document's selection.
struct TDVSavedEditorState
{
    bool Valid = false;
    int32_t StartItemNo = -1;
    int32_t StartOffs = 0;
    int32_t EndItemNo = -1;
    int32_t EndOffs = 0;
    int32_t Row = -1;
    int32_t Col = -1;
    TCustomDVItemInfo *SelectionHolder = nullptr;
};

// The document item that holds a table (item type -60): a grid of rows whose cells are nested formatted
// documents, the computed layout, an optional background and the table's appearance. It takes a whole line
// of its own.
class TDVTableItemInfo : public TDVFullLineItemInfo, public TDVHeldSelectionDeletion
{
public:
    static const TDVItemClassInfo ClassInfo;
    TDVItemClass ClassType() const override { return &ClassInfo; }

    // A table of one row and one column in document (the item's virtual constructor).
    explicit TDVTableItemInfo(TCustomDVData *document);
    // rowCount rows of colCount cells; "Invalid table size" for a negative count.
    TDVTableItemInfo(int rowCount, int colCount, TCustomDVData *document);
    ~TDVTableItemInfo() override;

    // The cell whose content is being printed, and its box in screen pixels.
    TDVTableCellData *PrintingCell = nullptr;
    bv::platform::TRect PrintingCellRect{};
    TDVCellEditingEvent OnCellEditing;
    TDVCellEndEditEvent OnCellEndEdit;
    // dvts* flags.
    uint16_t State = 0;
    // Last known index of the table in its document; checked before use.
    int32_t ItemNoCache = -1;
    // Top and left of the table in its document (or the client while the cell editor is placed).
    int32_t DocY = 0;
    int32_t DocX = 0;
    // Top and left where the table was last painted or placed; 0 while a mouse event is handled.
    int32_t OriginY = 0;
    int32_t OriginX = 0;
    // The cell last found under a point.
    int32_t HitRow = -1;
    int32_t HitCol = -1;
    // A border drag: lowest reachable coordinate (-1 none), border index, mouse position at the press,
    // border centre minus that position.
    int32_t SizingMin = -1;
    int32_t SizingIndex = 0;
    int32_t SizingStartPos = 0;
    int32_t SizingDelta = 0;
    // The grid; its MainDVData is the document that holds the table.
    std::unique_ptr<TDVTableRows> Rows;

    // Appearance (screen pixels and colours).
    int32_t CellVSpacing = 2;
    int32_t CellHSpacing = 2;
    int32_t CellPadding = 1;
    TDVHTMLLength BestWidth = 0;
    int32_t BorderWidth = 0;
    bv::TColor BorderColor = bv::clWindowText;
    bv::TColor Color = bv::clWindow;
    int32_t CellBorderWidth = 0;
    int32_t HRuleWidth = 0;
    int32_t VRuleWidth = 0;
    bv::TColor HRuleColor = bv::clWindowText;
    bv::TColor CellBorderColor = bv::clWindowText;
    bv::TColor VRuleColor = bv::clWindowText;
    TDVTableBorderStyle BorderStyle = dvtbRaised;
    TDVTableBorderStyle CellBorderStyle = dvtbLowered;
    int32_t BorderHSpacing = 2;
    int32_t BorderVSpacing = 2;
    bool HOutermostRule = false;
    bool VOutermostRule = false;
    bv::TColor CellBorderLightColor = bv::clBtnHighlight;
    bv::TColor BorderLightColor = bv::clBtnHighlight;

    // The cell selection: start cell (-1 none) and the distance to its end cell.
    int32_t SelStartCol = -1;
    int32_t SelStartRow = -1;
    int32_t SelColOffs = 0;
    int32_t SelRowOffs = 0;
    // Above 0 the mouse handlers ignore input (table-wide edits, writing the cells).
    mutable int32_t BusyLevel = 0;
    TDVTableOptions Options = DVDefaultTableOptions;
    TDVTablePrintOptions PrintOptions = DVDefaultTablePrintOptions;
    TDVSavedEditorState SavedEditorState;
    // Minimal widths of the owner's line holding the table and of the editor's document, last measured; the
    // line's is unknown once the document laid the table out since.
    static constexpr int32_t UnknownLineMinWidth = -1;
    int32_t EditLineMinWidth = 0;
    int32_t EditorMinWidth = 0;
    // Written between rows and between cells in plain text.
    QByteArray TextRowSeparator = "\r\n";
    QByteArray TextColSeparator = "\r\n";
    // The cell holding the focused control or link during tab navigation; -1 none.
    int32_t FocusRow = -1;
    int32_t FocusCol = -1;
    // The cell holding the caret, the inner selection or the in-place editor; -1 none.
    int32_t ChosenRow = -1;
    int32_t ChosenCol = -1;
    TDVTableDrawBorderEvent OnDrawBorder;
    int32_t HeadingRowCount = 0;
    // Exists only while a picture or a picture style is set.
    std::unique_ptr<TDVBackground> Background;
    QByteArray BackgroundImageFileName;
    TDVBooleanRect VisibleBorders;
    // The screen layout.
    TDVTableItemFormattingInfo FormattingInfo{false};
    // Scaling while measuring or printing; nullptr: screen pixels. Set for one call only.
    const TDVDeviceResolution *Resolution = nullptr;
    bool MouseSelecting = false;
    // The open in-place cell editor; the table destroys it.
    std::unique_ptr<QWidget> InplaceEditor;

    // Codes 4, 5, 6, 10 and 12 True; the others as a full-line item answers.
    bool GetBoolProperty(int code) const override;
    // False for code 0 (the table prints itself, not through a bitmap); the others as the base answers.
    bool GetBoolPropertyEx(int code, const TDVStyle *style) const override;
    // The laid-out size.
    int GetHeight() const override { return FormattingInfo.Height; }
    int GetWidth() const override { return FormattingInfo.Width; }

    // The cell documents in reading order (row-major over the slots holding a cell of their own): first,
    // last, and next or previous from the place in store; store is moved to the cell answered. nullptr
    // and an empty store when there is none; the selection positions are answered by the cell selection.
    TCustomDVData *GetNestedDocument(std::unique_ptr<TDVStoreSubDVData> &store, int position) const override;

    // The cell in slot (row, col); nullptr where a spanning cell covers the slot.
    TDVTableCellData *GetCell(int row, int col) const;
    // The slot of cell in this table; false when the table does not hold it.
    bool FindCellPosition(const TCustomDVData *cell, int &row, int &col) const;
    // A length scaled to Resolution's device (identity without one).
    int ScaleHorz(int value) const;
    int ScaleVert(int value) const;
    // The colour cell shows: its own, else the table's, else (in a formatted document) the table
    // paragraph's background colour, else that document's colour.
    bv::TColor GetCellColor(const TDVTableCellData &cell) const;
    // Neither the cell nor the table (nor, in a formatted document, the table's paragraph) has a colour.
    bool IsCellTransparent(const TDVTableCellData &cell) const;
    // The table paragraph's background colour when the owner is a formatted document, else clNone.
    bv::TColor ParagraphColor() const;

private:
    void InitTable(int rowCount, int colCount, TCustomDVData *document);
    // The first slot from (row, col) on (step 1) or back (step -1) in row-major order that holds a cell.
    bool FindOwnCellSlot(int &row, int &col, int step) const;
    // Closes what the table holds in its owner document: the in-place editor, the sizing line, the mouse
    // capture; then forgets the layout.
    void ReleaseEditingState();

public:
    // Layout (table_layout*.cpp): column widths, row heights, cell boxes and hit tests.
    // The narrowest the table can be at res (nullptr: screen pixels); document is not used.
    int GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas,
                    TCustomDVData *document) const override;
    // Lays the table out on screen at availableWidth (a set size-changed flag forces it); both out integers
    // become 0. layoutFlag1 forces the layout, layoutFlag2 lets it reformat the cell editor's document.
    // A TDVTablePrintInfo draw item gets the printed layout (in its resolution) and its size; any other
    // formatting for a printer (printer set) leaves the screen layout alone.
    void UpdateSize(int availableWidth, TDVDrawLineInfo &drawItem, uint8_t layoutFlag1, uint8_t layoutFlag2,
                    int &descent, int &shift, const TDVDeviceResolution *res, TCustomDVData *document,
                    bv::platform::Canvas *canvas, bool printer) override;
    // Column widths and starts, row heights and starts, cell boxes and the table's size into info; skipped
    // when the target width equals info.Width unless forced. Every cell document is formatted on the way.
    void UpdateLayout(int availableWidth, TDVTableItemFormattingInfo &info, bv::platform::Canvas *canvas, bool force,
                      bool reformatEditor);
    // Horizontal room of the borders and spacings (the slots of row 0 count as the columns).
    int GetHorzExtra() const;
    // Unscaled room above the first row's cell borders, and below the last row's: the table's border and
    // its spacing. A negative spacing lets the cell borders overlap the table's border, never reach out of
    // the table, where they would be drawn over the lines around it.
    int GetVertFrame() const;
    // Every column ends a cell with a pixel width, none has a percentage and no column is empty.
    bool AllColumnsFixed() const;
    // What each column needs across on paper, measured with canvas at Resolution (zeros with
    // dvtoIgnoreContentWidth): its least width, not below the widest word of its cells of their own, and their
    // content's width on unbroken lines.
    std::vector<TDVColumnNeeds> MeasurePrintedColumns(bv::platform::Canvas *canvas);
    // The least width of a cell's content; on paper not below its widest word.
    int GetCellLeastWidth(TDVTableCellData &cell, bool paper, bv::platform::Canvas *canvas);
    // Narrows the columns of a printed layout wider than the line to it (ShrinkColumnsToLine): paper does not
    // scroll sideways. Words break inside only where even the columns' least widths do not fit.
    void FitPrintedColumnsToLine(TDVTableItemFormattingInfo &info, const std::vector<TDVColumnNeeds> &needs,
                                 int availableWidth);
    // Column starts and the cells' horizontal boxes from info's column widths; formats the cell documents.
    void PlaceColumns(TDVTableItemFormattingInfo &info, bool force, bool reformatEditor);
    // Row starts and the cells' vertical boxes from info's row heights.
    void PlaceRows(TDVTableItemFormattingInfo &info);
    // The cell under (x, y) in table coordinates: its slot, true when the point lies inside its box
    // (the box's 1-pixel edge excluded).
    bool FindCellAt(int x, int y, int &row, int &col) const;
    // The same, trying the cell last found first and remembering a hit.
    bool GetCellAt(int x, int y, int &row, int &col);
    // The top of a row in the screen layout; the table's height for a row past the last.
    int GetRowTop(int row) const;

    // Painting (table_paint*.cpp).
    // The document painter's call: the screen layout at (left, top), within the canvas's clip rectangle.
    void PaintFullWidth(int left, int right, int top, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
                        TCustomDVData *document) override;
    // Background, rules, border and the cells in clip of the screen layout at (left, top); state bit 1: the
    // table is selected as a whole, bit 8: printing.
    void PaintTo(int left, int top, bv::platform::Canvas &canvas, int state, const bv::platform::TRect &clip,
                 TDVColorMode colorMode);
    // The table's background behind the cell editor of cell, over rect of the editor.
    void PaintEditorBackground(bv::platform::Canvas &canvas, const TDVTableCellData &cell,
                               const bv::platform::TRect &rect);
    // How far content of contentHeight moves down in a cell of cellHeight for align.
    static int VAlignShift(int contentHeight, int cellHeight, TDVCellVAlign align);
    // Cells are selected and the cell covering (row, col) overlaps the rectangle of the selection's start
    // and end cells (widened to their spans).
    bool IsCellSelected(int row, int col) const;

    // Native-format record of the table.
    // The record of the whole table: header, name line, extra properties, "1", then the table's component
    // stream as a binary block or one hexadecimal line.
    void SaveDVF(QIODevice &stream, TCustomDVData *document, int itemNo, int paraNo, const QByteArray &name, int part,
                 bool forceSameAsPrev) const override;
    // The same record holding the rows of range only (a printed page part).
    void SaveDVFRows(QIODevice &stream, TCustomDVData *document, int paraNo, const QByteArray &name,
                     bool forceSameAsPrev, const TDVTableStreamRange &range) const;
    // Line 0 is the name, the last line the component stream (false when it cannot be read), the one before
    // it asks for a binary block in binary records; the others are extra properties.
    bool ReadDVFLine(const QByteArray &line, TCustomDVData *document, int readType, int lineNo, int lineCount,
                     QByteArray &name, int &readMode, int &readState) override;
    // The inherited extra properties, then "filename" with BackgroundImageFileName when it is set.
    int GetDVFExtraPropertyCount() const override;
    void SaveDVFExtraProperties(QIODevice &stream) const override;
    // String property 3 ("filename") is BackgroundImageFileName.
    bool GetStringProperty(int number, QByteArray &value) const override;
    bool SetStringProperty(int number, const QByteArray &value) override;
    // The cell list "C" of the component stream for the given rows, and its reading (the grid is replaced;
    // streamSize bounds the grid a stream may ask for).
    void WriteCells(TDVPropertyStreamWriter &writer, const std::vector<int> &rows) const;
    void ReadCells(TDVPropertyStreamReader &reader, qsizetype streamSize);
    // After a loader made the table (2 RTF import, 3 native format): every item of every cell joins its
    // document's list-marker registry and hears the notification.
    // A loader builds the cells from what it reads and reports their items itself (AfterLoading): the
    // table is no longer fresh, so its insertion does not announce them a second time.
    void BeforeLoading(TDVLoadingKind format) override;
    void AfterLoading(TDVLoadingKind format) override;

    // RTF export.
    // Adds the colours the table's RTF refers to: its own, its borders' and rules', then for every cell its
    // colours and those of its content.
    void FillRTFTables(TDVColorList &colorList, TDVIntegerList &listOverrides, TCustomDVData *document) override;
    // Writes the table as RTF table rows at level (0 in the main document), the cells' content one level
    // deeper with the same tables; true: the table ended its paragraph.
    bool SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                 int level) const override;
    // The rows of part only (SavedRows).
    bool SaveRTFPart(QIODevice &stream, TCustomDVData &document, const QByteArray &path, TDVRTFTables &tables,
                     int level, const TDVNestedRange &part) const override;

    // HTML and plain-text export.
    // An HTML table element whose cells hold the cell documents, written by the same kind of document writer
    // (the CSS writer, or the plain one); style attributes with the CSS writer or the inline-style option.
    void SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                  TDVHTMLSaveContext &context) const override;
    void SaveHTMLPart(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &itemText,
                      TDVHTMLSaveContext &context, const TDVNestedRange &part) const override;
    // The cells' text, row by row: TextColSeparator after every slot but the row's last (covered slots
    // too), TextRowSeparator after every row; UTF-16 with unicode.
    void AsText(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly, int itemNo,
                const QByteArray &itemText) const override;
    void AsTextPart(int lineWidth, TCustomDVData *document, QByteArray &text, bool unicode, bool textOnly, int itemNo,
                    const QByteArray &itemText, const TDVNestedRange &part) const override;
    // The rows a writer saves for part, in order: whole rows from the row of part's start to the row of its
    // end (cell places of this table; another kind of place or none leaves that side open). A part that begins
    // after the heading rows begins with them when they can be repeated, as its printed page shows them.
    std::vector<int> SavedRows(const TDVNestedRange &part) const;

private:
    // A table that was never laid out is laid out for a document 600 pixels wide before it is exported.
    void EnsureFormattedForExport(TCustomDVData &document) const;
    // The right edge of column col's cell box in the layout (0 without one).
    int FormattedColumnEnd(int col) const;

public:
    // Printing (table_page_split*.cpp, table_print*.cpp).
    // The heading rows (HeadingRowCount, at most the row count) exist and no cell of the last one spans
    // below it, so they can be repeated at the top of every printed part.
    bool HeadingRowsAreWhole() const;
    // The last row of the block of rows starting at row that row-spanning cells join together.
    int LastRowOfSpanGroup(int row) const;
    // The row above which the table can be cut nearest above row: row moved up to the top row of every
    // cell covering it.
    int FirstRowOfSpanGroup(int row) const;
    // A TDVTablePrintInfo with a printable copy of every cell that prints something, bound to the print
    // job's document at the root of document's chain (no copies when there is none).
    std::unique_ptr<TDVDrawLineInfo> CreatePrintingDrawItem(TCustomDVData *document,
                                                            const TDVDeviceResolution &res) override;
    // The printable copy of the cell in slot (row, col) of a printed layout; nullptr for the screen layout,
    // a covered slot or a cell that prints nothing.
    TCellPtblDVData *GetPrintCell(const TDVTableItemFormattingInfo &info, int row, int col) const;
    // Paints the printed layout of drawItem (a TDVTablePrintInfo; anything else prints nothing) at (x, y):
    // every row for part -1, else page part part with the heading rows above it when they repeat.
    // "Internal printing error" for a part the draw item does not have.
    void Print(bv::platform::Canvas &canvas, int x, int y, int rightEdge, bool preview, bool correction,
               const TDVDeviceResolution &res, TDVDrawLineInfo *drawItem, int part, TDVColorMode colorMode,
               TCustomDVData *document) override;

    // Services (table_services*.cpp): background, visible borders, nested documents, focus, jumps, styles, undo
    // moves, the item's own queries and row and column operations.
    // The background picture (nullptr without one) and style (dvbsColor without a background).
    TGraphic *GetBackgroundImage() const;
    TDVItemBackgroundStyle GetBackgroundStyle() const;
    // A copy of picture becomes the background picture (nullptr or empty: none); no background object
    // remains without a picture and a picture style. The document restarts its animations.
    void SetBackgroundImage(const TGraphic *picture);
    void SetBackgroundStyle(TDVItemBackgroundStyle style);
    void SetVisibleBorders(const TDVBooleanRect &value);
    // Streams keep VisibleBorders only when a side is hidden.
    bool IsVisibleBordersStored() const;

    // The cell document under (x, y) in table coordinates; nullptr when no cell box holds the point.
    TCustomDVData *GetNestedDocumentAt(int x, int y) const override;
    // A cell holds the embedded control / the control is the in-place editor.
    bool OwnsControl(const QObject *control) const override;
    bool OwnsInplaceEditor(const QObject *editor) const override;
    // The slot and item index of the cell item holding control, cells searched in row-major order.
    bool FindControlCell(const QObject *control, int &row, int &col, int &itemNo) const;
    // Tab navigation inside the cells: the next (previous) item taking the focus after the focus cell's
    // focused item, cell after cell in reading order (from the first or the last cell without a focus cell);
    // at the table's end the focus cell is dropped and the answer is false.
    bool FindFocusableInside(bool forward, TCustomDVData *&document, int &itemNo) override;
    // The control's cell becomes the focus cell and its item the cell's focused item; the item itself (a
    // nested table points further in) or, when it owns the control directly, that cell and item become
    // document and itemNo. False when no cell holds the control.
    bool FindControl(const QObject *control, TCustomDVData *&document, int &itemNo) override;
    // ChosenRow/ChosenCol: -1 outside the grid, else the slot of the cell covering them.
    void ValidateChosenCell();
    // FocusRow/FocusCol: -1 outside the grid.
    void ValidateFocusCell();
    // The chosen cell's document has a selection that is not collapsed; false without a chosen cell.
    bool ChosenCellHasSelection();
    // The chosen cell drops its selection (no event) and is no longer chosen; the cell editor closes.
    void CleanUpChosen();
    // Every cell's hyperlink areas, numbered on from nextId, placed at the cell content's position for a
    // table drawn at (left, top).
    void BuildJumps(int left, int top, int &nextId, TDVList<TDVJumpInfo> &list) override;
    // The table's paragraph style, then the styles of every cell's items.
    void MarkUsedStyles(TDVStyleUsage &usage) const override;
    void RenumberStyles(const TDVStyleRenumbering &renumbering) override;
    // The cells go to the undo record that is taking the table (the last record of document's recording
    // list when document is an editor's) and come back from it.
    void BeforeMoveToUndo(int itemNo, TCustomDVData *document) override;
    void AfterMoveFromUndo(int itemNo, TCustomDVData *document) override;

    // The table's index in its document (cached in ItemNoCache); -1 when the document does not hold it.
    int GetMyItemNo();
    // The document holding the table is an editor's document.
    bool IsInEditor() const;
    // Inserted, in an editor whose undo list records; GetUndoItemNo: the index then, else -1.
    bool IsUndoEnabled() const;
    int GetUndoItemNo();
    // The next UpdateSize lays the table out again.
    void SetSizeChanged() { State |= dvtsSizeChanged; }
    // Grid changes in an editor's document join one undo group of kind 13 (opened by BeginModify).
    void BeginModify();
    void EndModify();
    // Row and column insertion and deletion ("Invalid row or column index" for bad arguments; nothing
    // changes then). copyIndex: the row or column whose cell attributes the new ones take, -1 none; select:
    // the new rows or columns become the table's cell selection.
    void InsertRows(int index, int count, int copyIndex, bool select = false);
    void InsertCols(int index, int count, int copyIndex, bool select = false);
    void DeleteRows(int index, int count, bool scaleHeights);
    void DeleteCols(int index, int count, bool scaleWidths);
    // Deletes, from the last row up, every row without a cell of its own.
    void DeleteEmptyRows();
    // The live spelling of the outermost view starts again at the table's item (nothing without an index).
    void RestartLiveSpelling();
    // The visible sides / a copy of picture (nullptr or empty: none) / the best sizes of the cell at (row, col),
    // recorded for undo in an editor; nothing when unchanged. "Invalid row or column index" without a cell there.
    void SetCellVisibleBorders(bool left, bool top, bool right, bool bottom, int row, int col);
    void SetCellBackgroundImage(const TGraphic *picture, int row, int col);
    void SetCellBestWidth(TDVHTMLLength value, int row, int col);
    void SetCellBestHeight(int value, int row, int col);
    // Tab navigation stands on (row, col); the document frames tabItemNo of tabData and focuses the table.
    void SetFocusedCell(int row, int col, TCustomDVFormattedData *tabData, int tabItemNo);
    // The formatted document's selection covers the whole table (or the document is selected as a whole).
    bool IsInsideDocSelection();
    // OriginX/OriginY: the table's client coordinates in its formatted document.
    void UpdateOrigin();

    // Mouse and keyboard (table_mouse*.cpp, table_keys*.cpp): cell selection, border dragging, cursors and
    // the caret entering the table. Points are table-relative.
    // The mouse over the table: the selection drag follows, the cell's document gets the move, or the cursor
    // tells what a press would do; false for an empty table and while the sizing line is drawn.
    bool MouseMove(int shift, int x, int y, int itemNo, TCustomDVData *document) override;
    // A press opens the cell editor, starts a cell selection, a border drag or a row or column selection, or
    // goes to the cell's document; always false, so that the document goes on with its own handling.
    bool MouseDown(int button, int shift, int x, int y, int itemNo, TCustomDVData *document) override;
    // A release ends a border drag (resizing when the border moved) or a selection drag, or goes to the cell.
    bool MouseUp(int button, int shift, int x, int y, int itemNo, TCustomDVData *document) override;
    // The caret entering from the left (0: first cell), the right (1: last cell), above (2) or below (3) at x
    // opens the cell editor there; true once the editor was asked.
    bool TakeCaret(int direction, int x) override;
    // The cells-selected flag; ClearOwnSelection deselects the cells.
    bool HasOwnSelection() const override { return (State & dvtsCellsSelected) != 0; }
    void ClearOwnSelection() override { Deselect(); }
    // Selects the rectangle from (startRow, startCol) to the cell at the offsets (in a formatted document that
    // allows selection), whole rows or whole columns; Deselect drops it and the chosen cell.
    void Select(int startRow, int startCol, int rowOffs, int colOffs);
    void SelectRows(int row, int count);
    void SelectCols(int col, int count);
    void Deselect();
    // The selected rectangle widened to the spans of its corner cells; without selected cells the edited cell
    // when useEditedCell is set and the editor is open. False when there is neither.
    bool GetSelectionBounds(bool useEditedCell, int &topRow, int &leftCol, int &rowCount, int &colCount);
    // The cell covering the bottom-right (else the top-left) corner of the selected cells, the edited cell
    // counting as selected; without either, the chosen cell. False when there is none.
    bool GetSelectionCornerCell(bool bottomRight, int &row, int &col) const;
    // Every cell's selected flag follows IsCellSelected; cells left out drop their inner selection.
    void UpdateCellSelection();
    // A mouse selection of cells starts at (row, col); false when the document or the table forbids it.
    bool StartMouseSelection(int row, int col);
    // The border whose zone holds x: 0 the left edge, the column count the right edge, i the border before
    // column i; -1 none. prevStart: the start of the column before the border (-1 at the left edge),
    // borderPos: the border's position. Rows likewise with y.
    int GetColBorderAt(int x, int &prevStart, int &borderPos) const;
    int GetRowBorderAt(int y, int &prevStart, int &borderPos) const;
    // The column or row whose cell band holds the position; -1 before them or in a gap.
    int GetColumnAt(int x) const;
    int GetRowAt(int y) const;
    // The XOR drawer of a border drag: a dotted line across the window at the dragged position, never left of
    // (or above) the start of the dragged column (or row).
    static void DrawSizingLine(TCustomDVItemInfo *owner, TCustomDVFormattedData &document, bool forced, int x, int y);
    // The border after column col moves to newWidth from the column's start; the next column gives up the
    // difference unless keepNeighbour. Rows likewise. Recorded for undo in an editor.
    void ResizeCol(int col, int newWidth, bool keepNeighbour);
    void ResizeRow(int row, int newHeight);
    // OnCellEditing's answer for a cell edited by the user (true without a handler).
    bool CanEditCell(int row, int col);
    // The cell editor's request to leave its cell in direction (0 left, 1 up, 2 right, 3 down, 6 next, 7
    // previous; 4 and 5: the caret goes to the start or the end of the whole document): the editor opens on
    // the neighbouring cell, or the caret goes before or after the table at its edge.
    void MoveEditorToCell(int direction);

    // The in-place cell editor (table_cell_editor*.cpp): opening it over a cell, closing it, keeping it
    // across a sizing drag, following the table's placement and the editor's size, its undo history, and
    // the chosen cell seen from the table's document.
public:
    // Opens the editor on the cell at (row, col) of the table (item itemNo of its document, -1: looked up):
    // only for a table inserted in an editor's document whose OnCellEditing allows it (unless skipped).
    // rememberClick turns a second press within the double-click time into a double click; the caret goes
    // to the end and then to the start of the cell as asked; jumpMode makes its hyperlinks work.
    void EditCell(int itemNo, int row, int col, bool skipEditingEvent, bool rememberClick, bool caretToEnd,
                  bool caretToStart, bool jumpMode);
    // Frees the open editor; notifyOwner: the table's document lets the cell go as its chosen document,
    // otherwise the editor closes as part of clearing (no reformat).
    void DestroyInplaceEditor(bool notifyOwner);
    // Run by the editor's destructor: its history becomes undo groups of the owning editor, the items go
    // back to the cell, which is formatted and gets the editor's selection (unless clearing), and
    // OnCellEndEdit fires.
    void CloseInplaceEditor(TDVTableInplaceEdit &editor, bool clearing);
    // Around a row or column sizing drag: the editor closes keeping its cell and selection, and opens
    // again. "Cannot destroy cell inplace editor at this time" while a press in the editor selects cells.
    void SuspendInplaceEditor();
    void ResumeInplaceEditor();
    // Places the editor; a cell taller than 10000 pixels gets an editor of 10000 that scrolls.
    void SetInplaceBounds(int left, int top, int height, int width);
    // The table was placed at (x, y) of its document: the editor follows it.
    void MoveTo(int x, int y) override;
    // Part of a forced layout (or one asked to reformat the editor), before the rows are measured (the edited
    // cell's content is the open editor's document): the editor's document is laid out again, with both flags
    // passed on to the tables in it. An unforced layout leaves it to MoveTo.
    void LayOutEditorDocument(bool force, bool reformatEditor);
    bool IsPlacedOnScreen() const override { return true; }
    // The editor's content changed: the table fits the edited cell again (FitEditedCell); then the change is
    // reported.
    void EditorChanged(TDVTableInplaceEdit &editor, bool clearRedo);
    // The handlers the open editor gets, passing its events on to the view that shows the table (points move
    // from the editor's client area to the view's). Presses and releases go as posted records, with the
    // index of the outermost item that holds the table (the editor may be gone when they arrive); mouse
    // moves, drags and drops call the view's handlers directly, with the view as sender (a drag is refused
    // when the view does not handle drags); control actions reach the table's document with the table's
    // index. The caret leaving the editor moves to the neighbouring cell after the current event.
    void EditorDVMouseDown(TCustomDocView *sender, int button, int shift, int itemNo, int x, int y);
    void EditorDVMouseUp(TCustomDocView *sender, int button, int shift, int itemNo, int x, int y);
    void EditorMouseMove(TCustomDocView *sender, int shift, int x, int y);
    void EditorDragOver(TCustomDocView *sender, QObject *source, int x, int y, TDragState state, bool &accept);
    void EditorDragDrop(TCustomDocView *sender, QObject *source, int x, int y);
    void EditorControlAction(TCustomDocView *sender, int controlAction, int itemNo, QObject *&control);
    static void EditorCaretGetOut(TCustomDocViewEdit *sender, TDVGetOutDirection direction);
    // When the editor's size or the edited cell's minimal width changed, the table's line (or the whole
    // document) is formatted again; a table that lies in a cell editor itself passes that on to the table
    // holding that editor, since its own width may have changed the cell it lies in.
    void FitEditedCell(TDVTableInplaceEdit &editor);
    // The editor's undo and redo histories become one group each in the owning editor's lists (nothing is
    // added for an empty one); the editor's lists are left empty.
    void MoveEditorUndo(TDVTableInplaceEdit &editor);
    // The open editor's history moves to the owning editor before that one records a change of its own.
    void FlushEditorUndo() override;
    // The open editor; nullptr when none.
    TDVTableInplaceEdit *GetInplaceEdit() const;
    // The cell the open editor edits; nullptr, or false with -1 and -1, when none is open.
    const TDVTableCellData *GetEditedCell() const;
    bool GetEditedCell(int &row, int &col) const;
    // The index, in the outermost document, of the item that holds this table (through enclosing cells).
    int GetRootItemNo();
    // The table's document chooses the cell at (row, col) as its nested document holding the editor.
    void MakeCellChosen(int row, int col);
    // Makes (row, col) the chosen cell, opening the editor on it in an editor's document; the cell keeps
    // its selection.
    void ChooseCell(int row, int col);
    // Opens the editor on (row, col) (with force even without dvtoEditing), opening the enclosing cells
    // of a nested table first. "Internal error" when an enclosing cell cannot be found.
    void ActivateCell(int row, int col, bool force);
    // The table's document forgets the chosen cell.
    void UnchooseCell();

private:
    // Where the editor's cell will be once count rows (or columns) from index on are deleted: its slot,
    // moved back by count when it lies after them; (index, 0) or (0, index) when no editor is open.
    void EditedPlaceAfterDeletion(bool rows, int index, int count, int &row, int &col) const;
    // After a deletion with dvtoEditing on: the editor opens on the cell covering (row, col) clipped into
    // the grid (OnCellEditing asked, caret at the start).
    void ReopenEditorAfterDeletion(int row, int col);
    // The open editor numbers the hyperlinks of its cell from nextId on (after the table document's first
    // number) in its own list; nextId moves past them.
    void NumberEditorJumps(int &nextId);
    // The state of the open editor kept in SavedEditorState, and put back into the reopened editor.
    void SaveEditorSelection(TDVTableInplaceEdit &editor);
    void RestoreEditorSelection(TDVTableInplaceEdit &editor);

public:
    // Properties with undo and cell-range operations (table_props*.cpp).
    // The published properties' write methods: a table in no document stores the value plainly, an
    // inserted one goes through SetProperty with the property's own formatting flags.
    void SetBestWidth(TDVHTMLLength value);
    void SetBorderColor(bv::TColor value);
    void SetBorderHSpacing(int32_t value);
    void SetBorderLightColor(bv::TColor value);
    void SetBorderStyle(TDVTableBorderStyle value);
    void SetBorderVSpacing(int32_t value);
    void SetBorderWidth(int32_t value);
    void SetCellBorderColor(bv::TColor value);
    void SetCellBorderLightColor(bv::TColor value);
    void SetCellBorderStyle(TDVTableBorderStyle value);
    void SetCellBorderWidth(int32_t value);
    void SetCellHSpacing(int32_t value);
    // An open cell editor takes the padding as its four margins first, even when it does not change.
    void SetCellPadding(int32_t value);
    void SetCellVSpacing(int32_t value);
    // Afterwards an open cell editor shows the colour of its cell.
    void SetColor(bv::TColor value);
    void SetHeadingRowCount(int32_t value);
    void SetHOutermostRule(bool value);
    void SetHRuleColor(bv::TColor value);
    void SetHRuleWidth(int32_t value);
    void SetVOutermostRule(bool value);
    void SetVRuleColor(bv::TColor value);
    void SetVRuleWidth(int32_t value);
    // Sets the table's property name: in an editor's document as one undoable change (nothing recorded
    // when the value is already set; affectsSize / affectsWidth steer the reformatting on undo), elsewhere
    // plainly. The table is laid out again in any case. "Unknown property <name>" for another name.
    void SetProperty(const QByteArray &name, int32_t value, bool affectsSize, bool affectsWidth);
    // The same for the cell at (row, col); itemNo -1: the table's own index.
    void SetCellProperty(int itemNo, const QByteArray &name, int32_t value, int row, int col, bool affectsSize,
                         bool affectsWidth);
    // The cell at (row, col) takes source's attributes (with includeSize also its best sizes divided by
    // colDivisor and rowDivisor); in an editor's document as undoable changes, without Hint and picture
    // file name.
    void AssignCellAttributes(int itemNo, int row, int col, const TDVTableCellData &source, bool includeSize,
                              int colDivisor, int rowDivisor);
    // The table in an editor's document reports a change to the editor control of the document (as
    // ChangedEx(true)).
    void Changed();
    // The minimal width of the table's line in the editor's document (0 elsewhere), and the reformatting
    // after a change measured against it (the whole document when the width crossed the document's width).
    int GetWidthBeforeChange(int itemNo);
    void ReformatAfterChange(int itemNo, int oldWidth);
    // The table's colour; else (in a formatted document) the paragraph's; else, with useDocumentColor, the
    // document's.
    bv::TColor GetTableColor(bool useDocumentColor) const;
    // The top-left slot of the cell next to the cell at (row, col) in direction (0 left, 1 up, 2 right,
    // 3 down, 6 next, 7 previous in reading order); false at the table's edge (6 and 7 beep unless quiet).
    bool GetCellTo(int row, int col, int direction, int &newRow, int &newCol, bool quiet) const;
    // Merges the rectangle of cells into its top-left cell as one undoable change; the cell editor closes.
    void MergeCells(int topRow, int leftCol, int colCount, int rowCount, bool allowEmptyLines);
    // Selected cells may be cleared: editing is allowed and, in an editor, no selected cell holds a
    // protected item.
    bool CanClearSelectedCells();
    // Empties every selected cell the cell-editing event allows, as one undoable change.
    void ClearSelectedCells();
    // The editor's deletion of its selection clears the selected cells.
    bool CanDeleteHeldSelection() override { return CanClearSelectedCells(); }
    void DeleteHeldSelection() override { ClearSelectedCells(); }
    // Table-wide work in progress: the mouse handlers ignore presses and releases meanwhile. Writing the
    // cells is such work, so the const writer may raise the level too.
    void BeginBusy() const { ++BusyLevel; }
    void EndBusy() const { --BusyLevel; }
    // Joining document (nullptr: leaving every document): the grid's document becomes it, the table is
    // inserted (in an editor when the document's root is an editor's), every empty cell gets an empty
    // text item and the cells' items hear that they are being inserted.
    void Inserting(TCustomDVData *document, QByteArray &text, bool safe) override;
    // The first insertion after construction registers the cells' list markers and tells the cells' items
    // that they were inserted (a document being loaded does that after reading).
    void Inserted(TCustomDVData *document, int itemNo) override;
    // The editor's restyling of a range that holds the table, or of a cell selection inside it.
    bool ApplyStyleConversionToNested(TCustomDVData *document, int userData, bool selectedOnly,
                                      TDVConversionMode mode) override;
    // Restyles every cell (selectedOnly: every selected cell) that the cell-editing event allows, each in a
    // scratch editor, as one undoable change; nothing unless cells may be edited and the table lies in an
    // editor. True when a cell changed.
    bool ApplyToCells(TDVConversionMode mode, int userData, bool selectedOnly);
    // The printed background under an item over the table (mode 1) or under an item of the cell being
    // printed (mode 2, the cell's background over the table's); mode 0 prints nothing. rect is the area to
    // paint, itemRect the table in the same coordinates.
    void PrintBackground(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int mode,
                         TDVColorMode colorMode, const bv::platform::TRect &itemRect) override;

    // Change reports (table/table_changed.cpp).
    // The inserted table in an editor's document marks the root editor modified and runs its change
    // notification; clearRedo false keeps the redo list (a cell editor's own undo or redo changed the table).
    void ChangedEx(bool clearRedo);
};

// Registers the table for item type -60 (idempotent); done at start-up.
void RegisterTableItemClass();

} // namespace dv
