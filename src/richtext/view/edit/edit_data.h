#pragma once

#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/items/item_tag.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/drag_drop_caret.h"
#include "richtext/view/edit/edit_data_char_pos.h"
#include "richtext/view/edit/style_apply_converters.h"
#include "richtext/view/edit/undo_edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/edit/undo_records_items.h"
#include "richtext/view/edit/undo_records_props.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QIODevice;
class QObject;

namespace dv {

class TCustomDocView;
class TCustomDocViewEdit;
class TCustomDVItemInfo;
class TDVCaretHost;
class TDVCPInfo;
class TDVIntegerList;
class TDVItemResizer;
class TDVUndoInsertItemsInfo;
class TDVFullFormatFlags;

// State bits of an editable document.
// Set by Clear; the first formatting pass after it takes the current styles from the caret's item.
constexpr uint32_t dvstJustCleared = 1u << 16;
// Set while an open cell editor moves its undo history into this document.
constexpr uint32_t dvstFlushingUndo = 1u << 18;
// Set while a document fragment is inserted at the caret.
constexpr uint32_t dvstInsertingFragment = 1u << 19;

// Where the recording primitives write the inverse of their change.
enum : uint8_t { dvrtNone = 0, dvrtUndo = 1, dvrtRedo = 2 };

// The document of an editor control. Every change the user or the program makes to an editable document
// goes through it: the recording primitives first record the inverse change into the current recording
// list (the undo list while a command runs or a redo is performed, the redo list while undoing) and then
// make the change, so that undo and redo run through the same primitives. It also keeps the caret, the
// current text and paragraph styles and tag, and the item resizer.
class TDVEditDVData : public TDocViewDVData, public TDVUndoEditData
{
public:
    explicit TDVEditDVData(TCustomDocView &docView);
    ~TDVEditDVData() override;

    // The last current text style without dvprDoNotAutoSwitch protection: the caret entering text of such
    // a style switches back to it.
    int32_t AutoSwitchTextStyleNo = 0;
    // Given to text inserted at the caret in the current text style without a tag of its own.
    TDVTag CurrentTag;
    // The resizer on the current resizable item, or none. Shared only so that this header needs no
    // complete TDVItemResizer; the editing data is its one owner.
    std::shared_ptr<TDVItemResizer> Resizer;
    // The embedded control being resized by the editing data itself: its resize notification is ignored.
    QObject *ResizingControl = nullptr;
    // Set by the item insertion at the caret.
    bool ItemsInserted = false;
    // Height of the caret as last created; 0: no caret.
    int32_t CaretHeight = 0;
    // The caret stops of the line that holds the caret.
    TDVCharPosCollection CaretStops;
    // The current text style (of typed text) and paragraph style.
    int32_t CurTextStyleNo = 0;
    int32_t CurParaStyleNo = 0;
    // dvrtNone, dvrtUndo or dvrtRedo.
    uint8_t RecordingTarget = dvrtNone;
    // The draw item that holds the caret and the caret's stop; -1: no caret.
    int32_t CaretDrawIndex = -1;
    int32_t CaretStop = -1;

    // Life cycle. Clear empties the document and both lists and resets the current styles; DropFormatting
    // also forgets the caret, the resizer and the current tag.
    void Clear() override;
    void DropFormatting() override;

    // Undo bracketing. OpenUndoGroup (flush: first let an open cell editor move its history here) and
    // OpenRedoGroup open a group at the caret and make their list the recording target; false (nothing
    // recorded from now on) when the list refuses.
    bool OpenUndoGroup(uint8_t kind, const QString &caption, bool flush) override;
    bool OpenRedoGroup(uint8_t kind, const QString &caption) override;
    // The list the primitives record into: the undo list unless its recording is off, the redo list, or
    // nullptr.
    TDVUndoList *GetRecordingList();
    // Empties the undo and redo lists. No group is open then: nothing is recorded until the next one opens (a
    // document loaded into the editor afterwards leaves no records behind in the emptied lists).
    void ClearHistory();
    // Commands join the last group while the level is above 0.
    void SetUndoGroupMode(bool on);
    // The item holding the selection (or the table whose cell is edited in place) moves the history of its
    // cell editor into this document's undo list.
    void FlushCellEditorUndo();
    // The caret as an item position (what a new group stores): the selection holder item at offset 1, else
    // the item of the table edited in place or of the caret; -1 without a caret.
    void GetCaretItemPosition(int &itemNo, int &offset);

    // The last item of the paragraph of itemNo.
    int GetParaEnd(int itemNo) const;
    // A text item like source: its properties, no options but source's continues-paragraph and Unicode
    // bits, a copy of its tag, no checkpoint.
    std::unique_ptr<TCustomDVItemInfo> CreateTextItemLike(const TCustomDVItemInfo &source) const;
    // A text item of styleNo and paraNo, Unicode when its style is, with the two flags and tag as given.
    std::unique_ptr<TCustomDVItemInfo> CreateTextItem(const TDVTag &tag, int paraNo, bool lineBreak, bool continuesPara,
                                                      int styleNo) const;
    // After an edit: the whole document is formatted when fullFormat is set and the minimal document width
    // changed; otherwise the lines of draw items firstDrawNo..lastDrawNo are laid out again with delta items
    // added (negative: removed).
    void ReformatAfterEdit(bool fullFormat, int firstDrawNo, int lastDrawNo, int delta);

