#pragma once

#include "app/core/item.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace bv {

class TFolderNode;
class TVault;

// Where a search landed: the folder to focus and, once its items are listed, the item to focus
// (an index into the folder's items as the list holds them after LoadFolderItems), or -1 when the
// folder matched but none of its items does.
struct TSearchHit
{
    TFolderNode *Folder = nullptr;
    int Item = -1;

    bool operator==(const TSearchHit &) const = default;
};

// The text searched for: the search box's text without surrounding blanks, in the 8-bit code
// page of the stored texts. Empty means there is nothing to search for.
QByteArray SearchTextOf(const QString &boxText);

// `"text" was not found.`
QString SearchNotFoundMessage(const QByteArray &searchText);

// The searched texts of this session, newest first (the search box's drop-down list).
class TSearchHistory
{
public:
    const QStringList &Items() const { return FItems; }
    // Puts the box text, as typed, at the top unless the list already holds it.
    void Note(const QString &boxText);
    void Clear() { FItems.clear(); }

private:
    QStringList FItems;
};

// Find First and Find Next over a vault. Every comparison ignores case (under the stored texts'
// code page), so "bank" and "BANK" find the same items.
//
// A folder matches when its name holds the text or when the bytes of its items do (records and
// texts alike). For the folder whose items the list holds, the list is searched, not its stored
// stream, so that items added or changed since the folder was focused are found.
class TVaultSearch
{
public:
    explicit TVaultSearch(const TVault &vault) : FVault(vault) {}

    // The order in which a folder's items are shown (indices into the list); without it, the
    // stored order. The item list sets it when it sorts.
    std::function<std::vector<int>(const TItemList &)> ListOrder;

    // The first matching folder in tree pre-order from start (from the first folder for nullptr).
    TFolderNode *FindFolderWithText(const QByteArray &text, TFolderNode *start) const;

    // The first matching folder of the vault, with its first item (in list order) whose
    // description holds the text. nullopt when no folder matches.
    std::optional<TSearchHit> FindFirst(const QByteArray &text) const;

    // From the focused item of the focused folder (focusedItem -1: before the first item): the
    // next item in list order whose description, first field or notes hold the text; else the
    // next matching folder after the focused one, with its first such item; else, from the start,
    // what FindFirst finds.
    std::optional<TSearchHit> FindNext(const QByteArray &text, int focusedItem) const;

private:
    // The folder's first item in list order that matches (see NextMatch), -1 when none does: for the list's
    // folder from the list, else from its stream (read in place unless a list order needs the items).
    int FirstMatch(const TFolderNode &folder, const QByteArray &text, bool descriptionOnly) const;
    std::vector<int> Order(const TItemList &items) const;
    // The first item after position `after` of the list order (-1: from the start) that matches.
    int NextMatch(const TItemList &items, int after, const QByteArray &text, bool descriptionOnly) const;

    const TVault &FVault;
};

} // namespace bv
