/*
 * Keeps the groups of inverse records that undo and redo work through, newest last. A command
 * opens a group with BeginGroup and fills it with AddRecord, while typed characters go through
 * AddTyping, which lengthens one record as long as they follow each other. Performing the last
 * group first opens a group on the opposite list, so that the inverses are recorded there.
 * SettleGroup then removes the group or, if it still has steps left, moves its caret.
 */
#include "richtext/view/edit/undo_list.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/undo_edit_data.h"
#include "richtext/view/edit/undo_typing.h"

namespace dv {

TCustomDVData *TDVUndoInfo::OwnerDocument() const
{
    return OwnerList != nullptr ? OwnerList->OwnerData : nullptr;
}

void TDVUndoItemNoInfo::GetAffectedItems(int &first, int &last, TDVUndoEditData &) const
{
    // A negative ItemNo leaves both arguments untouched, so the caller has to give them values
    // beforehand.
    if (ItemNo < 0)
        return;
    first = ItemNo;
    last = LastItemNo < 0 ? ItemNo : LastItemNo;
}

// Groups.

bool TDVUndoInfos::IsUsedUp() const
{
    return IsEmpty() || Items(0)->IsUsedUp();
}

void TDVUndoInfos::SetOwnerList(TDVUndoList *list)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->OwnerList = list;
}

void TDVUndoInfos::PerformUndo(TDVUndoEditData &editData, bool reformat)
{
    // The group must be open before Perform, since the records run ordinary editing routines that
    // record into whichever list is recording. A refusal does not stop the undo; its inverses are
    // then recorded nowhere.
    editData.OpenRedoGroup(GroupKind, GroupCaption);
    Perform(editData, reformat);
}

void TDVUndoInfos::PerformRedo(TDVUndoEditData &editData, bool reformat)
{
    editData.OpenUndoGroup(GroupKind, GroupCaption, true);
    Perform(editData, reformat);
}

// Lists.

template <class T> T *TDVUndoList::FirstRecordOfLastGroup() const
{
    if (IsEmpty() || Last()->IsEmpty())
        return nullptr;
    return dynamic_cast<T *>(Last()->Items(0));
}

bool TDVUndoList::LastGroupIsTyping() const
{
    // A typing group still without its record does not count as one, which lets AddTyping and
    // RedoTypingMerge add the record to the group they have just begun.
    return !IsEmpty() && Last()->Count() == 1 && Last()->Items(0)->RecordKind == dvukTyping;
}

void TDVUndoList::DeleteLastGroupIfEmpty()
{
    if (LastGroupIsEmpty())
        Delete(Count() - 1);
}

// Room is made before the new group is added: with a limit of 3 and five groups held, the three
// oldest go and the new one becomes the third. A negative limit removes nothing.
bool TDVUndoList::BeginGroup(uint8_t kind, const QString &caption, int caretItem, int caretOffset)
{
    if (MaxGroups == 0)
        return false;
    // In group mode the records join the last group, unless it is a typing group, which takes no others.
    if (GroupModeLevel > 0 && !IsEmpty() && !LastGroupIsTyping())
        return true;
    // A limit lowered below the number of groups takes effect here.
    while (MaxGroups > 0 && Count() >= MaxGroups)
        Delete(0);
    auto group = std::make_unique<TDVUndoInfos>();
    group->GroupKind = kind;
    group->GroupCaption = caption;
    group->CaretItem = caretItem;
    group->CaretOffset = caretOffset;
    // An empty group left behind by an earlier command hands over its caret and caption.
    if (LastGroupIsEmpty()) {
        const TDVUndoInfos &empty = *Last();
        group->GroupCaption = empty.GroupCaption;
        group->CaretItem = empty.CaretItem;
        group->CaretOffset = empty.CaretOffset;
        // The values are copied first because deleting the group ends the reference to it. The
        // kind is not taken over; it stays that of the new command.
        Delete(Count() - 1);
    }
    Add(std::move(group));
    return true;
}

void TDVUndoList::DropStaleRedo()
{
    // While a redo runs, its inverses arrive here too, and clearing the redo list then would free
    // the group being performed.
    if (PairedRedoList != nullptr && !PairedRedoList->IsPerforming())
        PairedRedoList->Clear();
}