    // Recording primitives: the only way the editing code changes items. Each records the inverse of its
    // change into GetRecordingList() (when there is one) before making it; removed items and checkpoints
    // go to the record, or are freed at once when nothing records. fullFormat answers whether the change
    // may alter the document's width, so that the caller formats the whole document.
    // Item deletion (edit_data_items.cpp).
    void DoDeleteItem(int itemNo, bool &fullFormat);
    void DoDeleteItems(int first, int last, bool &fullFormat);
    // Item insertion: an item (restoring: it comes back from an undo record), a run inserted by the caller
    // between BeginInsertItems and EndInsertItems (Begin answers the record, nullptr when nothing records),
    // a kept list inserted entry by entry at itemNo (so it comes back in reverse list order), text items.
    void DoInsertItem(int itemNo, QByteArray text, std::unique_ptr<TCustomDVItemInfo> item, bool restoring,
                      bool &fullFormat);
    TDVUndoInsertItemsInfo *BeginInsertItems(int itemNo, int count);
    void EndInsertItems(int itemNo, int count, bool &fullFormat, TDVUndoInsertItemsInfo *record);
    void DoInsertItemList(int itemNo, TDVKeptItems &list, bool &fullFormat, bool restoring);
    void DoInsertTextItem(int itemNo, const QByteArray &text, bool lineBreak, bool continuesPara, int styleNo,
                          int paraNo, const TDVTag &tag, bool &fullFormat);
    void DoInsertTextItem(int itemNo, const QByteArray &text, bool lineBreak, bool continuesPara,
                          const TCustomDVItemInfo &source, const TDVTag &tag, bool &fullFormat);
    // Joins text item itemNo + 1 onto item itemNo (where the document allows merging them).
    void DoJoinItems(int itemNo);
    // Item text (edit_data_text.cpp). Indexes are 1-based characters; count -1: to the end of the text.
    void DoDeleteSubstring(int itemNo, int index, int count);
    // Raises "Undo error" for an index outside the items or a non-text item.
    void DoInsertSubstring(int itemNo, int index, const QByteArray &text);
    void DoChangeText(int itemNo, const QByteArray &newText);
    // Item properties (edit_data_text.cpp).
    void DoSetStyleNo(int itemNo, int styleNo);
    // The unrecorded style change of DoSetStyleNo, for a text item.
    void SetStyleNoRaw(TCustomDVItemInfo &item, int styleNo);
    void DoSetAssociatedTextStyleNo(int itemNo, int styleNo);
    // alreadyCopied: tag is a copy made for the item and is stored as it is.
    void DoSetTag(int itemNo, const TDVTag &tag, bool alreadyCopied);
    void DoSetExtraIntProperty(int itemNo, int prop, int value);
    // Paragraphs and breaks (edit_data_paras.cpp). paraNo -1: keep the styles when splitting.
    void DoSetParaStart(int itemNo, bool continuesPara, bool &fullFormat, int paraNo);
    void DoSetLineBreak(int itemNo, bool lineBreak, bool &fullFormat);
    void DoSetPageBreak(int itemNo, bool pageBreak);
    void DoSetParaRange(int first, int last, bool &fullFormat, int paraNo);
    // Item itemNo + i takes list[i]; answers whether something changed.
    bool DoSetParaList(int itemNo, const TDVIntegerList &list, bool &fullFormat);
    // The unrecorded paragraph change of DoSetParaRange; answers whether something changed.
    bool SetParaRangeRaw(int first, int last, int paraNo, bool &fullFormat);
    // Checkpoints (edit_data_checkpoints.cpp); itemNo -1 is the document end. "Checkpoint error" when the
    // place is taken (adding) or empty (deleting).
    void DoAddCheckpoint(int itemNo, std::unique_ptr<TDVCPInfo> checkpoint);
    void DoDeleteCheckpoint(int itemNo);
    void DoMoveCheckpoint(int from, int to);
    // Records only: a bracket around property changes of one item, a range to reformat when performed.
    void RecordModifyBracket(int itemNo, bool opening);
    void RecordReformatRange(int itemNo, int lastItemNo, bool wholeRoot);

    // Editing data services (edit_data_services.cpp). Without a selection the caret counts as an empty one.
    void GetSelStartPos(int &dNo, int &dOffs) override;
    void GetSelectionBounds(int &startDNo, int &endDNo, int &startOffs, int &endOffs, bool normalize) override;
    void GetSelectionBoundsEx(int &startItemNo, int &endItemNo, int &startOffs, int &endOffs, bool normalize) override;
    // The caret moved off the edge of its item in the search direction: the item count (forward) or -1
    // (backward) when nothing lies beyond.
    void GetSelectionOrVisibleStart(bool forward, int &itemNo, int &offs) override;
    // Where the caret stands on its line.
    bool IsCaretAtFirstStop() const { return CaretStop == 0; }
    bool IsCaretAtLastStop() const { return CaretStop == CaretStops.Count() - 1; }
    bool IsCaretOnLastLine() const;
    bool HasNoDrawItems() const { return DrawItemCount() == 0; }
    // At the first stop of a line that an item starts (not a soft wrap), or right after a list marker; at the
    // last stop of the line before an item that starts a line.
    bool IsCaretAtHardLineStart();
    bool IsCaretAtHardLineEnd();
    // The top-left of the system caret in client coordinates.
    bv::platform::TPoint GetCaretPoint() const;
    // A position on a list marker moves to the item before it (backward, when not after the marker) or to
    // the item after it.
    void SkipMarkerAtItem(int &itemNo, int &offs, bool forward) const;
    // Persistent checkpoints: on the item, in its paragraph; MovePersistentCheckpoint moves the item's one
    // (recorded) to the next item of its paragraph, or else the previous one, and answers false when neither
    // can take it.
    bool HasPersistentCheckpoint(int itemNo) const;
    bool ParaHasPersistentCheckpoint(int itemNo) const;
    bool MovePersistentCheckpoint(int itemNo, bool noForward);
    // The one item the selection covers exactly (-1: none); its first draw item when it is a resizable
    // non-text item (-1: none).
    int GetSingleSelectedItem();
    int GetResizableDrawItem();
    // The minimal width of the item's line, taken before a change of the item's size.
    int GetItemWidthBeforeChange(int itemNo) { return GetLineMinWidthOnCanvas(itemNo); }

