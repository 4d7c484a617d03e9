#include "richtext/model/document/item_list.h"

#include "richtext/model/base/dv_error.h"

namespace dv {

TDVItemList::Entry &TDVItemList::At(int index)
{
    return const_cast<Entry &>(static_cast<const TDVItemList *>(this)->At(index));
}

const TDVItemList::Entry &TDVItemList::At(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return FEntries[static_cast<size_t>(index)];
}

int TDVItemList::IndexOf(const TCustomDVItemInfo *item) const
{
    for (size_t i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].Item.get() == item)
            return static_cast<int>(i);
    return -1;
}

void TDVItemList::Add(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item)
{
    FEntries.push_back(Entry{text, std::move(item)});
}

void TDVItemList::Insert(int index, const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item)
{
    if (index < 0 || index > Count())
        throw EListError(index);
    FEntries.insert(FEntries.begin() + index, Entry{text, std::move(item)});
}

void TDVItemList::Erase(int first, int count)
{
    if (count <= 0)
        return;
    if (first < 0 || first + count > Count())
        throw EListError(first < 0 ? first : first + count - 1);
    FEntries.erase(FEntries.begin() + first, FEntries.begin() + first + count);
}

} // namespace dv
