#include "app/core/search_commands.h"

#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"

namespace bv {

std::optional<TSearchHit> TSearchCommands::Reported(std::optional<TSearchHit> hit, const QByteArray &text) const
{
    if (!hit)
        ShowMessageBox(mkInformation, SearchNotFoundMessage(text), QLatin1String(HelpTopics::SearchedItemNotFound));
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
                 QLatin1String(HelpTopics::ClearHistory)) != mrYes)
        return false;
    FHistory.Clear();
    return true;
}

} // namespace bv
