#include "app/core/search_commands.h"

#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"

namespace bv {

std::optional<TSearchHit>
TSearchCommands::Search(const QString &boxText,
                        const std::function<std::optional<TSearchHit>(const QByteArray &)> &find)
{
    bool unstorable = false;
    const QByteArray text = SearchTextOf(boxText, &unstorable);
    if (text.isEmpty())
        return std::nullopt;
    FHistory.Note(boxText);
    const std::optional<TSearchHit> hit = unstorable ? std::nullopt : find(text);
    if (!hit)
        ShowMessageBox(mkInformation, SearchNotFoundMessage(boxText), QLatin1String(HelpTopics::SearchedItemNotFound));
    return hit;
}

std::optional<TSearchHit> TSearchCommands::FindFirst(const QString &boxText)
{
    return Search(boxText, [this](const QByteArray &text) { return FSearch.FindFirst(text); });
}

std::optional<TSearchHit> TSearchCommands::FindNext(const QString &boxText, int focusedItem)
{
    return Search(boxText, [this, focusedItem](const QByteArray &text) { return FSearch.FindNext(text, focusedItem); });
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
