// The editor's undoable store of properties by name.
#include "richtext/view/edit/edit_data.h"

namespace dv {

namespace {

// The target's owner is told once after the writes, also when a write raises.
class TDVAfterWriteScope
{
public:
    explicit TDVAfterWriteScope(const TDVPropertyObject &target) : FTarget(target) {}
    ~TDVAfterWriteScope() { FTarget.AfterWrite(); }
    TDVAfterWriteScope(const TDVAfterWriteScope &) = delete;
    TDVAfterWriteScope &operator=(const TDVAfterWriteScope &) = delete;

private:
    const TDVPropertyObject &FTarget;
};

// Fills the fields every property record has and adds it to list.
template <class T>
T *AddPropertyRecord(TDVUndoList &list, std::unique_ptr<T> record, int itemNo, const TDVPropertyObject &target,
                     bool affectsWidth, bool affectsSize)
{
    record->ItemNo = itemNo;
    record->Target = target;
    record->AffectsWidth = affectsWidth;
    record->AffectsSize = affectsSize;
    T *raw = record.get();
    list.AddRecord(std::move(record));
    return raw;
}

} // namespace

TDVUndoModifyItemIntProperty *TDVEditDVData::DoSetItemIntProperty(int itemNo, const TDVPropertyObject &target,
                                                                  std::unique_ptr<TDVUndoModifyItemIntProperty> record,
                                                                  bool affectsWidth, bool affectsSize, int32_t value,
                                                                  const QByteArray &name)
{
    const int32_t oldValue = target.Get(name);
    if (oldValue == value)
        return nullptr;
    TDVUndoModifyItemIntProperty *recorded = nullptr;
    if (TDVUndoList *list = GetRecordingList()) {
        record->PropertyName = name;
        record->OldValue = oldValue;
        recorded = AddPropertyRecord(*list, std::move(record), itemNo, target, affectsWidth, affectsSize);
    }
    TDVAfterWriteScope after(target);
    target.Set(name, value);
    return recorded;
}

TDVUndoModifyItemIntProperties *
TDVEditDVData::DoSetItemIntProperties(int itemNo, const TDVPropertyObject &target,
                                      std::unique_ptr<TDVUndoModifyItemIntProperties> record, bool affectsWidth,
                                      bool affectsSize, const TDVPropertyValues &values)
{
    TDVPropertyValues oldValues;
    // What was written is recorded also when a later write raises.
    auto recordWritten = [&]() -> TDVUndoModifyItemIntProperties * {
        TDVUndoList *list = GetRecordingList();
        if (oldValues.empty() || list == nullptr)
            return nullptr;
        record->Properties = std::move(oldValues);
        return AddPropertyRecord(*list, std::move(record), itemNo, target, affectsWidth, affectsSize);
    };
    TDVAfterWriteScope after(target);
    try {
        for (auto entry = values.rbegin(); entry != values.rend(); ++entry) {
            const int32_t oldValue = target.Get(entry->first);
            if (oldValue == entry->second)
                continue;
            target.Set(entry->first, entry->second);
            oldValues.emplace_back(entry->first, oldValue);
        }
    } catch (...) {
        recordWritten();
        throw;
    }
    return recordWritten();
}

} // namespace dv
