/*
 * Turns style numbers into item objects. Numbers from 0 up make text items, the library's own
 * negative codes go through a fixed switch, and other codes are looked up in a registry that
 * RegisterItemClass fills. A registered type must therefore be entered before CreateItem is asked
 * for it. CreateItemCopy takes neither path: it builds from the source item's own class.
 */
#include "richtext/model/items/item_registry.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/kinds/bullet_item_info.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"

namespace dv {

// CreateItem reads this at each call, so assigning another class affects only text items created
// afterwards.
TDVItemClass TextItemClass = &TDVTextItemInfo::ClassInfo;

namespace {

// Codes from -9 up belong to the library's own item types and native-format records; -10 to -12 are the
// library's hot picture, list marker and tab, which CreateItem makes itself, so they are taken as well.
constexpr int32_t LastReservedStyleNo = -9;

// Text styles (0 and up) count as built in too. For example -9 and -12 are taken, while -13 and
// the table's -60 are free to register.
bool IsBuiltInStyleNo(int32_t styleNo)
{
    return styleNo >= LastReservedStyleNo || styleNo == dvsHotPicture || styleNo == dvsListMarker || styleNo == dvsTab;
}

// The list is built on first use, so a registration made during static initialisation in another
// file finds it ready.
std::vector<TDocViewItemTypeInfo> &ItemTypeRegistry()
{
    static std::vector<TDocViewItemTypeInfo> registry;
    return registry;
}

// The pointer leads into the vector: adding an entry or clearing the registry may invalidate it.
const TDocViewItemTypeInfo *FindEntry(int32_t styleNo)
{
    for (const TDocViewItemTypeInfo &entry : ItemTypeRegistry())
        if (entry.StyleNo == styleNo)
            return &entry;
    return nullptr;
}

// The library's own item types, made by CreateItem without the registry.
TDVItemClass LibraryItemClass(int32_t styleNo)
{
    switch (styleNo) {
    case dvsTab:
        return &TDVTabItemInfo::ClassInfo;
    case dvsListMarker:
        return &TDVMarkerItemInfo::ClassInfo;
    case dvsHotPicture:
        return &TDVHotGraphicItemInfo::ClassInfo;
    case dvsBullet:
        return &TDVBulletItemInfo::ClassInfo;
    case dvsComponent:
        return &TDVControlItemInfo::ClassInfo;
    case dvsHotspot:
        return &TDVHotspotItemInfo::ClassInfo;
    case dvsPicture:
        return &TDVGraphicItemInfo::ClassInfo;
    case dvsBreak:
        return &TDVBreakItemInfo::ClassInfo;
    // Reserved codes without a class here, such as -2, end up as nullptr from CreateItem, because
    // RegisterItemClass refuses them as well.
    default:
        return nullptr;
    }
}

std::unique_ptr<TCustomDVItemInfo> Construct(TDVItemClass itemClass, TCustomDVData *document)
{
    // A class whose Construct is null can't be instantiated by itself; the caller gets nullptr
    // instead of an item.
    if (itemClass == nullptr || itemClass->Construct == nullptr)
        return nullptr;
    return itemClass->Construct(document);
}

} // namespace

void RegisterItemClass(int32_t styleNo, TDVItemClass itemClass)
{
    static const char *const Message = "Can't register DocView item type - this StyleNo is already registered";
    if (IsBuiltInStyleNo(styleNo))
        throw EDocViewError(Message);
    if (const TDocViewItemTypeInfo *entry = FindEntry(styleNo)) {
        // Registering the same class again is harmless, so set-up code may run twice; a different
        // class for a taken number throws.
        if (entry->ItemClass != itemClass)
            throw EDocViewError(Message);
        return;
    }
    ItemTypeRegistry().push_back(TDocViewItemTypeInfo{styleNo, itemClass});
}

const std::vector<TDocViewItemTypeInfo> &RegisteredItemClasses()
{
    return ItemTypeRegistry();
}

void FreeItemRegistry()
{
    // Library types and text items can still be created after this, since they don't depend on the
    // registry.
    ItemTypeRegistry().clear();
}

std::unique_ptr<TCustomDVItemInfo> CreateItem(int32_t styleNo, TCustomDVData *document)
{
    std::unique_ptr<TCustomDVItemInfo> item;
    if (styleNo >= 0)
        item = Construct(TextItemClass, document);
    else if (TDVItemClass libraryClass = LibraryItemClass(styleNo))
        item = Construct(libraryClass, document);
    else if (const TDocViewItemTypeInfo *entry = FindEntry(styleNo))
        item = Construct(entry->ItemClass, document);
    // An unknown number leaves item null, which callers must expect. Otherwise the number is
    // stored here, since Construct passes only the document: CreateItem(7, document) gives a text
    // item with StyleNo 7.
    if (item)
        item->StyleNo = styleNo;
    return item;
}

std::unique_ptr<TCustomDVItemInfo> CreateItemCopy(const TCustomDVItemInfo &source, TCustomDVData *document,
                                                  bool copyCheckpoint)
{
    // ClassType is virtual, so the copy gets the source's actual class even if that class is no
    // longer registered.
    std::unique_ptr<TCustomDVItemInfo> item = Construct(source.ClassType(), document);
    if (!item)
        throw EDocViewError("Can't copy an item of an abstract class");
    item->StyleNo = source.StyleNo;
    item->AssignProperties(source);
    // Without a document, tags are treated as plain values and not as strings.
    const bool tagsAreStrings = document != nullptr && document->TagsAreStrings();
    // Each item owns its checkpoint through a unique_ptr, so the copy needs a clone; without
    // copyCheckpoint it has none from the source.
    if (copyCheckpoint && source.Checkpoint != nullptr)
        item->Checkpoint = source.Checkpoint->Clone(tagsAreStrings);
    // AssignProperties leaves the tag out, so it is copied separately here, by the document's tag
    // mode.
    item->SetTag(CopyTag(source.Tag(), tagsAreStrings));
    return item;
}

} // namespace dv
