/*
 * Decodes a bitmap held in memory as a header block and separate pixel bits by putting a bitmap
 * file together around them and giving that to Qt's reader. The header measurement also serves as
 * the validity check that must pass before the size fields are read. Bad input gives -1 or a null
 * image.
 */
#include "platform/dib_image.h"

#include "base/byte_io.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstdint>
#include <optional>

namespace bv::platform {

namespace {

constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t BI_ALPHABITFIELDS = 6;
constexpr qsizetype BitmapFileHeaderSize = 14;
// A bitmap of more pixels than this is not drawn: compressed bits may claim any size.
constexpr int64_t MaxPixels = int64_t{1} << 26;

} // namespace

qsizetype PackedDIBHeaderSize(QByteArrayView dib)
{
    const auto headerSize = ReadLE<uint32_t>(dib, 0);
    if (!headerSize || *headerSize < 12 || *headerSize > static_cast<uint64_t>(dib.size()))
        return -1;
    // Summed in 64 bits, so that a huge claimed colour count cannot wrap and slip past the final
    // comparison. A 40-byte header with 8 bits per pixel and no stated count gives 40 + 4 * 256 =
    // 1064.
    uint64_t size = *headerSize;
    if (*headerSize == 12) { // core header: 16-bit sizes, three-byte colour entries
        const auto bitCount = ReadLE<uint16_t>(dib, 10);
        if (!bitCount)
            return -1;
        size += *bitCount <= 8 ? 3ULL << *bitCount : 0;
    } else {
        const auto bitCount = ReadLE<uint16_t>(dib, 14);
        const auto compression = ReadLE<uint32_t>(dib, 16);
        const auto colorsUsed = ReadLE<uint32_t>(dib, 32);
        if (!bitCount || !compression || !colorsUsed)
            return -1;
        // Only the 40-byte header has its colour masks following it; longer headers hold them
        // within their own size.
        if (*headerSize == 40 && *compression == BI_BITFIELDS)
            size += 12;
        else if (*headerSize == 40 && *compression == BI_ALPHABITFIELDS)
            size += 16;
        const uint64_t colors = *colorsUsed != 0 ? *colorsUsed : (*bitCount <= 8 ? 1ULL << *bitCount : 0);
        size += 4 * colors;
    }
    if (size > static_cast<uint64_t>(dib.size()))
        return -1;
    return static_cast<qsizetype>(size);
}

QImage ImageFromDIB(QByteArrayView info, QByteArrayView bits)
{
    // Success here means the width and height fields are present, which the unchecked dereferences
    // below rely on.
    if (PackedDIBHeaderSize(info) < 0)
        return {};
    const bool core = ReadLE<uint32_t>(info, 0) == 12u;
    const int64_t width = core ? int64_t{*ReadLE<uint16_t>(info, 4)} : int64_t{*ReadLE<int32_t>(info, 4)};
    const int64_t height = core ? int64_t{*ReadLE<uint16_t>(info, 6)} : int64_t{*ReadLE<int32_t>(info, 8)};
    // A negative height marks rows stored top-down, so its magnitude counts. In 64 bits neither
    // the negation nor the product can overflow.
    if (width <= 0 || height == 0 || width * (height < 0 ? -height : height) > MaxPixels)
        return {};
    // The bits are declared to start right after info, so info must end exactly where its masks
    // and colour table end.
    const qsizetype offset = BitmapFileHeaderSize + info.size();
    const qsizetype total = offset + bits.size();
    if (total > INT32_MAX)
        return {};
    // Qt reads bitmap files: the bitmap gets the file header that places its bits.
    QByteArray file;
    file.reserve(total);
    file.append("BM", 2);
    char field[4];
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(total), field);
    file.append(field, 4);
    file.append(4, '\0');
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(offset), field);
    file.append(field, 4);
    file.append(info.data(), info.size());
    file.append(bits.data(), bits.size());
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    return reader.read();
}

} // namespace bv::platform
