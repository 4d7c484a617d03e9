#pragma once

#include "platform/canvas_types.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/draw_lines.h"
#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/model/styles/para_types.h"
#include "richtext/view/controls/selecting_info.h"
#include "richtext/view/format/font_info_cache.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/format/interaction_state.h"
#include "richtext/view/format/jump_info.h"

#include "base/color.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVAnimator;
class TGraphic;
class TDVBackground;
class TDVDragDropCaretInfo;
class TDVDropSource;
class TCustomDVFormattedData;
struct TDVFormatState;

// A document that can be laid out for a canvas and painted: the item store plus its draw items (the pieces
// of items placed on screen lines), the geometry of the last layout, the selection, the hyperlink areas and
// the mouse-tracking state.
//
// Positions: an item position is an item index and an offset in it (1 .. length + 1 in text, 0 .. 1 for
// other items, item -1 none); a draw-item position is a draw-item index and an offset with the same rule on
// the draw item's own characters. Draw items lie in document coordinates (origin at the top-left corner of
// the document, margins included); client coordinates are document coordinates minus GetHOffs/GetVOffs.
//
// The class is abstract: the document of a view answers the window-bound operations from its control;
// nested documents pass most questions on to the root (GetRootData) or the outermost root
// (GetAbsoluteRootData). Index queries do not check ranges.
class TCustomDVFormattedData : public TCustomDVData
{
public:
    TCustomDVFormattedData();
    ~TCustomDVFormattedData() override;

    // Set while the formatting pass adjusts the scroll bars. First, so that it fills the padding behind the
    // base class's last field.
    bool SkipNextFormat = false;
    // Hyperlink ids used by this document in the last build.
    int32_t JumpCount = 0;
    // Last item laid out by the last complete pass.
    int32_t LastFormattedItem = -1;
    // The item (a table with selected cells) that holds the selection.
    TCustomDVItemInfo *SelectionHolder = nullptr;
    std::unique_ptr<std::vector<TDVSoftPageBreakInfo>> SoftPageBreaks;
    int32_t DocumentWidth = -1;
    // Height of the last layout, margins included.
    int32_t DocumentHeight = 0;
    // Width at which lines break.
    int32_t WrapWidth = -1;
    // Item that draws the keyboard focus frame.
    int32_t FocusedItemNo = -1;
    TDVDrawLines DrawItemList;
    // Selection: anchor and moving end as draw-item positions; SelStartDrawItem -1 is no selection.
    int32_t SelStartDrawItem = -1;
    int32_t SelEndDrawItem = -1;
    int32_t SelStartOffs = 0;
    int32_t SelEndOffs = 0;
    // The hyperlink areas, mouse tracking and XOR feedback of the document, made on first use.
    TDVInteractionState &Interaction();
    // The same for reading: a state with every field at its start value while none is made.
    const TDVInteractionState &Interaction() const;
    bool HasInteraction() const { return FInteraction != nullptr; }
    // The item drawn in the current-item state (an item under the caret that selects on a click); kept
    // with the interaction state, which setting nullptr does not make.
    TCustomDVItemInfo *CurrentItem() const { return Interaction().CurrentItem; }
    void SetCurrentItem(TCustomDVItemInfo *item);
    // The scroll offsets at which the controls were last placed; PlacedVOffs is NotPlaced while none are.
    // Kept with the interaction state: only a document holding controls or tables places any.
    static constexpr int32_t NotPlaced = TDVInteractionState::NotPlaced;
    int32_t PlacedHOffs() const { return Interaction().PlacedHOffs; }
    int32_t PlacedVOffs() const { return Interaction().PlacedVOffs; }
    void SetPlacedOffs(int32_t hOffs, int32_t vOffs);

