#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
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
        return Block(b)[static_cast<std::size_t>(index - Start(b))];
    }
    const T &operator[](int index) const
    {
        const std::size_t b = BlockOf(index);
        return Block(b)[static_cast<std::size_t>(index - Start(b))];
    }

    // Puts value before entry index (index may be Count()).
    void Insert(int index, T value)
    {
        std::size_t b = index == FCount ? BlockCount() - 1 : BlockOf(index);
        if (Block(b).size() >= static_cast<std::size_t>(MaxBlock)) {
            if (index == FCount) {
                // Appending, as a layout or a reader does: a new last block, nothing split.
                AddBlockAfter(b, {}, FCount);
                ++b;
            } else {
                Split(b);
                if (index >= Start(b + 1))
                    ++b;
            }
        }
        std::vector<T> &block = Block(b);
        block.insert(block.begin() + (index - Start(b)), std::move(value));
        if (FMore)
            for (std::size_t k = b; k < FMore->Starts.size(); ++k)
                ++FMore->Starts[k];
        ++FCount;
    }

    // Removes entries first .. first + count - 1.
    void Erase(int first, int count)
    {
        if (count <= 0)
            return;
        const std::size_t b = BlockOf(first);
        std::size_t k = b;
        for (int left = count, local = first - Start(b); left > 0; ++k, local = 0) {
            std::vector<T> &block = Block(k);
            const int taken = std::min(left, static_cast<int>(block.size()) - local);
            block.erase(block.begin() + local, block.begin() + (local + taken));
            left -= taken;
        }
        FCount -= count;
        // Emptied blocks go; the block before the edit and the one at it take their next neighbours in while
        // both fit in one block, so that removals leave no trail of small blocks.
        for (std::size_t j = k; j-- > b;)
            if (Block(j).empty())
                RemoveBlock(j);
        const std::size_t from = b > 0 ? b - 1 : 0;
        for (std::size_t j = from; j < std::min(b + 1, BlockCount()); ++j)
            while (j + 1 < BlockCount() && Block(j).size() + Block(j + 1).size() <= static_cast<std::size_t>(MaxBlock))
                Join(j);
        if (FMore) {
            int next = Start(from);
            for (std::size_t j = from; j < BlockCount(); ++j) {
                if (j > 0)
                    FMore->Starts[j - 1] = next;
                next += static_cast<int>(Block(j).size());
            }
        }
        FLastBlock.store(0, std::memory_order_relaxed);
    }

    void Clear()
    {
        std::vector<T>().swap(FFirst);
        FMore.reset();
        FCount = 0;
        FLastBlock.store(0, std::memory_order_relaxed);
    }

private:
    // The blocks behind the first one and the index of the first entry of each.
    struct TMoreBlocks
    {
        std::vector<std::vector<T>> Blocks;
        std::vector<int> Starts;
    };

    std::size_t BlockCount() const { return FMore ? FMore->Blocks.size() + 1 : 1; }
    std::vector<T> &Block(std::size_t b) { return b == 0 ? FFirst : FMore->Blocks[b - 1]; }
    const std::vector<T> &Block(std::size_t b) const { return b == 0 ? FFirst : FMore->Blocks[b - 1]; }
    // The index of the first entry of block b.
    int Start(std::size_t b) const { return b == 0 ? 0 : FMore->Starts[b - 1]; }

    // The block that holds entry index.
    std::size_t BlockOf(int index) const
    {
        if (!FMore)
            return 0;
        auto b = static_cast<std::size_t>(FLastBlock.load(std::memory_order_relaxed));
        if (b < BlockCount() && Start(b) <= index && index - Start(b) < static_cast<int>(Block(b).size()))
            return b;
        const std::vector<int> &starts = FMore->Starts;
        b = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin());
        FLastBlock.store(static_cast<int>(b), std::memory_order_relaxed);
        return b;
    }

    // block, whose first entry has index start, comes behind block b.
    void AddBlockAfter(std::size_t b, std::vector<T> block, int start)
    {
        if (!FMore)
            FMore = std::make_unique<TMoreBlocks>();
        FMore->Blocks.insert(FMore->Blocks.begin() + static_cast<std::ptrdiff_t>(b), std::move(block));
        FMore->Starts.insert(FMore->Starts.begin() + static_cast<std::ptrdiff_t>(b), start);
    }

    // Block b goes, its entries already gone; the starts behind it are the caller's to renumber. The first
    // block stays while it is the only one.
    void RemoveBlock(std::size_t b)
    {
        if (!FMore)
            return;
        std::vector<std::vector<T>> &blocks = FMore->Blocks;
        std::vector<int> &starts = FMore->Starts;
        const std::size_t rest = b == 0 ? 0 : b - 1;
        if (b == 0)
            FFirst = std::move(blocks.front());
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(rest));
        starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(rest));
        if (blocks.empty())
            FMore.reset();
    }

    // Block b gives its second half to a new block behind it.
    void Split(std::size_t b)
    {
        std::vector<T> &block = Block(b);
        const std::size_t half = block.size() / 2;
        std::vector<T> tail(std::make_move_iterator(block.begin() + static_cast<std::ptrdiff_t>(half)),
                            std::make_move_iterator(block.end()));
        block.erase(block.begin() + static_cast<std::ptrdiff_t>(half), block.end());
        AddBlockAfter(b, std::move(tail), Start(b) + static_cast<int>(half));
    }

    // Block j takes the entries of block j + 1, which goes (the caller renumbers the blocks' starts).
    void Join(std::size_t j)
    {
        std::vector<T> &next = Block(j + 1);
        Block(j).insert(Block(j).end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
        next.clear();
        RemoveBlock(j + 1);
    }

    // The first block lies in the array itself, so that a short list (a table cell's) makes one allocation,
    // its entries'; the further blocks exist once the entries outgrow it.
    std::vector<T> FFirst;
    std::unique_ptr<TMoreBlocks> FMore;
    int FCount = 0;
    // The block of the entry read last (read by the painting thread and a spelling worker alike).
    mutable std::atomic<int> FLastBlock{0};
};

} // namespace dv