    // The undo lists' view of this document.
    TCustomDVFormattedData &FormattedData() override { return *this; }
    TDVUndoList &UndoList() override { return *FUndoList; }
    TDVUndoList &RedoList() override { return *FRedoList; }
    using TCustomDVFormattedData::FormatForced;
    using TCustomDVFormattedData::GetMinDocumentWidth;
    void GetReformatParaRange(int firstDrawNo, int lastDrawNo, int &rangeFirst, int &rangeLast) override;
    void ReformatLines(int firstDrawNo, int lastDrawNo, int itemShift) override;
    int GetLineMinWidthOnCanvas(int itemNo) override;
    int GetMinDocumentWidth() override;
    void FormatForced() override;
    void ItemTextChanged(int itemNo) override;
    bool IsCellEditorActive() override;
    void SetCaretAndNotify(int itemNo, int offset) override;
    void FormatRootDocument() override;

private:
    // The caret's stop, or nullptr without a caret.
    const TDVCharPos *CaretStopInfo() const;
    // Moves CaretDrawIndex to the draw item of the caret's stop and gives the caret's item and its offset
    // in the item's numbering; false without a caret.
    bool CaretOnItem(int &itemNo, int &itemOffset);
    // Opens a group of list at the caret; list becomes the recording target (as target) when it accepts.
    bool OpenGroup(TDVUndoList &list, uint8_t target, uint8_t kind, const QString &caption);
    // A new record of class T added to the recording list, to be filled by the caller; nullptr when nothing
    // records.
    template <class T, class... Args> T *NewRecord(Args &&...args);
    // Inserts the item with the insertion steps of DoInsertItem, recording nothing.
    void InsertItemSteps(int itemNo, QByteArray text, std::unique_ptr<TCustomDVItemInfo> item, bool restoring);
    // The continuing run after the items up to lastInserted takes lastInserted's paragraph style; answers
    // the run's end (-1 when the next item starts a paragraph).
    int JoinFollowingRun(int lastInserted, bool &fullFormat);

    std::unique_ptr<TDVUndoList> FUndoList;
    std::unique_ptr<TDVUndoList> FRedoList;

public:
    // Style application (style_apply_*.cpp): restyling the selection, or without one the caret's
    // paragraph, with undo; the current text and paragraph styles and their events.
    // The converter of the running restyling, asked once per style met (RunStyleConversion stores it).
    TDVStyleConversionProc StyleConversionProc;
    // Restyled text loses its tag (the editor option "clear tag on style application").
    bool ClearTagOnStyleApp = false;
    // The next current-style setter fires its event even when the number stays.
    bool ForceStyleEvents = false;
    // The editor's notifications: a current style changed; a restyling changed the document.
    std::function<void()> OnCurTextStyleChanged;
    std::function<void()> OnCurParaStyleChanged;
    std::function<void()> ChangeNotification;
    // One restyling as the editor's public style calls run it once their before-change check allowed it:
    // the paragraph modes and cmTextTemplate open a paragraph-style undo group, the converter of mode is
    // stored, then the paragraph or text conversion runs. The two handler modes do nothing without handler;
    // toWholeParagraphs counts for cmTextTemplate only.
    void RunStyleConversion(TDVConversionMode mode, int userData, bool toWholeParagraphs,
                            const TDVStyleConversionEvent &handler);
    // Text modes (1, 3, 5): restyles the selected text (whole paragraphs with toWholeParagraphs) in a
    // text-style undo group, splitting and joining items; without a selection only the current text style
    // changes, and an empty text item at the caret takes it.
    void ConvertTextStyles(int userData, TDVConversionMode mode, bool toWholeParagraphs);
    // Paragraph modes (0, 2, 4): restyles the paragraphs of the selection or of the caret.
    void ConvertParaStyles(int userData, TDVConversionMode mode);
    void ConvertAssociatedTextStyle(int styleNo, int paraNo, int itemNo, int userData) override;
    // CurTextStyleNo resolved through CurParaStyleNo (the paragraph default becomes its text style).
    int GetActualCurTextStyleNo() const;
    // Store the number and fire the event when it changed (or ForceStyleEvents, which the text setter
    // clears) and a style sheet is set.
    void SetCurTextStyleNo(int value);
    void SetCurParaStyleNo(int value);
    // An 8-bit current text style gives way to the sheet's default Unicode style when there is one.
    void EnsureUnicodeCurStyle();
    // Whether the current text style keeps text as it is: a Unicode style, or one whose code page has every
    // character of it.
    bool CurTextStyleHolds(const QString &text) const;
    // A current text style that cannot hold text gives way to one that can: the sheet's default Unicode style
    // when one is set, else its own Unicode twin (added to the sheet when missing). No undo record: the style
    // is what the text inserted next receives.
    void EnsureCurStyleHolds(const QString &text);
    // The input language changed to charset: the current text style becomes its variant in that charset
    // (made when missing). False when nothing was done (no sheet, no items, a Unicode current style).
    bool SwitchCurStyleToCharset(uint8_t charset);
    // Also marks the current text and paragraph styles and the auto-switch style used.
    void MarkStylesInUse(TDVStyleUsage &usage) override;
    // After unused styles were deleted: both undo lists are emptied (their style numbers are stale), the
    // current styles are renumbered and announced, then the items of an open cell editor follow.
    void AfterDeleteStyles(const TDVStyleRenumbering &renumbering) override;