    // Virtual operations.
    // Forgets CaptureItem when it is the item freed.
    void FreeItem(std::unique_ptr<TCustomDVItemInfo> item, bool clearing) override;
    // Paints what lies over the document (the editor's item resizer); nothing here.
    virtual void PaintOverlay(bv::platform::Canvas &canvas, int offX, int offY, int firstDNo, int lastDNo);
    virtual void SetSelectionHolder(TCustomDVItemInfo *item);
    virtual void GetDeviceResolution(const bv::platform::Canvas &canvas, TDVDeviceResolution &res);
    // The list and level a continued list starts with (printed page parts); false, -1, -1 here.
    virtual bool GetContinuedMarker(int &listNo, int &level);
    virtual int GetAreaTop() const { return 0; }
    // Frees the draw items and resets the layout and mouse state; the selection anchors stay.
    virtual void DropFormatting();
    virtual void GetOrigin(int &x, int &y) const;
    virtual int GetAreaWidth() const = 0;
    virtual int GetLeftMargin() const = 0;
    virtual int GetRightMargin() const = 0;
    virtual int GetTopMargin() const = 0;
    virtual int GetBottomMargin() const = 0;
    virtual int GetMinTextWidth() const = 0;
    virtual int GetMaxTextWidth() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual void AdjustScrollBars(int width, int height, bool redraw) = 0;
    // True while the vertical scroll bar is off and AdjustScrollBars would bring it on, narrowing GetWidth(),
    // for a document higher than the client area.
    virtual bool VScrollBarWouldNarrow() const { return false; }
    virtual void AdjustVStep() = 0;
    virtual int GetHOffs() const { return 0; }
    virtual int GetVOffs() const { return 0; }
    virtual void ScrollTo(int y, bool redraw) = 0;
    virtual void HScrollTo(int x) = 0;
    virtual int GetVSmallStep() const = 0;
    virtual TDVBackground *GetBackground() = 0;
    // The root document's canvas.
    virtual bv::platform::Canvas *GetCanvas() const;
    virtual bv::TColor GetColor() const = 0;
    // Calls the XOR drawer with the stored position and toggles XorDrawn.
    virtual void XorDraw();

