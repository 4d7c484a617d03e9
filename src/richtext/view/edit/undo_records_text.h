#pragma once

#include "richtext/model/items/item_tag.h"
#include "richtext/view/edit/undo_measured_info.h"

#include <QByteArray>

#include <cstdint>

namespace dv {

// The whole text of an item was replaced: Perform puts the old text back.
class TDVUndoChangeTextInfo : public TDVUndoMeasuredInfo
{
public:
    TDVUndoChangeTextInfo() { RecordKind = dvukChangeText; }
    QByteArray Text;
    void Perform(TDVUndoEditData &editData) override;
};

// Characters were removed from Offset on: Perform inserts them again.
class TDVUndoDeleteSubstringInfo : public TDVUndoMeasuredInfo
{
public:
    TDVUndoDeleteSubstringInfo() { RecordKind = dvukDeleteSubstring; }
    QByteArray Text;
    int32_t Offset = 0;
    void Perform(TDVUndoEditData &editData) override;
};

// CharCount characters were inserted at StartOffset: Perform removes them.
class TDVUndoInsertSubstringInfo : public TDVUndoMeasuredInfo
{
public:
    TDVUndoInsertSubstringInfo() { RecordKind = dvukInsertSubstring; }
    int32_t StartOffset = 0;
    int32_t CharCount = 0;
    void Perform(TDVUndoEditData &editData) override;
};

// A text item changed its text style: Perform gives it the old one.
class TDVUndoStyleNoInfo : public TDVUndoMeasuredInfo
{
public:
    TDVUndoStyleNoInfo() { RecordKind = dvukStyleNo; }
    int32_t OldStyleNo = 0;
    void Perform(TDVUndoEditData &editData) override;
};

// A non-text item changed its associated text style.
class TDVUndoAssociatedTextStyleNoInfo : public TDVUndoStyleNoInfo
{
public:
    void Perform(TDVUndoEditData &editData) override;
};

// An item changed its tag; the layout stays.
class TDVUndoTagInfo : public TDVUndoItemNoInfo
{
public:
    TDVUndoTagInfo() { RecordKind = dvukTag; }
    TDVTag OldTag;
    bool TagsAreStrings = false;
    bool NeedsFormat() const override { return false; }
    void Perform(TDVUndoEditData &editData) override;
};

// An item changed one of its numbered integer properties.
class TDVUndoExtraIntProperty : public TDVUndoMeasuredInfo
{
public:
    TDVUndoExtraIntProperty() { RecordKind = dvukItemProperty; }
    int32_t OldValue = 0;
    int32_t Prop = 0;
    void Perform(TDVUndoEditData &editData) override;
};

} // namespace dv