    // Item insertion at the caret (item_insertion.cpp), inside the group the caller opened. Places item
    // relative to the caret's item (before or after it, in place of an empty text item, or between the two
    // halves of a split text item), gives it and its neighbours their paragraph flags and styles, and
    // inserts it with text through the recording primitives; no reformatting. False when a read-only
    // paragraph, a sticking boundary or modify-protected text refuses it (item is freed); a list marker
    // that cannot go there is dropped (item freed) with true. reusedListNo: the list a marker joined (-1);
    // itemsAdded: the change of the item count; itemNo: where item went. With takeTags a text item without
    // a tag takes CurrentTag (in the current text style) or the tag of its neighbour of the same style.
    bool InsertItemAtCaretRaw(std::unique_ptr<TCustomDVItemInfo> &item, QByteArray &text, int &reusedListNo,
                              bool &fullFormat, int &itemsAdded, int &itemNo, bool takeTags);

private:
    // The caret goes to the selection's moving end (its stops rebuilt); the caret update follows a restyling.
    void PlaceCaretAtSelectionEnd();
    void UpdateCaretAfterRestyling();
    // The last draw item of item itemNo.
    int GetLastDrawItemOfItem(int itemNo) const;
    // The paragraph styles of items first..last.
    TDVIntegerList ParaNumbers(int first, int last) const;
    // The caret's empty text item takes the text style of a restyling without selection.
    void RestyleEmptyCaretItem(int userData, int newCurrent);
    void NotifyStyleChange();