    // Dynamic operations.
    virtual QWidget *GetInplaceEditor() { return nullptr; }
    virtual void DestroyInplaceEditor() {}
    // Takes the selection from its holder unless newHolder is that holder; closes an in-place editor
    // opened in another item.
    virtual void ReleaseSelectionHolder(TCustomDVItemInfo *newHolder);
    virtual bool CanStartDrag();
    virtual bool CreateDropSource(TDVDropSource *&source, bool &created);
    // The drag is over; moved: the data went elsewhere by a move, so an editor deletes its selection.
    virtual void ReleaseDropSource(bool moved);
    virtual bool IsDragging();
    // Run after the formatting pass and after a partial reformat.
    virtual void AfterFormatting(int firstItemNo, int lastItemNo, bool partial);
    virtual void CreateFontInfoCache(bv::platform::Canvas &canvas);
    // Frees cache when it was made for this document, and forgets it.
    virtual void DestroyFontInfoCache(TDVFontInfoCache *&cache);
    virtual TDVFontInfoCache *GetFontInfoCache(bv::platform::Canvas &canvas, TCustomDVFormattedData *forData);
    virtual void BeginSelectionChange();
    virtual void SetFocusedItemNo(int itemNo) { FocusedItemNo = itemNo; }
    virtual bool AllowAnimation();
    virtual void InsertAnimator(TDVAnimator *animator);
    virtual void ResetAnimation();
    virtual void GetAbsoluteOrigin(int &x, int &y) const;
    // Told before a part of the window is invalidated.
    virtual void Invalidating() {}
    virtual bv::platform::TPoint ClientToScreen(bv::platform::TPoint point);
    virtual bv::platform::TPoint ScreenToClient(bv::platform::TPoint point);
    // Scrolls so that the rectangle (document coordinates) comes into view.
    virtual void ShowRectangle(int left, int top, int width, int height);
    virtual void DoCopy();
    virtual bool IsCopyAssigned();
    virtual bool IsDVMouseUpAssigned() = 0;
    virtual bool IsDVMouseDownAssigned() = 0;
    virtual bool IsJumpAssigned() = 0;
    virtual bool IsCheckpointVisibleAssigned() = 0;
    virtual void DoDVMouseUp(int button, int shift, int itemNo, int x, int y) = 0;
    virtual void DoDVMouseDown(int button, int shift, int itemNo, int x, int y) = 0;
    virtual void DoJump(int id) = 0;
    virtual void DoDVMouseMove(int id) = 0;
    virtual void DoCheckpointVisible(TDVCPInfo *checkpoint) = 0;
    virtual TCursor GetNormalCursor() = 0;
    virtual bool IsDVRightClickAssigned();
    virtual bool IsDVDblClickAssigned();
    virtual void DoDVRightClick(const QByteArray &clickedWord, int styleNo, int x, int y);
    virtual void DoDVDblClick(const QByteArray &clickedWord, int styleNo);
    virtual void DoSelect();
    virtual TCPEventKind GetCPEventKind();
    virtual TDVDragDropCaretInfo *GetDragDropCaretInfo();
    // Tells the editor at the outermost level what happened in sender (this document or one nested in it): a
    // nested document asks the outermost root; a root does nothing, the editor's document handles it.
    virtual void EditorNotification(TCustomDVFormattedData &sender, TDVEditorNotification notification);
    // Frees the drop caret of a drag over the document whatever drags still count on it; false when there was
    // none (a view has none).
    virtual bool FreeDragDropCaret() { return false; }
    virtual void SetControlCursor(TCursor cursor);
    virtual QWidget *GetCellInplaceEditor() { return nullptr; }
    // Run by the mouse-up: the editor selects a clicked resizable item; a view does nothing.
    virtual void ClickItemSelect() {}
    // Drops the selection (and the focus frame); fires DoSelect when makeEvent.
    virtual void Deselect(TCustomDVItemInfo *newHolder, bool makeEvent);
    virtual void SetInplaceEditor(TCustomDVFormattedData *, TCustomDVItemInfo *) {}
    virtual void SetInplaceEditorItem(TCustomDVItemInfo *) {}
    virtual void CloseInplaceEditor(TCustomDVFormattedData *document);
    // A nested document that was the chosen one (the in-place editor's source) gave its place to
    // newDocument: newDocument becomes the chosen one without any editor being closed or told; nothing
    // when oldDocument was not chosen.
    virtual void ReplaceChosenDVData(const TCustomDVData *, TCustomDVFormattedData *) {}
    // The anchors; with normalize the earlier end first.
    virtual void GetSelectionBounds(int &startDNo, int &endDNo, int &startOffs, int &endOffs, bool normalize);
    virtual void SelectionChanged(bool scroll);
    virtual int GetFirstVisibleItem();
    virtual int GetLastVisibleItem();
    void Clear() override;
    void DeleteItems(int firstItemNo, int count) override;
    void GetSaveRange(int kind, int &startNo, int &endNo, int &startOffs, int &endOffs,
                      std::unique_ptr<TDVStoreSubDVData> &startStore,
                      std::unique_ptr<TDVStoreSubDVData> &endStore) override;
    void AfterDeleteStyles(const TDVStyleRenumbering &renumbering) override;