void TDVUndoList::AddTyping(int itemNo, int offset, bool unicode)
{
    if (MaxGroups == 0)
        return;
    // Lengthening a run does not pass through AddRecord, so the redo list is cleared here for both
    // cases.
    DropStaleRedo();
    DeleteLastGroupIfEmpty();
    TDVUndoTypingInfo *run = FirstRecordOfLastGroup<TDVUndoTypingInfo>();
    // A character typed at offset 3 starts a run with count 1. The next one at 4 = 3 + 1 extends
    // it to count 2, while one typed at 7 starts a new run.
    if (run != nullptr && run->ItemNo == itemNo && offset == run->StartOffset + run->CharCount) {
        ++run->CharCount;
        ++Last()->CaretOffset;
        return;
    }
    if (!BeginGroup(dvugTyping, QString(), itemNo, offset))
        return;
    auto record = std::make_unique<TDVUndoTypingInfo>();
    record->ItemNo = itemNo;
    record->StartOffset = offset;
    record->CharCount = 1;
    record->Unicode = unicode;
    AddRecord(std::move(record));
}

void TDVUndoList::RedoTypingMerge(const QByteArray &text, int itemNo, int offset)
{
    DeleteLastGroupIfEmpty();
    TDVRedoTypingInfo *run = FirstRecordOfLastGroup<TDVRedoTypingInfo>();
    // Characters are removed backwards, so Text holds them in reverse. Undoing "abc" typed at
    // offset 1 first stores "c" with EndOffset 4; "b" then comes with offset 3 = 4 - 1 and makes
    // the text "cb". Two-byte characters are counted as half the bytes held.
    if (run != nullptr && run->ItemNo == itemNo) {
        qsizetype held = run->Text.size();
        if (text.size() == 2) {
            CheckUnicodeByteLength(held);
            held /= 2;
        }
        if (run->EndOffset - held == offset) {
            run->Text.append(text);
            --Last()->CaretOffset;
            return;
        }
    }
    if (!BeginGroup(dvugTyping, QString(), itemNo, offset))
        return;
    auto record = std::make_unique<TDVRedoTypingInfo>();
    record->ItemNo = itemNo;
    record->EndOffset = offset;
    record->Text = text;
    record->Unicode = text.size() > 1;
    AddRecord(std::move(record));
}

void TDVUndoList::AddRecord(std::unique_ptr<TDVUndoInfo> record)
{
    // Adding comes first, so that a record refused with an exception leaves the redo list as it
    // was.
    AddMovedRecord(std::move(record));
    DropStaleRedo();
}

void TDVUndoList::AddMovedRecord(std::unique_ptr<TDVUndoInfo> record)
{
    if (IsEmpty())
        throw EDocViewError("Can't modify empty undo list");
    if (LastGroupIsTyping())
        throw EDocViewError("Incorrect adding into undo list");
    record->OwnerList = this;
    Last()->Add(std::move(record));
}

// Neither the group limit nor group mode is consulted here, and the paired redo list is left
// alone.
void TDVUndoList::AddGroup(std::unique_ptr<TDVUndoInfos> group)
{
    group->SetOwnerList(this);
    Add(std::move(group));
}

void TDVUndoList::DropEmptyGroup()
{
    // In group mode an empty group stays, because the commands that follow are to join it.
    if (GroupModeLevel <= 0)
        DeleteLastGroupIfEmpty();
}

uint8_t TDVUndoList::LastGroupKind() const
{
    return IsEmpty() ? 0 : Last()->GroupKind;
}

void TDVUndoList::PerformLast(TDVUndoEditData &editData, void (TDVUndoInfos::*perform)(TDVUndoEditData &, bool))
{
    if (IsEmpty())
        throw EDocViewError("Undo buffer is empty");
    ++FPerforming;
    try {
        (Last()->*perform)(editData, PerformLock <= 0);
    } catch (...) {
        // The count must come down on failure as well, or the list would seem to be performing for
        // good and never be cleared as stale. The failed group stays in the list, since
        // SettleGroup is skipped.
        --FPerforming;
        throw;
    }
    --FPerforming;
    SettleGroup();
}

void TDVUndoList::Undo(TDVUndoEditData &editData)
{
    PerformLast(editData, &TDVUndoInfos::PerformUndo);
}

void TDVUndoList::Redo(TDVUndoEditData &editData)
{
    PerformLast(editData, &TDVUndoInfos::PerformRedo);
}

void TDVUndoList::SettleGroup()
{
    if (IsEmpty())
        return;
    // This relies on the performed group still being the last one of its list.
    TDVUndoInfos &group = *Last();
    if (group.IsUsedUp())
        Delete(Count() - 1);
    else
        group.CaretOffset += group.Items(0)->CaretStepAfterPerform();
}

} // namespace dv
