#include "richtext/model/styles/style_sheet_links.h"

#include "richtext/model/styles/style_sheet.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace dv {

namespace {

struct TStyleSheetFreeRequest
{
    const TDVStyle *Sheet = nullptr;
    std::function<void()> OnFree;
};

// Both registries live as long as the program: sheets, views and image lists of static storage may go after
// any static of this file would.
std::unordered_map<const void *, TStyleSheetFreeRequest> &StyleSheetFreeRequests()
{
    static auto *requests = new std::unordered_map<const void *, TStyleSheetFreeRequest>;
    return *requests;
}

std::unordered_set<TDVStyle *> &LivingStyleSheets()
{
    static auto *sheets = new std::unordered_set<TDVStyle *>;
    return *sheets;
}

} // namespace

void StyleSheetFreeNotification(const TDVStyle &sheet, const void *client, std::function<void()> onFree)
{
    StyleSheetFreeRequests()[client] = {&sheet, std::move(onFree)};
}

void RemoveStyleSheetFreeNotification(const void *client)
{
    StyleSheetFreeRequests().erase(client);
}

void StyleSheetCreated(TDVStyle &sheet)
{
    LivingStyleSheets().insert(&sheet);
}

void StyleSheetDestroyed(const TDVStyle &sheet)
{
    LivingStyleSheets().erase(const_cast<TDVStyle *>(&sheet));
    // The requests are taken out first: a handler may make or take back requests of its own.
    auto &requests = StyleSheetFreeRequests();
    std::vector<std::function<void()>> handlers;
    for (auto it = requests.begin(); it != requests.end();) {
        if (it->second.Sheet == &sheet) {
            handlers.push_back(std::move(it->second.OnFree));
            it = requests.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto &handler : handlers)
        handler();
}

void ImageListDestroyed(const TCustomImageList &imageList)
{
    for (TDVStyle *sheet : LivingStyleSheets())
        sheet->ImageListRemoved(&imageList);
}

} // namespace dv