    // Positions.
    int GetDrawItemStartOffs(int dNo) const;
    int GetDrawItemEndOffs(int dNo) const;
    // Draw-item positions (dNo1, offs1) and (dNo2, offs2) are one place in the document shown at two: the end
    // of a draw item and the start of the next one on its paragraph line, at a line wrap or between two items;
    // false when either is no position (-1).
    bool IsOnePlace(int dNo1, int offs1, int dNo2, int offs2) const;
    int GetDrawItemStyle(int dNo) const;
    TDVDrawLineInfo &DrawItem(int dNo) const { return *DrawItemList[dNo]; }
    int DrawItemCount() const { return DrawItemList.Count(); }
    void Item2DrawItem(int itemNo, int offs, int &dNo, int &dOffs) const;
    void DrawItem2Item(int dNo, int dOffs, int &itemNo, int &offs) const;
    int GetFirstDrawItemOfItem(int itemNo) const { return GetItem(itemNo)->DrawItemNo; }
    void SetSelectionBounds(int startItemNo, int endItemNo, int startOffs, int endOffs);
    void GetSelectionBoundsItems(int &startItemNo, int &endItemNo, int &startOffs, int &endOffs, bool normalize);
    // The draw items of the screen line of dNo.
    void GetLineBounds(int dNo, int &firstDNo, int &lastDNo) const;
    // Mode 1: the first draw item to paint for an area whose top is y; mode 3: the first draw item at or
    // below y (the last one when none); other modes: the first draw item at or below y after one above it.
    int FindDrawItemAtY(int y, int mode) const;
    int GetFirstPaintDrawItem(int y) const { return FindDrawItemAtY(y, 1); }
    // The draw item whose rectangle holds the document point; -1 when none.
    int FindDrawItemAtPoint(int x, int y) const;
    // The caret position at the document point: with exact only inside a draw item, otherwise the nearest
    // position of the screen line there. dNo -1 when there is none.
    void FindPositionAtPoint(int x, int y, int &dNo, int &dOffs, bool exact);
    // Invalidates the draw item's rectangle grown by margin on every side.
    void InvalidateDrawItem(int dNo, int margin);
    // Invalidates a rectangle of the window (client coordinates) without erasing.
    void InvalidateClientRect(const bv::platform::TRect &rect);
    // Invalidates the whole window.
    void InvalidateDocView();
    // Moves what the window shows from client row top down to its bottom by dy rows (up when negative), for
    // lines an edit only pushed along; the window paints what the move uncovers. False when the pixels cannot
    // be moved (no window, a nested document, a picture behind the text, a control in the area): then the
    // caller invalidates the lines instead.
    bool MoveClientLines(int top, int dy);
    bool GetItemCoords(int itemNo, int &left, int &top) const;
    bool GetItemClientCoords(int itemNo, int &left, int &top) const;
    // As GetItemCoords, and the item becomes CaptureItem.
    bool GetCaptureItemCoords(TCustomDVItemInfo *item, int &left, int &top);
    void ClearCaptureItem(TCustomDVItemInfo *item);
    int GetScrollX() const { return GetHOffs(); }
    int GetScrollY() const { return GetVOffs(); }

    // Draw-item tests.
    bool IsDrawItemParaStart(int dNo) const;
    bool IsDrawItemItemStart(int dNo) const;
    bool IsDrawItemLineStart(int dNo) const;
    bool IsDrawItemParaEnd(int dNo) const;
    bool IsDrawItemVisualLineStart(int dNo) const;
    bool IsDrawItemWrapEnd(int dNo) const;
    bool HasHiddenTail(int dNo) const;
    bool IsSelectionForward() const;
    bool SelectionHasParaBreak() const;

    // XOR feedback.
    void SetXorDrawer(TDVXorDrawProc callback, TCustomDVItemInfo *owner);
    void RemoveXorDrawer(TDVXorDrawProc callback);
    bool IsXorDrawer(TDVXorDrawProc callback) const { return Interaction().XorCallback == callback; }
    void MoveXorFeedback(int x, int y);
    // Erases visible feedback; answers whether it was visible.
    bool HideXorFeedback();

    // Hyperlinks and capture.
    // Adds the hyperlink areas of the draw items to list with ids from nextId on; nextId grows by the ids used.
    void BuildJumpList(int &nextId, TDVJumpList &list);
    void ClearJumps();
    void ReleaseCapture();

    // Editing protection. IsItemProtected tests one option in the item's text style (a non-text item: its
    // associated text style; a non-text item marked unremovable is also delete-protected).
    bool IsItemProtected(int itemNo, TDVProtectOption option) const;
    bool IsParaOptionSet(int paraNo, TDVParaOption option) const;
    bool IsItemParaReadOnly(int itemNo) const;
    // The boundary after item itemNo (-1: before the first item) sticks its items together; beeps when it
    // does unless silent.
    bool IsStickingBoundary(int itemNo, bool silent) const;
    // Whether text may be inserted at the item position.
    bool CanInsertAt(int itemNo, int offs) const;

    bool SelectAll();
    // Frees SoftPageBreaks; true when there was a list.
    bool ClearSoftPageBreaks();