    struct TDVCaretInsertion;
    // The placements of InsertItemAtCaretRaw by what the caret is in (i: the caret's item); false: refused.
    bool PlaceAtNonTextItem(TDVCaretInsertion &insertion, int i, int offset);
    bool PlaceAtEmptyTextItem(TDVCaretInsertion &insertion, int i);
    bool PlaceInTextItem(TDVCaretInsertion &insertion, int i, int offset);
    void InsertPlacedItem(TDVCaretInsertion &insertion, QByteArray &text);
    // Item i follows a list marker, and item must not share the marker's line start.
    bool FollowsMarkerThatKeepsItsLine(const TCustomDVItemInfo &item, int i) const;
    // The inserted item starts the paragraph (or line) that item i started.
    void TakeOverParagraphStart(TDVCaretInsertion &insertion, int i);
    // An inserted numbered marker on an empty line continues a similar list of the paragraph before.
    void JoinPreviousList(TDVCaretInsertion &insertion, int i);
    void TakeNeighbourTag(TDVCaretInsertion &insertion, int neighbourNo);
    bool HasNoTag(const TDVTag &tag) const;
    // Caret and caret navigation (caret_update.cpp, caret_moves.cpp, caret_format.cpp; the stops of a line in
    // caret_stops.h). Positions are draw-item positions; the moves answer true when the caret could not leave
    // in their direction (the editor then reports that the caret wants out).
public:
    // State bit: the caret lit the hyperlink it stands on (HotJumpId), so moving away puts it out.
    static constexpr uint32_t dvstCaretLitJump = 1u << 17;
    // The editor control that shows the caret; none: the caret is kept and moved but not shown.
    TDVCaretHost *CaretHost = nullptr;
    // An empty document with a style sheet gets an empty text item of the current styles, is laid out and
    // has the caret at its start: an editor never shows a document without a caret.
    void EnsureNotEmpty();
    // Lays out as the formatting pass does and keeps the caret: a pass for a new width or for appended items
    // puts it back at its item position, any other pass drops the selection and puts it at the document start;
    // then the caret is placed without scrolling to it, the current styles following its item only on the
    // first pass after a Clear.
    void Format(bool onlyResized, bool forceFormat, bool noScroll, int depth, bv::platform::Canvas *canvas,
                bool onlyTail, bool layoutFlag1, bool layoutFlag2) override;
    // Rebuilds CaretStops for the line of CaretDrawIndex; CaretStop becomes the stop of draw-item offset
    // wanted + 2 (negative: the start of the draw item).
    void BuildCaretStops(int wanted);
    // Places the control's caret at the current stop and makes the current paragraph style (unless
    // keepStyles), current item, current text style (unless keepStyles) and lit hyperlink follow the caret's
    // item; makeVisible scrolls the caret into view; prepareResizer repaints the control first. A stop index
    // outside the line resets the caret to the document start and raises EDocViewError.
    void UpdateCaret(bool makeVisible, bool keepStyles, bool prepareResizer);
    // Home / End of the line, or of the document; answer wholeDocument.
    bool CaretToStart(bool wholeDocument);
    bool CaretToEnd(bool wholeDocument);
    // By character, or with ctrl by word (only spaces separate words); true at the document start / end.
    bool CaretLeft(bool shift, bool ctrl);
    bool CaretRight(bool shift, bool ctrl);
    // One line up or down at the caret's x; true on the first / last line (after scrolling to the document's
    // top / bottom, or with shift extending to the line's start / end first).
    bool CaretUp(bool shift, bool ctrl);
    bool CaretDown(bool shift, bool ctrl);
    // By three quarters of the window's height, at least one draw item, else to the document's start / end.
    void CaretPageUp();
    void CaretPageDown();
    // To the start of the paragraph before the caret's, or the end of the one after it.
    void CaretToPrevParaStart();
    void CaretToNextParaEnd();
    // A list marker at the caret passes the caret on: forwards (or at draw item 0) to the start of the next
    // draw item, else to the end of the previous one; offs becomes the new draw-item offset.
    void SkipMarkerAtCaret(bool forward, int &offs);
    // The resizer goes, and comes back on the first draw item of a picture or control that the selection
    // covers exactly when the item can be resized, its paragraph is not read-only and the host allows it.
    void UpdateResizer();
    // The resizer is made again when its draw item is no longer the one at its index.
    void CheckResizer();
    // Gives the picture or embedded control itemNo the size of a resize frame (its spacing off) as one undoable
    // item change, with the host's checks and notification around it; false when nothing changed: no host, the
    // host refused, or the item is neither.
    bool ResizeItem(int itemNo, int width, int height);
    // The resizer's handles over the painted items.
    void PaintOverlay(bv::platform::Canvas &canvas, int offX, int offY, int firstDNo, int lastDNo) override;

private:
    bool HasCaretStops() const;
    const TDVCharPos &CurrentCaretStop() const;
    void CaretItemPosition(const TDVCharPos &stop, int &itemNo, int &offs) const;
    void PlaceCaretAt(int dNo, int dOffs);
    void PlaceCaretAtItem(int itemNo, int offs, bool forward);
    // The caret to (itemNo, offs) moved out of a character cluster (forward: to its end): to the stop of the
    // caret's line that shows it, else converted from the item position.
    void MoveCaretInItem(int itemNo, int offs, bool forward);
    void PlaceCaretAtDocumentStart();
    [[noreturn]] void ResetInvalidCaret();
    bool ExtendsByParagraphs(bool shift);
    int WordStepsLeft(int itemNo, int charsBefore) const;
    int WordStepsRight(int itemNo, int offs) const;
    // Moves the caret to the start of the next line; false at the last draw item.
    bool StepCaretRightOverLineEnd();
    // The caret to the nearest position at the document point, unless the item there takes it from
    // takeDirection.
    bool MoveCaretToLineAt(int x, int y, bool shift, bool ctrl, int takeDirection);
    bool CaretHiddenByOwner();
    void PlaceSystemCaret(int x, int y, int height, int drawItemHeight);
    void CaretItemChanged(bool keepStyles);
    void FollowTextStyleOf(int itemNo);
    void LightJumpAtCaret(const TCustomDVItemInfo &item);
    void SetCurParaStyleFromCaret(int paraNo);
    void SetCurTextStyleFromCaret(int styleNo);
    void CaretMovedEvent();

public:
    // Deletion of the selection, item insertion at the caret and the Delete, Backspace and Enter keys
    // (selection_delete.cpp, item_insert_at_caret.cpp, delete_keys_*.cpp).
    // Whether the selection may be deleted: protected items, read-only paragraphs and pinned paragraphs in
    // its way refuse it; without a selection a table holding a cell selection answers.
    bool CanDeleteSelection();
    // Deletes the selection as one undoable deletion: paragraphs emptied completely keep an empty text item,
    // the rest of the last paragraph joins the first one, neighbouring texts are joined. True when deleted or
    // nothing was selected; false after a beep when refused.
    bool DeleteSelection();
    // Inserts item (with text) at the caret inside the caller's undo group, lays it out and puts the caret
    // after it (before it with caretBefore). False after a beep when refused (item freed); a list marker
    // that cannot go there is dropped with true.
    bool InsertItemAtCaret(std::unique_ptr<TCustomDVItemInfo> &item, QByteArray &text, bool takeTags, bool caretBefore);
    // With editing the item goes in at the caret (ItemsInserted is set, a refusal beeps); listNo is the
    // list a marker joined, flag the insertion's full-format answer.
    bool InsertItem(int &itemNo, QByteArray &text, int &listNo, bool &flag, bool editing,
                    std::unique_ptr<TCustomDVItemInfo> &item) override;
    // The Backspace key without a selection: with ctrl back to the word start, clusterAware a whole
    // character sequence; afterWrap is set when it runs again at the end of the previous line.
    void BackspaceChar(bool ctrl, bool clusterAware, bool afterWrap);
    // The Delete key without a selection; again is set when it runs again on the next line.
    void DeleteChar(bool ctrl, bool again);
    // Enter (a new paragraph) or, with lineBreak, Shift+Enter (a new line in the paragraph); false after a
    // beep.
    bool InsertLineBreak(bool lineBreak, bool again);

private:
    // Characters a..b of item itemNo may go (a partial change or the whole item).
    bool CanDeletePart(int a, int b, int itemNo) const;
    // The deleted range crosses a paragraph start into a paragraph pinned by a persistent checkpoint.
    bool SelectionMergesPinnedParagraph(int startNo, int endNo) const;
    // Moves a persistent checkpoint of the items about to go onto the item that stays at the selection start.
    void RescuePersistentCheckpoint(int startNo, int startOffs, int endNo, int endOffs);
    // Item itemNo + 1 exists and may be joined onto itemNo (force: also across a paragraph start).
    bool CanJoinNext(int itemNo, bool force) const;
    // The caret goes to an item position (a list marker skipped forwards) and shows there.
    void PutCaretAtItem(int itemNo, int offs, bool keepStyles);
    // The draw items of the caret's line widened to whole paragraphs.
    void CaretParaRange(int &firstDNo, int &lastDNo);
    // The editor's check before a change (no editor: allowed).
    bool EditorAllowsChange();
    // The numbered lists of the markers in the paragraphs of first..last, taken before an edit, and the
    // redrawing of the numbers of the list paragraphs after item itemNo's paragraph once the edit is done.
    struct TDVTouchedLists
    {
        TDVIntegerList ListNos;
        int MarkerIndex = -1;
    };
    TDVTouchedLists CollectTouchedLists(int first, int last);
    void RefreshTouchedLists(const TDVTouchedLists &lists, int itemNo);
    bool IsEmptyTextAt(int itemNo) const;
    bool IsFullLineAt(int itemNo) const;
    // The caret after a key: at the item position (a list marker skipped forwards), the styles following it;
    // with convert its paragraph takes the current paragraph style throughout.
    void CaretAfterKey(int itemNo, int offs, bool convert);
    // Backspace (delete_keys_backspace.cpp) inside a line (offs: the caret's offset in itemNo) and at the start
    // of a paragraph or line.
    void BackspaceInside(int itemNo, int offs, bool ctrl, bool clusterAware);
    void BackspaceAtParaStart(int itemNo);
    // What Backspace and Delete remove: count characters before offs, an item whose paragraph or line keeps an
    // empty text item in its place, an item that goes with its neighbours joining.
    void DeleteCharacters(int itemNo, int offs, int count);
    void ReplaceByEmptyText(int itemNo);
    void DeleteItemByKey(int itemNo);
    // Two paragraphs meeting at item secondNo may merge: neither is read-only, secondNo may stop starting a
    // paragraph and its paragraph is not pinned by a persistent checkpoint. Beeps when not.
    bool CanMergeParagraphsAt(int secondNo);
    // Delete (delete_keys_delete.cpp) inside a paragraph and at its end.
    void DeleteInside(bool again);
    void DeleteAtParaEnd(int itemNo);
    void DeleteEmptyItem(int itemNo, bool own);
    // Enter and Shift+Enter (delete_keys_enter.cpp) at a paragraph's start or end, and inside it.
    bool InsertEmptyParagraph(int itemNo, bool lineBreak, bool again);
    bool BreakInsideParagraph(int itemNo, int offs, bool lineBreak);
    // Item itemNo starts a new paragraph (or with lineBreak a new line); an Enter in a list paragraph gives it
    // a copy of the marker. Answers the items added.
    int BreakBeforeItem(int itemNo, bool lineBreak, TDVFullFormatFlags &fullFormat);
    // The empty text item of an Enter at a paragraph's start or end, in the styles that follow the paragraph.
    std::unique_ptr<TCustomDVItemInfo> CreateEnterItem(int itemNo, bool lineBreak, bool atEnd,
                                                       TDVFullFormatFlags &fullFormat);

