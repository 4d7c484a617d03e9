#pragma once

#include "app/core/vault_search.h"

#include <functional>

namespace bv {

// The search box's commands as the main window runs them: each notes the box text in the history,
// searches, and reports a text found nowhere. The main window then focuses the hit's folder (and,
// when Item is not -1, that item) and refreshes the box's list from History().
class TSearchCommands
{
public:
    explicit TSearchCommands(const TVault &vault) : FSearch(vault) {}

    TVaultSearch &Search() { return FSearch; }
    const TSearchHistory &History() const { return FHistory; }

    // Whether the find buttons are enabled for this box text.
    static bool CanFind(const QString &boxText) { return !boxText.trimmed().isEmpty(); }

    // Find First (also Enter in the box). nullopt when the text is empty or found nowhere; the
    // latter shows the information box `"text" was not found.`, the text as typed. A text the
    // stored texts' code page cannot hold (Chinese in a Western page) is found nowhere.
    std::optional<TSearchHit> FindFirst(const QString &boxText);

    // Find Next from the focused item (-1: none) of the focused folder, falling back to Find First
    // when nothing after it matches.
    std::optional<TSearchHit> FindNext(const QString &boxText, int focusedItem);

    // Asks whether to clear the box and the history; on Yes empties the history and returns true,
    // and the main window empties the box.
    bool ClearHistory();
    // Empties the history without asking (the user's session ends).
    void ForgetHistory() { FHistory.Clear(); }

private:
    // Notes the box text in the history and runs find with its search text; a text the stored
    // texts' code page cannot hold is found nowhere. A text found nowhere is reported.
    std::optional<TSearchHit> Search(const QString &boxText,
                                     const std::function<std::optional<TSearchHit>(const QByteArray &)> &find);

    TVaultSearch FSearch;
    TSearchHistory FHistory;
};

} // namespace bv