    // The selection model (controls/selection_*.cpp).
    // True with a selection that is not collapsed (or, with useHolder, one its holder item keeps); with
    // dropEmpty a collapsed selection outside a mouse drag is dropped. An in-place editor's document answers
    // for the control while it is open.
    bool SelectionExists(bool dropEmpty, bool useHolder);
    // The selection in item terms; the editor answers its caret when there is none.
    virtual void GetSelectionBoundsEx(int &startItemNo, int &endItemNo, int &startOffs, int &endOffs, bool normalize);
    // The anchor in draw-item terms (the editor gives its caret for an empty anchor).
    virtual void GetSelStartPos(int &dNo, int &dOffs);
    bool IsPositionInSelection(int dNo, int dOffs);
    bool IsItemPositionInSelection(int itemNo, int offs);
    // Offsets strictly inside a text draw item with no delimiter on either side.
    bool IsPositionInWord(int dNo, int dOffs);
    // The word around a position of a text draw item, as draw-item offsets wordStart .. wordEnd.
    void GetWordBounds(int dNo, int dOffs, int &wordEnd, int &wordStart);
    // The selected text (UTF-16 bytes when unicode); empty without a selection.
    QByteArray GetSelText(bool unicode);
    // The picture of the one item the selection covers exactly, else nullptr.
    TGraphic *GetSelectedImage();
    // The word under a client point, in the innermost document there; false off the draw items.
    bool GetWordAt(int x, int y, QByteArray &word, TCustomDVData *&document, int &offs, int &itemNo, int &styleNo);
    // Sets the selection in item terms, drops holder and in-place editor, and reports the change.
    void SetSelectionAndNotify(int startItemNo, int startOffs, int endItemNo, int endOffs);
    void SelectInDocument(int startItemNo, int startOffs, int endItemNo, int endOffs);
    // Clamps both anchors' offsets into their draw items.
    void NormalizeSelectionOffsets();
    virtual void SelectRange(int itemNo, int offs, int length, bool backward);
    // The moving end in item terms, or without a selection the first (forward) or last visible position.
    virtual void GetSelectionOrVisibleStart(bool forward, int &itemNo, int &offs);
    // Mouse selection: the start at a document point (shift extends from the old anchor), extending to a
    // point by characters, words or paragraphs, extending whole lines; the extensions tell whether the
    // selection changed.
    void StartMouseSelection(int x, int y, bool shift);
    bool ExtendSelectionToPoint(int x, int y);
    bool ExtendLineSelection(int x, int y);
    bool ExpandSelectionToParagraphs(bool onlyWhenCrossing);
    void ExpandSelectionToLines(bool collapseFirst);

protected:
    // The root and outermost root as formatted documents, nullptr when this document is its own or the root
    // is not a formatted document.
    TCustomDVFormattedData *FormattedRoot() const;
    TCustomDVFormattedData *FormattedOutermost();
    // The window that shows the document (the viewport of a scrolling control), nullptr without one.
    QWidget *ControlWindow();
    // True while the control that shows the document is being destroyed.
    bool IsControlDestroying();
    // Binary search on the tops: the last draw item that starts at or above y (0 when none does).
    int LastDrawItemStartingAtOrAbove(int y) const;

public:
    // The operations of the formatting pass, the painter, partial reformatting and the mouse follow in
    // blocks of their own.

