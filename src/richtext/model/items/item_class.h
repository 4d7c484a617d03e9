#pragma once

#include <memory>

namespace dv {

class TCustomDVItemInfo;
class TCustomDVData;

// A class reference of an item class: what the item-type registry stores and what CreateItem
// instantiates. Construct is the class's virtual constructor; nullptr for a class that is never
// instantiated by itself.
struct TDVItemClassInfo
{
    const char *ClassName;
    const TDVItemClassInfo *Parent;
    std::unique_ptr<TCustomDVItemInfo> (*Construct)(TCustomDVData *document);

    // True for this class and every class derived from ancestor.
    bool InheritsFrom(const TDVItemClassInfo *ancestor) const;
};
using TDVItemClass = const TDVItemClassInfo *;

// The virtual constructor of an item class T (its constructor taking the document).
template <class T> std::unique_ptr<TCustomDVItemInfo> ConstructItem(TCustomDVData *document)
{
    return std::make_unique<T>(document);
}

} // namespace dv
