#pragma once

#include "richtext/view/edit/undo_measured_info.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

// The base of the typing records: each step changes one character of one text item.
class TDVTypingStepInfo : public TDVUndoMeasuredInfo
{
public:
    TDVTypingStepInfo() { RecordKind = dvukTyping; }

    bool Unicode = false;

protected:
    // Bytes of one character of the item's text.
    int CharWidth() const { return Unicode ? 2 : 1; }
    // Measures the item's line, lets change edit a copy of the item's text and stores the copy back.
    template <class Change> void ChangeItemText(TDVUndoEditData &editData, Change change);
};

// A run of typed characters in one text item, undone one character at a time from its end. Each step
// removes the last character and hands it to the redo list's typing merge.
class TDVUndoTypingInfo : public TDVTypingStepInfo
{
public:
    // The caret offset before the first typed character, and how many characters the run still holds.
    int32_t StartOffset = 0;
    int32_t CharCount = 0;

    void Perform(TDVUndoEditData &editData) override;
    bool IsUsedUp() const override { return CharCount == 0; }
    // The caret goes back over the removed character.
    int CaretStepAfterPerform() const override { return -1; }
};

// The characters removed by undoing typing, put back one at a time. Text holds them in the order they
// were removed (right to left), so each step inserts its last character.
class TDVRedoTypingInfo : public TDVTypingStepInfo
{
public:
    QByteArray Text;
    // The caret offset after the removed characters.
    int32_t EndOffset = 0;

    // Characters in Text (two bytes each when Unicode).
    int CharCount() const;
    void Perform(TDVUndoEditData &editData) override;
    bool IsUsedUp() const override { return Text.isEmpty(); }
};

} // namespace dv
