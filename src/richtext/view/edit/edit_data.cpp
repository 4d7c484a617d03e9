/*
 * Chooses where the inverse of each edit is recorded and supplies the caret, item and layout
 * services that undo and redo rely on. OpenGroup opens a group in one list and sets
 * RecordingTarget, which GetRecordingList turns into a list or nullptr when the next record is
 * made. A change is therefore recorded only if a group was opened before it and accepted. The
 * group also stores the caret as an item position. The later overrides hand the undo interface's
 * layout calls to the base document.
 */
#include "richtext/view/edit/edit_data.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/item_registry.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/items/style_usage.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/edit/undo_records_brackets.h"

namespace dv {

namespace {

// Clears a state bit when the scope ends, also on an exception.
class StateBitScope
{
public:
    // The destructor clears the bit whatever its earlier value, so scopes for the same bit must
    // not nest: the inner one would end the outer one's state.
    StateBitScope(uint32_t &state, uint32_t bit) : FState(state), FBit(bit) { FState |= FBit; }
    ~StateBitScope() { FState &= ~FBit; }
    StateBitScope(const StateBitScope &) = delete;
    StateBitScope &operator=(const StateBitScope &) = delete;

private:
    uint32_t &FState;
    uint32_t FBit;
};

} // namespace

TDVEditDVData::TDVEditDVData(TCustomDocView &docView)
    : TDocViewDVData(docView), FUndoList(std::make_unique<TDVUndoList>(GetAbsoluteRootData())),
      FRedoList(std::make_unique<TDVUndoList>(GetAbsoluteRootData()))
{
    // The lists refer to each other by raw pointer here; ownership of both stays with this object.
    FUndoList->PairedRedoList = FRedoList.get();
}

TDVEditDVData::~TDVEditDVData() = default;

void TDVEditDVData::Clear()
{
    TDocViewDVData::Clear();
    // Follows the base clear so that the lists end up empty whatever was recorded while the items
    // went.
    ClearHistory();
    // A new document starts unmodified; the editor announces the reset current styles.
    if (TCustomDocViewEdit *editor = EditorControl())
        editor->Modified = false;
    AutoSwitchTextStyleNo = 0;
    SetCurTextStyleNo(0);
    SetCurParaStyleNo(0);
    State |= dvstJustCleared;
}

void TDVEditDVData::DropFormatting()
{
    CaretStops.Clear();
    CaretDrawIndex = -1;
    CaretStop = -1;
    Resizer.reset();
    CurrentTag = TDVTag{};
    // An insertion in progress does not outlive the layout it was placed in.
    State &= ~(dvstInsertingFragment | dvstInsertingText);
    TDocViewDVData::DropFormatting();
}

bool TDVEditDVData::OpenUndoGroup(uint8_t kind, const QString &caption, bool flush)
{
    // The cell editor's history has to reach the undo list before the new group opens, or it would
    // land after the group's start.
    if (flush)
        FlushCellEditorUndo();
    return OpenGroup(*FUndoList, dvrtUndo, kind, caption);
}

bool TDVEditDVData::OpenRedoGroup(uint8_t kind, const QString &caption)
{
    return OpenGroup(*FRedoList, dvrtRedo, kind, caption);
}

// The caret is read before the group begins because reading it can first put an empty text item
// into the document. A refusal also ends any recording that was running, as RecordingTarget falls
// back to dvrtNone.
bool TDVEditDVData::OpenGroup(TDVUndoList &list, uint8_t target, uint8_t kind, const QString &caption)
{
    int itemNo = -1;
    int offset = 0;
    GetCaretItemPosition(itemNo, offset);
    const bool opened = list.BeginGroup(kind, caption, itemNo, offset);
    RecordingTarget = opened ? target : static_cast<uint8_t>(dvrtNone);
    return opened;
}

void TDVEditDVData::ClearHistory()
{
    FUndoList->Clear();
    FRedoList->Clear();
    RecordingTarget = dvrtNone;
}

// MaxGroups of 0 switches off undo recording only; the redo list is returned without that test. On
// nullptr, NewRecord creates no record and the caller still makes its change.
TDVUndoList *TDVEditDVData::GetRecordingList()
{
    if (RecordingTarget == dvrtUndo && FUndoList->MaxGroups != 0)
        return FUndoList.get();
    if (RecordingTarget == dvrtRedo)
        return FRedoList.get();
    return nullptr;
}

// The level is a counter, so calls must be paired: on, on, off leaves it at 1 and commands keep
// joining.
void TDVEditDVData::SetUndoGroupMode(bool on)
{
    FUndoList->GroupModeLevel += on ? 1 : -1;
}

void TDVEditDVData::FlushCellEditorUndo()
{
    // Tested before the scope object exists, so a nested call returns without clearing the bit
    // that the outer flush still needs.
    if ((State & dvstFlushingUndo) != 0)
        return;
    StateBitScope flushing(State, dvstFlushingUndo);
    if (SelectionHolder != nullptr)
        SelectionHolder->FlushEditorUndo();
    else if (auto *chosen = GetChosenItem())
        chosen->FlushEditorUndo();
}

void TDVEditDVData::RecordModifyBracket(int itemNo, bool opening)
{
    // NewRecord has already handed the record to the list, which owns it; the fields are filled
    // through a borrowed pointer.
    if (auto *record = NewRecord<TDVUndoModifyItemTerminator>(opening))
        record->ItemNo = itemNo;
}

void TDVEditDVData::RecordReformatRange(int itemNo, int lastItemNo, bool wholeRoot)
{
    if (auto *record = NewRecord<TDVUndoReformateRange>()) {
        record->ItemNo = itemNo;
        record->LastItemNo = lastItemNo;
        record->RootFormat = wholeRoot;
    }
}

void TDVEditDVData::GetCaretItemPosition(int &itemNo, int &offset)
{
    // An emptied editor has an empty text item again before it answers.
    EnsureNotEmpty();
    itemNo = -1;
    offset = -1;
    if (SelectionHolder != nullptr) {
        itemNo = GetItemNo(SelectionHolder);
        offset = 1;
        return;
    }
    // Both indexes are checked against the current counts, since a stale one would read past the
    // draw items or the stops.
    const bool hasCaret =
        CaretDrawIndex >= 0 && CaretDrawIndex < DrawItemCount() && CaretStop >= 0 && CaretStop < CaretStops.Count();
    // The caret stop names the place: at the start of a draw item the stop may be the end of the one before.
    if (hasCaret)
        CaretItemPosition(CurrentCaretStop(), itemNo, offset);
    // Only the item number is replaced. With the caret at item 2, offset 5, and chosen item 7 the
    // answer is (7, 5); without a caret it is (7, -1).
    if (auto *chosen = GetChosenItem())
        itemNo = GetItemNo(chosen);
}

// If item 3 starts a paragraph, 4 and 5 continue it and 6 starts the next, then 3, 4 and 5 all
// give 5. The last item of the document gives itself.
int TDVEditDVData::GetParaEnd(int itemNo) const
{
    while (itemNo + 1 < GetItemCount() && !GetItem(itemNo + 1)->IsParaStart())
        ++itemNo;
    return itemNo;
}

std::unique_ptr<TCustomDVItemInfo> TDVEditDVData::CreateTextItemLike(const TCustomDVItemInfo &source) const
{
    std::unique_ptr<TCustomDVItemInfo> item = TextItemClass->Construct(const_cast<TDVEditDVData *>(this));
    item->AssignProperties(source);
    // Replaces the whole option set, so a flag outside these two, such as a page break, does not
    // reach the new item.
    item->ItemOptions = source.ItemOptions & (dvioContinuesPara | dvioUnicode);
    item->SetTag(CopyTag(source.Tag(), TagsAreStrings()));
    item->Checkpoint.reset();
    return item;
}

std::unique_ptr<TCustomDVItemInfo> TDVEditDVData::CreateTextItem(const TDVTag &tag, int paraNo, bool lineBreak,
                                                                 bool continuesPara, int styleNo) const
{
    std::unique_ptr<TCustomDVItemInfo> item = TextItemClass->Construct(const_cast<TDVEditDVData *>(this));
    item->StyleNo = styleNo;
    item->ParaNo = paraNo;
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    // StyleNo and ParaNo must be set by now, because the style is resolved from the item itself.
    if (style != nullptr && style->TextStyleUnicode(ResolveItemStyle(*item)))
        item->ItemOptions |= dvioUnicode;
    item->SetContinuesPara(continuesPara);
    item->SetLineBreakBefore(lineBreak);
    // Stored without CopyTag, unlike in CreateTextItemLike, so a caller reusing another item's tag
    // makes the copy first.
    item->SetTag(tag);
    return item;
}

void TDVEditDVData::ReformatAfterEdit(bool fullFormat, int firstDrawNo, int lastDrawNo, int delta)
{
    // fullFormat only permits a full pass; an unchanged minimal width still takes the cheaper path
    // below. The full pass needs neither the draw item range nor delta.
    if (fullFormat && GetMinDocumentWidth() != DocumentWidth) {
        FormatForced();
        InvalidateDocView();
        return;
    }
    ReformatLines(firstDrawNo, lastDrawNo, delta);
}

void TDVEditDVData::GetReformatParaRange(int firstDrawNo, int lastDrawNo, int &rangeFirst, int &rangeLast)
{
    // The class name in front is essential here and in the similar forwarders below: an
    // unqualified call would select this override again and recurse without end.
    TCustomDVFormattedData::GetReformatParaRange(firstDrawNo, lastDrawNo, rangeFirst, rangeLast);
}

void TDVEditDVData::ReformatLines(int firstDrawNo, int lastDrawNo, int itemShift)
{
    TCustomDVFormattedData::ReformatLines(firstDrawNo, lastDrawNo, itemShift);
}

int TDVEditDVData::GetLineMinWidthOnCanvas(int itemNo)
{
    return TCustomDVFormattedData::GetLineMinWidthOnCanvas(itemNo);
}

int TDVEditDVData::GetMinDocumentWidth()
{
    return TCustomDVFormattedData::GetMinDocumentWidth(nullptr, GetCanvas());
}

void TDVEditDVData::FormatForced()
{
    TCustomDVFormattedData::FormatForced(false);
}

void TDVEditDVData::ItemTextChanged(int itemNo)
{
    ViewLiveSpelling(DocView).LiveSpellingSetRestart(this, itemNo, 1);
}

bool TDVEditDVData::IsCellEditorActive()
{
    return DocView.GetInplaceEditor() != nullptr;
}

void TDVEditDVData::SetCaretAndNotify(int itemNo, int offset)
{
    // Equal ends make the selection empty, which leaves just a caret position.
    SetSelectionAndNotify(itemNo, offset, itemNo, offset);
}

void TDVEditDVData::FormatRootDocument()
{
    // Goes through the root's own control, which matters when this document is nested in a table
    // cell. A root of another class is left unformatted.
    if (auto *root = dynamic_cast<TDocViewDVData *>(GetAbsoluteRootData()))
        root->DocView.Format();
}

TDVEditDVData &EditDataOf(TDVUndoEditData &data)
{
    auto *editData = dynamic_cast<TDVEditDVData *>(&data);
    if (editData == nullptr)
        throw EDocViewError("Undo error");
    return *editData;
}

} // namespace dv
