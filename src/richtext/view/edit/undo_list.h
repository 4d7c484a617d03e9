#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/view/edit/undo_info.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace dv {

class TCustomDVData;
class TDVUndoEditData;

// Group kinds the editor opens (only stored and reported by the lists).
enum : uint8_t {
    dvugDeletion = 1,
    dvugInsertion = 2,
    dvugParaStyle = 3,
    dvugLineBreak = 4,
    dvugTyping = 7,
    dvugTextStyle = 9,
    dvugItemModification = 13
};

// One group of an undo or redo list: what one command undoes or redoes, with the caret to restore.
class TDVUndoInfos : public TDVList<TDVUndoInfo>
{
public:
    QString GroupCaption;
    // Never 0 in a list (0 is what an empty list reports).
    uint8_t GroupKind = 0;
    // The caret when the group was opened (-1: no caret).
    int32_t CaretItem = -1;
    int32_t CaretOffset = 0;

    // Nothing is left to perform: no records, or a first record that steps and has no step left.
    bool IsUsedUp() const;
    void SetOwnerList(TDVUndoList *list);
    // Undo records its inverses into the redo list, redo into the undo list; then Perform.
    void PerformUndo(TDVUndoEditData &editData, bool reformat);
    void PerformRedo(TDVUndoEditData &editData, bool reformat);
    // Carries out the records from last to first, reformats what they touched (the whole document when a
    // record changed its width) and puts the caret back. Defined in undo_perform.cpp.
    void Perform(TDVUndoEditData &editData, bool reformat);
};

// The undo list or the redo list of an editable document.
class TDVUndoList : public TDVList<TDVUndoInfos>
{
public:
    explicit TDVUndoList(TCustomDVData *ownerData) : OwnerData(ownerData) {}
    // The groups are freed while the list is still whole: a record freeing an item it kept asks its list for
    // the owner document.
    ~TDVUndoList() override { Clear(); }

    // Performing reformats only while this is 0 or less.
    int32_t PerformLock = 0;
    // The outermost document of the editable document the list belongs to.
    TCustomDVData *OwnerData = nullptr;
    // -1 unlimited, 0 recording off, n at most n groups (checked when a group starts).
    int32_t MaxGroups = -1;
    // Above 0 the commands join the last group instead of opening their own.
    int32_t GroupModeLevel = 0;
    // Set on the undo list of a document: the redo list of the same document. A change recorded here while
    // that list is not being redone makes what it holds stale (its records would run on a document they do
    // not describe), so the redo list is cleared, whether or not the change notification follows.
    TDVUndoList *PairedRedoList = nullptr;

    // False when recording is off; otherwise true, whether a new group was made or the last one is joined.
    bool BeginGroup(uint8_t kind, const QString &caption, int caretItem, int caretOffset);
    // One character typed at offset of text item itemNo: extends the typing run it follows, or starts one.
    // A new change (see PairedRedoList).
    void AddTyping(int itemNo, int offset, bool unicode);
    // One character (1 byte, or 2 bytes of UTF-16) removed by undoing typing; offset is the caret after it.
    void RedoTypingMerge(const QByteArray &text, int itemNo, int offset);
    // Appends record to the last group. Raises when there is no group or the group is a typing group.
    // A new change (see PairedRedoList).
    void AddRecord(std::unique_ptr<TDVUndoInfo> record);
    // The same for a record that carries history recorded elsewhere (a closing cell editor's): the paired
    // redo list stays, since that history is no newer than it.
    void AddMovedRecord(std::unique_ptr<TDVUndoInfo> record);
    // Appends a finished group and points its records at this list.
    void AddGroup(std::unique_ptr<TDVUndoInfos> group);
    void DropEmptyGroup();
    uint8_t LastGroupKind() const;
    // Perform the last group; "Undo buffer is empty" on an empty list.
    void Undo(TDVUndoEditData &editData);
    void Redo(TDVUndoEditData &editData);
    // After a step: a used-up last group leaves the list, another one moves its caret with the step.
    void SettleGroup();
    // True while Undo or Redo performs a group of this list.
    bool IsPerforming() const { return FPerforming > 0; }

private:
    // Above 0 while a group of this list is being performed.
    int32_t FPerforming = 0;

    bool LastGroupIsEmpty() const { return !IsEmpty() && Last()->IsEmpty(); }
    bool LastGroupIsTyping() const;
    void DeleteLastGroupIfEmpty();
    // A new change is recorded: the paired redo list is cleared unless it is the one being performed.
    void DropStaleRedo();
    // The first record of the last group as T, or nullptr.
    template <class T> T *FirstRecordOfLastGroup() const;
    void PerformLast(TDVUndoEditData &editData, void (TDVUndoInfos::*perform)(TDVUndoEditData &, bool));
};

} // namespace dv
