#include "app/core/search_commands.h"

#include "app/core/message_boxes.h"

namespace bv {

std::optional<TSearchHit> TSearchCommands::Reported(std::optional<TSearchHit> hit, const QByteArray &text) const
{
    if (!hit)
        ShowMessageBox(mkInformation, SearchNotFoundMessage(text),
                       QStringLiteral("::/Application Dialog Messages\\Searched item not found.htm"));
    return hit;
}

std::optional<TSearchHit> TSearchCommands::FindFirst(const QString &boxText)
{
    const QByteArray text = SearchTextOf(boxText);
    if (text.isEmpty())
        return std::nullopt;
    FHistory.Note(boxText);
    return Reported(FSearch.FindFirst(text), text);
}

std::optional<TSearchHit> TSearchCommands::FindNext(const QString &boxText, int focusedItem)
{
    const QByteArray text = SearchTextOf(boxText);
    if (text.isEmpty())
        return std::nullopt;
    FHistory.Note(boxText);
    return Reported(FSearch.FindNext(text, focusedItem), text);
}

bool TSearchCommands::ClearHistory()
{
    if (AskYesNo(mkWarning,
                 QStringLiteral("Are you sure you want to clear the search edit box and the search history?"),
                 QStringLiteral("::/Application Dialog Messages\\Clear History.htm")) != mrYes)
        return false;
    FHistory.Clear();
    return true;
}

} // namespace bv
