#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dv {

// Where one printed page starts in the document laid out for the printer.
class TDVPageInfo
{
public:
    // Document y (device pixels) of the top of the page.
    int32_t StartY = 0;
    // The first draw item of the page.
    int32_t StartDrawItemNo = 0;
    // 1-based part of a split draw item at which the page begins; 0 when it begins with a whole draw item.
    int32_t StartPart = 0;
    // Document y the draw items after a continued first part are measured from.
    int32_t StartY2 = 0;

    // Copies the start position (StartY and StartDrawItemNo) only.
    void Assign(const TDVPageInfo &source)
    {
        StartY = source.StartY;
        StartDrawItemNo = source.StartDrawItemNo;
    }
};

// The pages of a print job in page order: page N (1-based) is item N - 1.
class TDVPageCollection
{
public:
    TDVPageInfo &Add()
    {
        FPages.emplace_back();
        return FPages.back();
    }
    void Clear() { FPages.clear(); }
    int Count() const { return static_cast<int>(FPages.size()); }
    TDVPageInfo &GetPage(int index) { return FPages.at(static_cast<size_t>(index)); }
    const TDVPageInfo &GetPage(int index) const { return FPages.at(static_cast<size_t>(index)); }

private:
    std::vector<TDVPageInfo> FPages;
};

} // namespace dv
