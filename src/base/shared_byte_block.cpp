#include "base/shared_byte_block.h"

#include "base/huge_pages.h"

#include <stdexcept>
#include <string>

namespace bv {

TSharedByteBlock::TSharedByteBlock(qsizetype capacity)
    : FBlock(capacity, Qt::Uninitialized), FBytes(reinterpret_cast<std::uint8_t *>(FBlock.data())), FCapacity(capacity)
{
    PreferHugePages(FBytes, std::size_t(capacity));
    PopulateForWriting(FBytes, std::size_t(capacity));
}

std::span<std::uint8_t> TSharedByteBlock::Cut(qsizetype length)
{
    if (length < 0 || length > Left())
        throw std::length_error("a run of " + std::to_string(length) + " bytes does not fit the " +
                                std::to_string(Left()) + " bytes left in the block");
    if (length == 0)
        return {};
    const std::span<std::uint8_t> run(FBytes + FUsed, std::size_t(length));
    // Each run ends in a zero byte, as every QByteArray's data does; the block's own terminator
    // is the last run's.
    FBytes[FUsed + length] = 0;
    FUsed += length + 1;
    return run;
}

QByteArray TSharedByteBlock::Share(std::span<const std::uint8_t> run)
{
    if (run.empty())
        return {};
    const auto *begin = reinterpret_cast<const char *>(run.data());
    const auto *blockBegin = reinterpret_cast<const char *>(FBytes);
    if (begin < blockBegin || begin + run.size() > blockBegin + FUsed)
        throw std::out_of_range("the bytes to share do not lie in the block");
    // A copy of the block's data pointer holds one more reference to the block; narrowing it to
    // the run gives an array Qt treats like one left over from removing bytes at both ends.
    QByteArray::DataPointer shared = FBlock.data_ptr();
    shared.ptr = const_cast<char *>(begin);
    shared.size = qsizetype(run.size());
    return QByteArray(std::move(shared));
}

} // namespace bv