    // Editor control services (edit_data_jump_mode.cpp, edit_data_item_reformat.cpp): hyperlinks working
    // inside the editor (jump mode), and the layout around one item whose size changed.
public:
    // Whether item itemNo exists and is a list marker.
    bool IsListMarkerAt(int itemNo) const;
    // Builds the hyperlink areas and turns on their use; nothing (0) in a read-only editor unless always, or
    // while an item holds the mouse. Answers the number of hyperlinks found. A cell editor's document asks
    // the document holding its table, which numbers the cell's links in its own run.
    virtual int EnterJumpMode(bool always);
    // Drops the hyperlink areas and places the caret again; nothing in a read-only editor, while an item
    // holds the mouse or outside jump mode.
    virtual void LeaveJumpMode();
    // After an item's size changed from oldWidth (GetItemWidthBeforeChange): the whole document is formatted
    // when the change touches the document's width, else the item's lines; the caret is placed again.
    void ReformatAfterItemChange(int itemNo, int oldWidth);
    void ReformatAroundItem(bool fullFormat, bool forceFormat, bool noScroll, int itemNo, bool caretFlag);
    // The caret follows every new selection: it goes to the selection's moving end (past a list marker), the
    // resizer and the caret are placed again. The editor's caret-move event fires when the item holding the
    // selection changes.
    void SelectionChanged(bool makeVisible) override;
    void ReleaseSelectionHolder(TCustomDVItemInfo *newHolder) override;
    void SetSelectionHolder(TCustomDVItemInfo *item) override;
    // The live-spelling worker checks the caret's item of the innermost editor again.
    void BeginSelectionChange() override;
    // A click released over the resizable item it went down on selects that item whole.
    void ClickItemSelect() override;
    // Shift+caret keys: without a selection both of its ends become the caret; afterwards the moving end
    // follows the caret (whole paragraphs in the paragraph selection mode).
    void StartSelectionAtCaret();
    void ExtendSelectionToCaret();
    // An empty selection only marks where the caret was: edits move the caret and leave it, so it may name
    // draw items an edit removed. This puts it at the caret again.
    void AnchorEmptySelectionAtCaret();
    // The mouse drives the item resizer first (edit_data_resizer_mouse.cpp): a press on a handle starts a drag
    // whose frame follows the mouse, the release gives the item the frame's size. The frame is drawn over the
    // document at the next paint.
    void MouseMove(int shift, int x, int y) override;
    void MouseDown(int button, int shift, int x, int y) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void XorDraw() override;
    // The resizer's handle at the client point; false without a resizer or handle there.
    bool ResizerHandleAt(int x, int y, int &handle) const;
    // Ends a running drag without resizing (Escape); false when none runs.
    bool CancelResize();

private:
    // Both ends of the selection at the caret's stop.
    void AnchorSelectionAtCaret();
    // The editor control showing this document, nullptr when it is not an editor.
    TCustomDocViewEdit *EditorControl() const;
    bool IsEditorReadOnly() const;
    // This document or one it is nested in is being cleared.
    bool IsBeingCleared();

