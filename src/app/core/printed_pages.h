#pragma once

#include <vector>

namespace bv {

// What the print dialog asked for: a page range (FromPage 0: every page) and a number of copies.
struct TPrintRequest
{
    int FromPage = 0; // 1-based, inclusive
    int ToPage = 0;
    int Copies = 1;
    bool Collate = true;
};

// The pages of a printout of pageCount pages in the order they go to the printer (0-based): those
// of the range that exist, `Copies` times, whole copy after whole copy when collated, else each
// page `Copies` times in a row. Empty when the range holds no page of the printout. Copies are for
// a printer that makes none itself; give 1 for one that does.
std::vector<int> PrintedPageOrder(int pageCount, const TPrintRequest &request);

} // namespace bv
