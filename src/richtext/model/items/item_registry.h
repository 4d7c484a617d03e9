#pragma once

#include "richtext/model/items/item_class.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

class TCustomDVItemInfo;
class TCustomDVData;

// One entry of the item-type registry: an item type code and the class that implements it.
struct TDocViewItemTypeInfo
{
    int32_t StyleNo;
    TDVItemClass ItemClass;
};

// The class of every item with StyleNo 0 or above; TDVTextItemInfo unless a host replaces it.
extern TDVItemClass TextItemClass;

// Adds an item class for a code below -9 that is not one of the library's own (-10 to -12). Registering the same class
// twice is allowed; a code of -9 or above, or one that another class holds, raises EDocViewError and leaves the
// registry unchanged.
void RegisterItemClass(int32_t styleNo, TDVItemClass itemClass);
// The registry's entries in registration order.
const std::vector<TDocViewItemTypeInfo> &RegisteredItemClasses();
// Shut-down: forgets every registered class.
void FreeItemRegistry();

// A new item of the class the code names (text for 0 and above, the library's own classes for -1, -3 to
// -6 and -10 to -12, else the registry's first entry for the code), its StyleNo set to the code; nullptr
// for a code nothing implements.
std::unique_ptr<TCustomDVItemInfo> CreateItem(int32_t styleNo, TCustomDVData *document);

// A new item of source's class with source's StyleNo and properties, the tag copied for document's tag
// kind, and with copyCheckpoint a copy of source's checkpoint (the caller's document takes it over).
std::unique_ptr<TCustomDVItemInfo> CreateItemCopy(const TCustomDVItemInfo &source, TCustomDVData *document,
                                                  bool copyCheckpoint);

} // namespace dv