    // The formatting pass and the minimal widths it starts from (format_pass.cpp, min_width.cpp; the line
    // building itself is TDVLineFormatter of line_formatter.h).
private:
    void RunFormatPass(bool onlyResized, bool forceFormat, bool noScroll, int depth, bv::platform::Canvas &canvas,
                       bool onlyTail, bool layoutFlag1, bool layoutFlag2);
    void LayOutItems(TDVFormatState &state, bv::platform::Canvas &canvas, bool onlyTail, bool layoutFlag1,
                     bool layoutFlag2);
    void EndFormatPass();

public:
    // Lays the items out into draw items for canvas (nullptr: GetCanvas()). onlyResized: the window size
    // changed; the scroll position and the selection are kept and nothing is laid out when neither width
    // changed (unless forceFormat); noScroll: the scroll position is not restored. depth: 0 from callers.
    // onlyTail: only the items after LastFormattedItem are laid out. layoutFlag1/2 go to every item's
    // UpdateSize.
    virtual void Format(bool onlyResized, bool forceFormat, bool noScroll, int depth, bv::platform::Canvas *canvas,
                        bool onlyTail, bool layoutFlag1, bool layoutFlag2);
    // A full pass on GetCanvas() that lays out even at unchanged widths.
    void FormatForced(bool layoutFlag1);
    // While formatting is locked, Format does nothing: the pass locks it for its own run, so that nothing it
    // causes formats the document again inside it.
    void LockFormatting();
    void UnlockFormatting();
    bool IsFormattingLocked() const;
    // Hands the document's palette action and logical palette to background. While it runs,
    // IsUpdatingBackgroundPalette answers true, so that the change it makes to the background does not come
    // back to the view's background change handling.
    void UpdateBackgroundPalette(TDVBackground &background);
    bool IsUpdatingBackgroundPalette() const;
    // Lays out items firstItemNo..lastItemNo on state (its Canvas and TextCanvas become canvas, its FontCache
    // the document's prepared fonts for the run) and finishes the last line (lastLine: the paragraph's last);
    // answers that line's extra spacing. The rest of state is the caller's.
    int LayOutItemRange(TDVFormatState &state, bv::platform::Canvas &canvas, int firstItemNo, int lastItemNo,
                        bool lastLine);
    // Moves every non-text item (embedded controls) to its draw item's client position, unless the document
    // flags or state bits say controls are not placed.
    void PlaceControls() { PlaceControls(0, DrawItemCount() - 1); }
    // The same for the non-text items of draw items firstDNo..lastDNo only (those an edit laid out or moved).
    // The positions are client positions: once the document has scrolled since the last placement, every
    // draw item's item is placed.
    void PlaceControls(int firstDNo, int lastDNo);
    // Minimal widths (pixels). res scales indents from screen to device (nullptr: no scaling); a nullptr
    // canvas leaves the items their own default. paraStart caches the current paragraph's first item (-1:
    // not yet found).
    int GetMinDocumentWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas);
    int GetMinWidthOfItems(int firstItemNo, int lastItemNo, int &paraStart, const TDVDeviceResolution *res,
                           bv::platform::Canvas *canvas);
    int GetMinWidthOfItemsDefault(int firstItemNo, int lastItemNo);
    // Over the lines that a change of the items touches, on the document's canvas.
    int GetMinWidthOfChange(int firstItemNo, int lastItemNo);
    // The minimal width of the line that holds itemNo.
    int GetLineMinWidth(int itemNo, int &paraStart, const TDVDeviceResolution *res, bv::platform::Canvas *canvas);
    int GetLineMinWidthDefault(int itemNo);
    int GetLineMinWidthOnCanvas(int itemNo);
    // The indents of the paragraph of itemNo that a line of it cannot use.
    int GetLineIndentWidth(int itemNo, int &paraStart, const TDVDeviceResolution *res, bv::platform::Canvas *canvas);
    // The item's minimal width, with its list marker's when it follows one on the line.
    int GetItemMinWidthWithMarker(int itemNo, const TDVDeviceResolution *res, bv::platform::Canvas *canvas);
    int GetMinWidthOfRange(int firstItemNo, int lastItemNo, int &paraStart, const TDVDeviceResolution *res,
                           bv::platform::Canvas *canvas);

    // Painting and partial reformatting (paint*.cpp, reformat*.cpp). Painting: the document painter, the
    // window background behind the document and behind an item, the hooks that the view's paint routine runs
    // around the painter, and the focus that picks the selection's active or inactive colours.
    void PaintDocument(bv::platform::Canvas &canvas, const bv::platform::TRect &rect);
    virtual void PaintBackground(bv::platform::Canvas &canvas, const bv::platform::TRect &rect);
    // What lies behind item itemNo: its paragraph's colour, or the document's colour and, when the
    // document's background has a picture, that picture under rect (the item's image area with itemArea) in
    // bitmap (made when nullptr).
    virtual void GetItemBackground(int itemNo, bv::platform::TRect &rect, bool itemArea, bv::TColor &color,
                                   std::unique_ptr<TBitmap> &bitmap, bool &useBitmap);
    // The image area of item itemNo in document coordinates: its first draw item's position inside the
    // item's border, with the item's image size; an empty rectangle for an item without a draw item.
    bv::platform::TRect GetItemImageArea(int itemNo) const;
    virtual void AfterBackgroundPainted(bv::platform::Canvas &, const bv::platform::TRect &) {}
    virtual void BeforeItemsPainted(bv::platform::Canvas &, const bv::platform::TRect &) {}
    virtual void AfterItemsPainted(bv::platform::Canvas &, const bv::platform::TRect &) {}
    // The control that shows the document, or an in-place editor inside it, has the keyboard focus.
    virtual bool IsControlFocused();
    // Partial reformatting after an edit: the lines of the changed paragraphs are laid out again in place of
    // their old draw items, the draw items behind them move and follow the item renumbering (itemShift: the
    // items inserted, negative for the items deleted), and the changed band of the window is repainted.
    // GetReformatParaRange widens a draw-item range to whole paragraphs plus one neighbour on each side;
    // ReformatLines lays out the lines holding draw items firstDNo..lastDNo; ReformatDrawItems exactly the
    // items those draw items show (the last one shifted by itemShift).
    void GetReformatParaRange(int firstDNo, int lastDNo, int &rangeFirst, int &rangeLast) const;
    void ReformatLines(int firstDNo, int lastDNo, int itemShift);
    void ReformatDrawItems(int firstDNo, int lastDNo, int itemShift, bool layoutFlag1);

    // Mouse handling (controls/mouse_*.cpp): cursors, hyperlinks lighting up and firing, item hints, the
    // start and end of a mouse selection, clicks, right clicks and double clicks. Points are client pixels;
    // button is a TMouseButton and shift a set of the ss* bits of controls/mouse_types.h.
    virtual void MouseMove(int shift, int x, int y);
    virtual void MouseDown(int button, int shift, int x, int y);
    virtual void MouseUp(int button, int shift, int x, int y);
    // The double-click hook, with the client point of the double click.
    virtual void DblClick(int x, int y);
    // The mouse left the control: the lit hyperlink goes dark.
    void MouseLeave();
    // Repaints every area of hyperlink id (the whole window with the style sheet's FullRedraw).
    void InvalidateJump(int id);
    // Keeps HotDrawItemNo while the point stays in its draw item, else hit-tests again; nothing while an
    // item captures the mouse.
    void UpdateHotDrawItem(int x, int y);
    // Run after each auto-scroll step of a mouse selection; nothing in the base.
    virtual void AutoScrolled() {}
    // Repaints the whole window at once.
    void RefreshDocView();

private:
    // The first hyperlink area holding the client point (right and bottom edges too when inclusive), or
    // nullptr; with id >= 0 only areas of that id count.
    TDVJumpInfo *JumpAtPoint(int x, int y, bool inclusive, int id = -1);
    // Extends a mouse selection to the client point clamped into the window; true when it changed.
    bool ExtendMouseSelection(int x, int y);
    // Lights the hyperlink under the client point, or puts out the lit one; true when the point is on one.
    bool TrackJumps(int shift, int x, int y);
    // Hint and cursor of the item under the client point.
    void TrackHotItem(int shift, int x, int y);
    // Shows the hint of item itemNo of document (none: nullptr, -1) when item hints are on.
    void ShowItemHint(TCustomDVData *document, int itemNo);
    // The control's window takes the keyboard focus.
    void FocusControl();

public:
    // Drag of the selection (controls/drag_drop_start.cpp).
    // Runs the drag that a press on the selection prepared: offers the selection through the drop source of
    // the outermost document and runs the platform's drag loop. A press released before the drag began is a
    // click: the selection collapses at the mouse position.
    void StartDrag();

private:
    std::unique_ptr<TDVInteractionState> FInteraction;
};

} // namespace dv
