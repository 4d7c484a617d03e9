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
class TPatternFinder;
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
// page of the stored texts. Empty means there is nothing to search for. *unstorable (when given)
// is set when the code page cannot hold the text (Chinese in a Western page): no stored text holds
// it then, whatever the bytes its "?" stand-ins would match.
QByteArray SearchTextOf(const QString &boxText, bool *unstorable = nullptr);

// `"text" was not found.`, the text as typed, without surrounding blanks.
QString SearchNotFoundMessage(const QString &boxText);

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
// An item matches when any of its texts a person sees holds the text: the description, the nine
// fields, the notes or the second text. A folder is a hit when its name holds the text or one of
// its items matches, and the hit names that item, so that what was found is what is shown. For
// the folder whose items the list holds, the list is searched, not its stored stream, so that
// items added or changed since the folder was focused are found.
class TVaultSearch
{
public:
    explicit TVaultSearch(const TVault &vault) : FVault(vault) {}

    // The order in which a folder's items are shown (indices into the list); without it, the
    // stored order. The item list sets it when it sorts.
    std::function<std::vector<int>(const TItemList &)> ListOrder;

    // Takes or refuses a folder that FindFolderWithText found, which the walk then passes over.
    using TFolderFilter = std::function<bool(TFolderNode &folder, const TPatternFinder &finder)>;

    // The first folder in tree pre-order from start (from the first folder for nullptr) whose name
    // or stored bytes (records and texts alike) hold the text and that the filter, when given,
    // takes. Find First and Find Next walk the folders through it.
    TFolderNode *FindFolderWithText(const QByteArray &text, TFolderNode *start, const TFolderFilter &filter = {}) const;

    // The first hit of the vault: the first folder with a matching item, and its first such item
    // in list order, or a folder whose name matches (item -1 when none of its items does).
    // nullopt when nothing matches.
    std::optional<TSearchHit> FindFirst(const QByteArray &text) const;

    // From the focused item of the focused folder (focusedItem -1: before the first item): the
    // next matching item in list order; else the next hit after the focused folder; else, from
    // the start, what FindFirst finds.
    std::optional<TSearchHit> FindNext(const QByteArray &text, int focusedItem) const;

private:
    bool FolderHolds(const TFolderNode &folder, const TPatternFinder &finder) const;
    // The first hit in pre-order from start (nullptr: the first folder).
    std::optional<TSearchHit> FindHit(const QByteArray &text, TFolderNode *start) const;
    // The folder's first item in list order that matches, -1 when none does: for the list's
    // folder from the list, else from its stream (read in place unless a list order needs the
    // items).
    int FirstMatch(const TFolderNode &folder, const QByteArray &text) const;
    std::vector<int> Order(const TItemList &items) const;
    // The first item after position `after` of the list order (-1: from the start) that matches.
    int NextMatch(const TItemList &items, int after, const QByteArray &text) const;

    const TVault &FVault;
};

} // namespace bv
