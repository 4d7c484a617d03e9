#pragma once

#include "richtext/model/streaming/persistent.h"

#include <functional>
#include <memory>
#include <vector>

namespace dv {

class TDVCollection;

// An item of a TDVCollection. It knows the collection that owns it (none while it is free-standing, like a
// placeholder style) and its index there.
class TDVCollectionItem : public TDVPersistent
{
public:
    TDVCollection *Collection() const { return FCollection; }
    // The position in the owning collection; -1 without one.
    int Index() const;
    // The name an editor shows for the item; the class name unless a class knows better.
    virtual QString GetDisplayName() const { return ClassName(); }

protected:
    TDVCollectionItem() = default;

private:
    friend class TDVCollection;
    TDVCollection *FCollection = nullptr;
};

// An owning, ordered collection of items of one class (styles, tab stops, list levels). The item factory
// stands for the collection's item class: Add and the streaming reader create items through it. Items are
// destroyed last to first, each after it left the list. A derived collection whose items reach into its own
// members while they are destroyed clears itself in its own destructor.
class TDVCollection : public TDVPersistent
{
public:
    using ItemFactory = std::function<std::unique_ptr<TDVCollectionItem>()>;

    explicit TDVCollection(ItemFactory itemClass);
    TDVCollection(const TDVCollection &) = delete;
    TDVCollection &operator=(const TDVCollection &) = delete;
    ~TDVCollection() override;

    QString ClassName() const override { return QStringLiteral("TCollection"); }

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside 0 .. Count - 1.
    TDVCollectionItem *GetItem(int index) const;

    // A new item of the collection's class, appended.
    TDVCollectionItem *AddItem();
    // Appends an item made elsewhere; it must belong to no collection.
    TDVCollectionItem *AddOwned(std::unique_ptr<TDVCollectionItem> item);
    // A new item of the collection's class that belongs to no collection.
    std::unique_ptr<TDVCollectionItem> CreateItem() const;
    void Delete(int index);
    void Clear();
    // Moves the item at fromIndex so that it stands at toIndex afterwards.
    void Move(int fromIndex, int toIndex);
    int IndexOf(const TDVCollectionItem *item) const;

    // Nested update brackets; Changed runs when the outermost bracket closes and after every change made
    // outside a bracket.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // From another collection: the items are recreated with this collection's class and assigned one by one.
    void Assign(const TDVPersistent &source) override;

protected:
    // Called after the collection's items changed (added, deleted, moved, cleared) outside update brackets.
    virtual void Changed() {}
    // Called for every item as soon as it belongs to the collection.
    virtual void ItemAdded(TDVCollectionItem &) {}

private:
    void DestroyItems();
    void CheckIndex(int index, int limit) const;
    void NotifyChanged();

    ItemFactory FItemClass;
    std::vector<std::unique_ptr<TDVCollectionItem>> FItems;
    int FUpdateCount = 0;
};

} // namespace dv
