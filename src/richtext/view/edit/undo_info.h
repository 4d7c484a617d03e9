#pragma once

#include <cstdint>

namespace dv {

class TCustomDVData;
class TDVUndoEditData;
class TDVUndoList;

// Record kinds the undo lists test: a typing record (one typed or removed run of characters) never shares
// its group with another record.
constexpr uint8_t dvukTyping = 11;

// Record kinds of the other records of the editor.
enum : uint8_t {
    dvukReformatRange = 0,
    dvukDeleteItem = 1,
    dvukDeleteItems = 2,
    dvukDeleteSubstring = 3,
    dvukInsertItem = 4,
    dvukInsertItems = 5,
    dvukInsertSubstring = 6,
    dvukNewLine = 7,
    dvukLineBreak = 8,
    dvukParaStyles = 9,
    dvukPageBreak = 10,
    dvukTag = 12,
    dvukStyleNo = 13,
    dvukCheckpoint = 14,
    dvukItemProperty = 15,
    dvukChangeText = 16
};

// The records that bracket a series of item-property changes. While a group is performed the outermost
// pair measures the item once before and once after everything between them.
class TDVUndoBracket
{
public:
    virtual bool IsOpening() const = 0;
    // The minimal width of the item's line before the bracketed changes.
    virtual int StoredOldWidth() const = 0;
    virtual void SetStoredOldWidth(int width) = 0;

protected:
    ~TDVUndoBracket() = default;
};

// One undo record: what is needed to carry out the inverse of one change. Perform carries it out through an
// ordinary editing routine, which records its own inverse into the list that is recording at the time.
class TDVUndoInfo
{
public:
    TDVUndoInfo() = default;
    TDVUndoInfo(const TDVUndoInfo &) = delete;
    TDVUndoInfo &operator=(const TDVUndoInfo &) = delete;
    virtual ~TDVUndoInfo() = default;

    uint8_t RecordKind = 0;
    // The list the record was added to.
    TDVUndoList *OwnerList = nullptr;
    // The document of the owner list (where item events of freed items go); nullptr before the record is
    // added to a list.
    TCustomDVData *OwnerDocument() const;

    // Asked before and after Perform: the change forces formatting the whole document.
    virtual bool NeedsFullFormatBefore(TDVUndoEditData &) { return false; }
    virtual bool NeedsFullFormatAfter(TDVUndoEditData &) { return false; }
    // Performing the record changes the layout at all.
    virtual bool NeedsFormat() const { return true; }
    // After the group the whole outermost document must be formatted (a nested document changed size).
    virtual bool NeedsRootFormat() const { return false; }
    virtual void Perform(TDVUndoEditData &) {}
    // The first and last item the record touches, numbered as before Perform; unchanged when it does not say.
    virtual void GetAffectedItems(int &, int &, TDVUndoEditData &) const {}
    // How many items Perform adds (negative: removes).
    virtual int ItemCountDelta() const { return 0; }

    // Records that are undone a step at a time (typing, nested lists) keep their group in the list until
    // this answers true; every other record is used up by one Perform.
    virtual bool IsUsedUp() const { return true; }
    // How the caret of a group that stays in its list moves after one step of its first record.
    virtual int CaretStepAfterPerform() const { return 1; }
    // The bracket side of the record, or nullptr when it is no bracket.
    virtual TDVUndoBracket *AsBracket() { return nullptr; }
};

// The base of the records about one item (or a range starting at it).
class TDVUndoItemNoInfo : public TDVUndoInfo
{
public:
    int32_t ItemNo = 0;
    // The last affected item; -1 means ItemNo.
    int32_t LastItemNo = -1;

    // ItemNo .. LastItemNo (ItemNo when LastItemNo is negative); nothing when ItemNo is negative.
    void GetAffectedItems(int &first, int &last, TDVUndoEditData &data) const override;
};

} // namespace dv
