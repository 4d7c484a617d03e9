#pragma once

#include "app/core/item.h"

#include <span>

namespace bv {

class TVault;

// The main window's own clipboard for items: items cut or copied from the item list wait here,
// never on the system clipboard, and can be pasted into any folder as often as wanted. It lives
// as long as the main window.
class TItemBuffer
{
public:
    // True when it holds items to paste.
    bool HasItems() const { return !FItems.empty(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TItemList &Items() const { return FItems; }

    // Empties it (copying folders or text does this first).
    void Clear() { FItems.clear(); }

    // Replaces the content with the items at rows of items, in the order given (the list's order),
    // each marked selected so that it comes out selected when pasted. Nothing happens when rows
    // is empty. A row outside the list throws std::out_of_range.
    void Copy(const TItemList &items, std::span<const int> rows);

    // Copy, then removes those items from the vault's item list. Returns how many were removed.
    int Cut(TVault &vault, std::span<const int> rows);

    // Appends the content to the end of the focused folder: the list's selection is cleared, the
    // list is written back into the folder, the items are appended to its stream and the list is
    // unpacked again. Returns the index of the first pasted item in the new list, or -1 when
    // nothing was pasted (an empty buffer, or no folder with an item list focused). The content
    // stays, so it can be pasted again.
    int Paste(TVault &vault) const;

private:
    TItemList FItems;
};

} // namespace bv
