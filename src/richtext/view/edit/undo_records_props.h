#pragma once

#include "richtext/view/edit/undo_list.h"
#include "richtext/view/edit/undo_measured_info.h"
#include "richtext/view/edit/undo_records_brackets.h"
#include "richtext/view/edit/undo_records_props_target.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace dv {

class TDVEditDVData;

// A property of an item (or of a part of it, such as a table cell) set by name back to OldValue. Perform
// stores it through the editor's undoable property store, which records a record of the same class with
// the value it replaces.
class TDVUndoModifyItemIntProperty : public TDVUndoModifyItemProps
{
public:
    TDVUndoModifyItemIntProperty() { RecordKind = dvukItemProperty; }
    QByteArray PropertyName;
    int32_t OldValue = 0;
    // The object whose property changed.
    TDVPropertyObject Target;

    void Perform(TDVUndoEditData &editData) override;
    // An empty record of this record's class: the inverse of a property record is of the same class.
    virtual std::unique_ptr<TDVUndoModifyItemIntProperty> CreateOpposite() const;

protected:
    // The object Perform writes (the kept target here; a cell record finds its cell again).
    virtual TDVPropertyObject PerformTarget(TDVEditDVData &editData) const;
    // Copies into the inverse record what the store does not know.
    virtual void CopyExtraTo(TDVUndoModifyItemIntProperty &) const {}
};

// Names with values: the properties a multi-property store writes, or the old values a record keeps.
using TDVPropertyValues = std::vector<std::pair<QByteArray, int32_t>>;

// Several properties of one object set by name back to their old values (kept in Properties).
class TDVUndoModifyItemIntProperties : public TDVUndoModifyItemProps
{
public:
    TDVUndoModifyItemIntProperties() { RecordKind = dvukItemProperty; }
    TDVPropertyValues Properties;
    TDVPropertyObject Target;

    void Perform(TDVUndoEditData &editData) override;
    virtual std::unique_ptr<TDVUndoModifyItemIntProperties> CreateOpposite() const;

protected:
    virtual TDVPropertyObject PerformTarget(TDVEditDVData &editData) const;
    virtual void CopyExtraTo(TDVUndoModifyItemIntProperties &) const {}
};

// An embedded control resized: Perform gives it back the kept size.
class TDVUndoResizeInfo : public TDVUndoMeasuredInfo
{
public:
    TDVUndoResizeInfo() { RecordKind = dvukItemProperty; }
    int32_t Width = 0;
    int32_t Height = 0;
    void Perform(TDVUndoEditData &editData) override;
};

// A record that carries undo history recorded elsewhere (inside a table cell) in a nested list. Perform
// undoes one group of the nested list; the record stays in its group until the nested list is empty.
class TDVCompositeUndo : public TDVUndoInfo
{
public:
    int32_t ItemNo = 0;
    // The record belongs to a redo list.
    bool IsRedo = false;
    std::unique_ptr<TDVUndoList> Nested;

    bool NeedsFormat() const override { return false; }
    void GetAffectedItems(int &first, int &last, TDVUndoEditData &data) const override;
    bool IsUsedUp() const override { return Nested == nullptr || Nested->IsEmpty(); }
    void Perform(TDVUndoEditData &editData) override;
};

} // namespace dv