    // Insertion at the caret (insert_*.cpp): typed characters, strings and text files, native and RTF streams,
    // and the list numbering that insertions and deletions refresh.
public:
    // CurrentTag becomes a copy of the caret item's tag when that item has the current text style, else none.
    void CaptureCurTag();
    void ClearCurTag();
    // Inserts text at the caret in the current styles as one insertion: CR, LF, CR LF, LF CR and FF end
    // paragraphs (FF also starts a page where the document allows page breaks; other control characters stay
    // in the text); the Unicode text (UTF-16, low byte first, a leading byte-order mark skipped) also breaks
    // paragraphs at U+2029 and lines at VT and U+2028. TABs become tab items when the sheet's SpacesInTab is
    // below 1, else that many spaces. The new items join their neighbours where they can, the caret goes
    // after the text (before it with caretBefore) and the numbers of the following list paragraphs are redrawn.
    // The Unicode variant raises EDocViewError "Can't perform Unicode operation" for an odd byte count.
    void InsertAnsiText(const QByteArray &text, bool caretBefore);
    void InsertUnicodeText(const QByteArray &text, bool caretBefore);
    // The rest of the stream (the file) as 8-bit text, NUL characters made "?", converted from the OEM code
    // page with oem; false when it cannot be read.
    bool InsertTextFromStream(QIODevice &stream, bool oem, bool caretBefore);
    bool InsertTextFromFile(const QString &fileName, bool oem, bool caretBefore);
    // One typed character: text in the form of the current text style, ansiChar the same as a byte for live
    // spelling. It goes into the caret's text item (or the next one) when that has the current style and allows
    // it, else into a new item; beeps when a read-only paragraph or modify-protected text refuses it.
    void InsertTypedChar(const QByteArray &text, char ansiChar);
    // A byte from the keyboard, converted for a Unicode current text style.
    void InsertKeyChar(char ch);
    // A new text item of styleNo with text inserted at the caret (InsertItemAtCaret).
    bool InsertTextItemAtCaret(const QByteArray &text, int styleNo, bool caretBefore);
    // The native format or RTF of the stream inserted at the caret as one insertion; false (after a beep, the
    // document formatted anew) when the stream is invalid; true when it held no items. RTF that breaks off
    // keeps what was read before, inserted as a whole read is, and answers false after a beep.
    bool InsertDVFAtCaret(QIODevice &stream);
    bool InsertRTFAtCaret(QIODevice &stream);
    // A copy of the list marker that starts the paragraph of itemNo (reset and removal protection cleared)
    // inserted at at, recorded or raw; false when no marker starts that paragraph.
    bool CopyListMarker(int itemNo, int at, bool recorded, bool &fullFormat);
    // The lists with text-numbered levels of the markers in the paragraphs of first..last (both widened to
    // whole paragraphs; unchanged when the document has no markers or first is negative); markerIndex is the
    // marker-list position of the last of those markers (-1: none).
    void CollectRangeLists(int &first, int &last, TDVIntegerList &listNos, int &markerIndex);
    // The paragraphs after item last up to the last marker of those lists after markerIndex are laid out
    // again (the whole root document when that marker is in another document), recorded for undo.
    void RefreshListNumbers(int last, int markerIndex, const TDVIntegerList &listNos);
    // The two above for the items first..last of an edit.
    void RefreshListsAfter(int first, int last);
    // The text of itemNo changed from offset on: with clearResults its spelling marks after offset - 1 go, and
    // live spelling checks again from there.
    void ItemTextChanged(int itemNo, int offset, bool clearResults);

private:
    struct TDVTextInsertionRun;
    // The pieces of an inserted text, walked by InsertAnsiText and InsertUnicodeText.
    void InsertTextUnits(const QString &units, bool unicode, bool caretBefore);
    // Inserts one piece of a text insertion: the first at the caret, the others raw after the last one.
    bool InsertTextPiece(std::unique_ptr<TCustomDVItemInfo> item, QByteArray text, TDVTextInsertionRun &run);
    void CompleteTextInsertion(TDVTextInsertionRun &run, bool caretBefore);
    // The draw items to lay out again after an insertion at the caret (-1: no caret, the whole document).
    void GetCaretParaDrawRange(int &firstDNo, int &lastDNo);
    // The read items first..last of a stream insertion, not recorded yet, that may be joined are joined, each
    // onto its predecessor from last back, without records: undoing the insertion removes what is left of
    // them, so one pass with no record per join gives back the document all the same. The caret offset in
    // last grows by each joined predecessor's length until a join fails (joinFailed). Answers how many items
    // went.
    int JoinReadItems(int first, int last, int &caretOffset, bool &joinFailed);
    // DoJoinItems for two read items that are not recorded (their checkpoints not added to the document yet).
    void JoinReadItemPair(int itemNo);
    // The new items first..last of a stream insertion join their neighbours and each other; last, the caret
    // offset in last and the count of added items follow the joins. joinFailed: a join among the read items
    // failed (JoinReadItems), so the caret offset no longer grows.
    void JoinInsertedItems(int first, int &last, int &caretOffset, int &added, bool joinFailed);
    // The stream insertions once their reader placed the items: joins, layout, caret, list numbers.
    void CompleteStreamInsertion(int insertPos, int readCount, bool fullFormat, int oldCount, int paraFirstDNo,
                                 int paraLastDNo);
    // Where a stream goes: after the caret's item when the caret is at its end, else at it.
    int GetStreamInsertPos();
    // The typed character goes into text item itemNo before character index.
    void TypeIntoItem(const QByteArray &text, char ansiChar, int itemNo, int index);
    // Whether a character typed at the start of itemNo may end the text item prevNo instead.
    bool CanTypeAtEndOf(int prevNo, int itemNo) const;
    // The editor's change notification, when there is an editor.
    void NotifyHostChanged();

