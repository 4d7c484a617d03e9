#include "app/core/printed_pages.h"

#include <algorithm>

namespace bv {

std::vector<int> PrintedPageOrder(int pageCount, const TPrintRequest &request)
{
    const int first = request.FromPage > 0 ? request.FromPage - 1 : 0;
    const int last = request.FromPage > 0 ? std::min(request.ToPage, pageCount) - 1 : pageCount - 1;
    const int copies = std::max(request.Copies, 1);
    std::vector<int> order;
    if (first > last)
        return order;
    const int outer = request.Collate ? copies : 1;
    const int inner = request.Collate ? 1 : copies;
    for (int copy = 0; copy < outer; ++copy)
        for (int page = first; page <= last; ++page)
            order.insert(order.end(), inner, page);
    return order;
}

} // namespace bv
