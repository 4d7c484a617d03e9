#pragma once

#include "richtext/model/items/item_tag.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/edit/edit_data_char_pos.h"
#include "richtext/view/edit/undo_edit_data.h"
#include "richtext/view/edit/undo_list.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class QObject;

namespace dv {

class TCustomDocView;
class TCustomDVItemInfo;
class TDVItemResizer;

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
    // Commands join the last group while the level is above 0.
    void SetUndoGroupMode(bool on);
    // The item holding the selection (or the table whose cell is edited in place) moves the history of its
    // cell editor into this document's undo list.
    void FlushCellEditorUndo();
    // The caret position that a new group stores: the moving end of the selection (the caret), or -1.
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
    std::unique_ptr<TDVUndoList> FUndoList;
    std::unique_ptr<TDVUndoList> FRedoList;
};

} // namespace dv
