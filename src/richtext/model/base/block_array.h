#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace dv {

// A sequence of entries kept in blocks of at most MaxBlock entries: an insertion or removal moves only the
// entries behind the edited place within its block and renumbers the blocks behind it, wherever the edit
// before it was, so that the first edit at the start of a long document costs what any later one costs (a
// single array with one gap at the last edited place moved every entry between there and the new place).
//
// Reading an entry finds its block from the block read last, so that walks over neighbouring entries stay
// in one block, else by a binary search over the blocks' first indexes. Indexes are not checked; the owner
// checks them.
template <class T> class TDVBlockArray
{
public:
    static constexpr int MaxBlock = 1024;

    TDVBlockArray() = default;
    TDVBlockArray(const TDVBlockArray &) = delete;
    TDVBlockArray &operator=(const TDVBlockArray &) = delete;

    int Count() const { return FCount; }
    T &operator[](int index)
    {
        const std::size_t b = BlockOf(index);
        return FBlocks[b][static_cast<std::size_t>(index - FStarts[b])];
    }
    const T &operator[](int index) const
    {
        const std::size_t b = BlockOf(index);
        return FBlocks[b][static_cast<std::size_t>(index - FStarts[b])];
    }

    // Puts value before entry index (index may be Count()).
    void Insert(int index, T value)
    {
        if (FBlocks.empty()) {
            FBlocks.emplace_back();
            FStarts.push_back(0);
        }
        std::size_t b = index == FCount ? FBlocks.size() - 1 : BlockOf(index);
        if (FBlocks[b].size() >= static_cast<std::size_t>(MaxBlock)) {
            if (index == FCount) {
                // Appending, as a layout or a reader does: a new last block, nothing split.
                FBlocks.emplace_back();
                FStarts.push_back(FCount);
                ++b;
            } else {
                Split(b);
                if (index >= FStarts[b + 1])
                    ++b;
            }
        }
        std::vector<T> &block = FBlocks[b];
        block.insert(block.begin() + (index - FStarts[b]), std::move(value));
        for (std::size_t k = b + 1; k < FStarts.size(); ++k)
            ++FStarts[k];
        ++FCount;
    }

    // Removes entries first .. first + count - 1.
    void Erase(int first, int count)
    {
        if (count <= 0)
            return;
        const std::size_t b = BlockOf(first);
        const int start = FStarts[b];
        std::size_t k = b;
        for (int left = count, local = first - start; left > 0; ++k, local = 0) {
            std::vector<T> &block = FBlocks[k];
            const int taken = std::min(left, static_cast<int>(block.size()) - local);
            block.erase(block.begin() + local, block.begin() + (local + taken));
            left -= taken;
        }
        FCount -= count;
        // Emptied blocks go; the block before the edit and the one at it take their next neighbours in while
        // both fit in one block, so that removals leave no trail of small blocks.
        std::size_t keep = b;
        for (std::size_t j = b; j < k; ++j)
            if (!FBlocks[j].empty()) {
                if (j != keep)
                    FBlocks[keep] = std::move(FBlocks[j]);
                ++keep;
            }
        FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(keep),
                      FBlocks.begin() + static_cast<std::ptrdiff_t>(k));
        FStarts.resize(FBlocks.size());
        const std::size_t from = b > 0 ? b - 1 : 0;
        for (std::size_t j = from; j < std::min(b + 1, FBlocks.size()); ++j)
            while (j + 1 < FBlocks.size() &&
                   FBlocks[j].size() + FBlocks[j + 1].size() <= static_cast<std::size_t>(MaxBlock))
                Join(j);
        int next = from < FStarts.size() ? FStarts[from] : 0;
        for (std::size_t j = from; j < FBlocks.size(); ++j) {
            FStarts[j] = next;
            next += static_cast<int>(FBlocks[j].size());
        }
        FStarts.resize(FBlocks.size());
        FLastBlock.store(0, std::memory_order_relaxed);
    }

    void Clear()
    {
        FBlocks.clear();
        FStarts.clear();
        FCount = 0;
        FLastBlock.store(0, std::memory_order_relaxed);
    }

private:
    // The block that holds entry index.
    std::size_t BlockOf(int index) const
    {
        auto b = static_cast<std::size_t>(FLastBlock.load(std::memory_order_relaxed));
        if (b < FStarts.size() && FStarts[b] <= index && index - FStarts[b] < static_cast<int>(FBlocks[b].size()))
            return b;
        b = static_cast<std::size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), index) - FStarts.begin()) - 1;
        FLastBlock.store(static_cast<int>(b), std::memory_order_relaxed);
        return b;
    }

    // Block b gives its second half to a new block behind it.
    void Split(std::size_t b)
    {
        std::vector<T> &block = FBlocks[b];
        const std::size_t half = block.size() / 2;
        std::vector<T> tail(std::make_move_iterator(block.begin() + static_cast<std::ptrdiff_t>(half)),
                            std::make_move_iterator(block.end()));
        block.erase(block.begin() + static_cast<std::ptrdiff_t>(half), block.end());
        FBlocks.insert(FBlocks.begin() + static_cast<std::ptrdiff_t>(b + 1), std::move(tail));
        FStarts.insert(FStarts.begin() + static_cast<std::ptrdiff_t>(b + 1), FStarts[b] + static_cast<int>(half));
    }

    // Block j takes the entries of block j + 1, which goes (the caller renumbers the blocks' starts).
    void Join(std::size_t j)
    {
        std::vector<T> &next = FBlocks[j + 1];
        FBlocks[j].insert(FBlocks[j].end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
        FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(j + 1));
        FStarts.erase(FStarts.begin() + static_cast<std::ptrdiff_t>(j + 1));
    }

    std::vector<std::vector<T>> FBlocks;
    // The index of the first entry of each block.
    std::vector<int> FStarts;
    int FCount = 0;
    // The block of the entry read last (read by the painting thread and a spelling worker alike).
    mutable std::atomic<int> FLastBlock{0};
};

} // namespace dv