    // Keyboard input, the drop caret of drags over the editor and drags of its selection (edit_data_drop_caret.cpp,
    // edit_data_drag_source.cpp).
public:
    // Set by the key-down handling when it typed the key's characters itself, so that they are not typed
    // again as the key's characters arrive.
    bool KeyHandled = false;
    // The outermost document answers its own drop caret, a nested one asks the outermost.
    TDVDragDropCaretInfo *GetDragDropCaretInfo() override;
    // The outermost editor's document handles what a document tells it (a nested one asks it): a change makes the
    // editor run its change notification; a new edit also ends what the cell editors between sender and this
    // document could redo, as the editor's own change ends its redo list.
    void EditorNotification(TCustomDVFormattedData &sender, TDVEditorNotification notification) override;
    // On the outermost document only: the drop caret is made when missing and its count raised, or its count
    // lowered and the caret freed at 0.
    void AcquireDropCaret();
    void ReleaseDropCaret();
    // The outermost document's drop caret goes at once; a drag still over the editor then goes on without one.
    bool FreeDragDropCaret() override;
    // A drag of the selection may also move it (the source deletes the selection after a move elsewhere)
    // when the outermost editor is not read-only and the selection may be deleted.
    bool CreateDropSource(TDVDropSource *&source, bool &created) override;
    void ReleaseDropSource(bool moved) override;

private:
    // The outermost editing document of this one (itself when it is the outermost), nullptr when the
    // outermost document is not an editing document.
    TDVEditDVData *OutermostEditData();

    std::unique_ptr<TDVDragDropCaretInfo> FDropCaret;

public:
    // Undoable properties by name (undo_records_props_store.cpp). Sets property name of target (item itemNo
    // or a part of it) to value: nothing when it has that value already; otherwise, when something records,
    // record (its class the caller's choice) gets the old value, the name, the two flags and the target and
    // is recorded; the value is written in any case. Answers the recorded record, nullptr when none.
    TDVUndoModifyItemIntProperty *DoSetItemIntProperty(int itemNo, const TDVPropertyObject &target,
                                                       std::unique_ptr<TDVUndoModifyItemIntProperty> record,
                                                       bool affectsWidth, bool affectsSize, int32_t value,
                                                       const QByteArray &name);
    // The same for several properties, written from the last entry of values to the first; the record keeps
    // the old value of every property that changed and is recorded only when one did.
    TDVUndoModifyItemIntProperties *DoSetItemIntProperties(int itemNo, const TDVPropertyObject &target,
                                                           std::unique_ptr<TDVUndoModifyItemIntProperties> record,
                                                           bool affectsWidth, bool affectsSize,
                                                           const TDVPropertyValues &values);
    // Gives the embedded control of item itemNo the size width x height, its old size recorded for undo;
    // nothing when it has that size. With reformat the document is laid out around the item.
    // "Can't get or set this kind of information for this item" when the item holds no control.
    void DoResizeControl(int itemNo, int width, int height, bool reformat);
    // The same without recording.
    void ResizeControl(int itemNo, int width, int height, bool reformat);
};

template <class T, class... Args> T *TDVEditDVData::NewRecord(Args &&...args)
{
    TDVUndoList *list = GetRecordingList();
    if (list == nullptr)
        return nullptr;
    auto record = std::make_unique<T>(std::forward<Args>(args)...);
    T *raw = record.get();
    list->AddRecord(std::move(record));
    return raw;
}

// The editing data behind the undo lists' interface; "Undo error" when records meet another implementation.
TDVEditDVData &EditDataOf(TDVUndoEditData &data);

} // namespace dv
