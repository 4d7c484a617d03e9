#include "richtext/model/rtf/rtf_metafile_bitmap.h"

#include "base/byte_io.h"
#include "platform/dib_image.h"
#include "platform/metafile/metafile_record_types.h"

#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace dv {

using bv::ReadLE;

namespace {

constexpr uint32_t DIB_RGB_COLORS = 0;

// What a metafile record means for unwrapping: a bitmap, a record that only sets up the device, or
// anything else (drawing of its own), which keeps the metafile.
struct TRecordBitmap
{
    QByteArrayView Info;
    QByteArrayView Bits;
    uint32_t Usage = DIB_RGB_COLORS;
};

enum class TRecordKind { Pass, Bitmap, Other, End };

// Walks the records and applies the rule: exactly one bitmap record, the others set-up records.
template <class Next> std::unique_ptr<TBitmap> UnwrapSingleBitmap(Next next)
{
    std::optional<TRecordBitmap> found;
    for (;;) {
        TRecordBitmap bitmap;
        switch (next(bitmap)) {
        case TRecordKind::Pass:
            continue;
        case TRecordKind::Other:
            return nullptr;
        case TRecordKind::Bitmap:
            if (found)
                return nullptr;
            found = bitmap;
            continue;
        case TRecordKind::End:
            break;
        }
        break;
    }
    // Colours given as palette indices depend on the device's palette, which a metafile cannot carry.
    if (!found || found->Usage != DIB_RGB_COLORS)
        return nullptr;
    return BitmapFromDIB(found->Info, found->Bits);
}

bool IsEnhancedPassRecord(uint32_t type)
{
    using namespace bv::platform;
    static constexpr uint32_t pass[] = {
        EMR_HEADER,     EMR_SETWINDOWEXTEX,    EMR_SETWINDOWORGEX, EMR_SETVIEWPORTEXTEX, EMR_EOF,
        EMR_SETMAPMODE, EMR_SETSTRETCHBLTMODE, EMR_SETTEXTCOLOR,   EMR_SETBKCOLOR,       EMR_SAVEDC,
        EMR_RESTOREDC,  EMR_SELECTOBJECT,      EMR_SELECTPALETTE,  EMR_GDICOMMENT,       EMR_EXTSELECTCLIPRGN};
    return std::find(std::begin(pass), std::end(pass), type) != std::end(pass);
}

// Windows metafile functions of the same set-up records: window extent and origin, viewport extent,
// mapping mode, stretch mode, text and background colour, saved states, object and palette selection,
// escapes (comments) and clipping region selection.
bool IsWindowsPassRecord(uint16_t function)
{
    using namespace bv::platform;
    static constexpr uint16_t pass[] = {META_SETWINDOWEXT,      META_SETWINDOWORG, META_SETVIEWPORTEXT, META_SETMAPMODE,
                                        META_SETSTRETCHBLTMODE, META_SETTEXTCOLOR, META_SETBKCOLOR,     META_SAVEDC,
                                        META_RESTOREDC,         META_SELECTOBJECT, META_SELECTPALETTE,  META_ESCAPE,
                                        META_SELECTCLIPREGION};
    return std::find(std::begin(pass), std::end(pass), function) != std::end(pass);
}

} // namespace

std::unique_ptr<TBitmap> BitmapFromDIB(QByteArrayView info, QByteArrayView bits)
{
    const QImage image = bv::platform::ImageFromDIB(info, bits);
    if (image.isNull())
        return nullptr;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

bool IsEnhancedMetafile(QByteArrayView emf)
{
    using namespace bv::platform;
    return ReadLE<uint32_t>(emf, 0) == EMR_HEADER && ReadLE<uint32_t>(emf, 40) == EnhancedMetafileSignature;
}

std::unique_ptr<TBitmap> ExtractEnhancedMetafileBitmap(QByteArrayView emf)
{
    using namespace bv::platform;
    if (!IsEnhancedMetafile(emf))
        return nullptr;
    qsizetype offset = 0;
    return UnwrapSingleBitmap([&](TRecordBitmap &bitmap) {
        const auto type = ReadLE<uint32_t>(emf, offset);
        const auto size = ReadLE<uint32_t>(emf, offset + 4);
        if (!type || !size || *size < 8 || *size % 4 != 0 || *size > static_cast<uint64_t>(emf.size() - offset))
            return TRecordKind::Other;
        const QByteArrayView record = emf.sliced(offset, *size);
        offset += *size;
        if (*type == EMR_EOF)
            return TRecordKind::End;
        if (*type != EMR_STRETCHDIBITS && *type != EMR_SETDIBITSTODEVICE)
            return IsEnhancedPassRecord(*type) ? TRecordKind::Pass : TRecordKind::Other;
        // Both records place the header and the bits by offset and length from the record's start.
        const auto infoOffset = ReadLE<uint32_t>(record, 48);
        const auto infoSize = ReadLE<uint32_t>(record, 52);
        const auto bitsOffset = ReadLE<uint32_t>(record, 56);
        const auto bitsSize = ReadLE<uint32_t>(record, 60);
        const auto usage = ReadLE<uint32_t>(record, 64);
        if (!usage || *infoOffset > record.size() || *infoSize > record.size() - *infoOffset ||
            *bitsOffset > record.size() || *bitsSize > record.size() - *bitsOffset)
            return TRecordKind::Other;
        bitmap.Info = record.sliced(*infoOffset, *infoSize);
        bitmap.Bits = record.sliced(*bitsOffset, *bitsSize);
        bitmap.Usage = *usage;
        return TRecordKind::Bitmap;
    });
}

bool IsWindowsMetafile(QByteArrayView wmf)
{
    const auto type = ReadLE<uint16_t>(wmf, 0);
    const auto headerWords = ReadLE<uint16_t>(wmf, 2);
    const auto version = ReadLE<uint16_t>(wmf, 4);
    return wmf.size() >= bv::platform::WindowsMetafileHeaderSize && type && (*type == 1 || *type == 2) &&
           headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

std::unique_ptr<TBitmap> ExtractWindowsMetafileBitmap(QByteArrayView wmf)
{
    using namespace bv::platform;
    if (!IsWindowsMetafile(wmf))
        return nullptr;
    qsizetype offset = WindowsMetafileHeaderSize;
    return UnwrapSingleBitmap([&](TRecordBitmap &bitmap) {
        const auto words = ReadLE<uint32_t>(wmf, offset);
        const auto function = ReadLE<uint16_t>(wmf, offset + 4);
        if (!words || !function || *words < 3 || *words > static_cast<uint64_t>(wmf.size() - offset) / 2)
            return TRecordKind::Other;
        const QByteArrayView record = wmf.sliced(offset, 2 * static_cast<qsizetype>(*words));
        offset += record.size();
        if (*function == META_EOF)
            return TRecordKind::End;
        if (*function != META_STRETCHDIB && *function != META_SETDIBTODEV)
            return IsWindowsPassRecord(*function) ? TRecordKind::Pass : TRecordKind::Other;
        // The colour usage and the packed bitmap follow the raster operation (stretch) or come first.
        const qsizetype usageAt = *function == META_STRETCHDIB ? 10 : 6;
        const qsizetype dibAt = usageAt + 18;
        const auto usage = ReadLE<uint16_t>(record, usageAt);
        if (!usage || dibAt > record.size())
            return TRecordKind::Other;
        const QByteArrayView dib = record.sliced(dibAt);
        const qsizetype headerSize = PackedDIBHeaderSize(dib);
        if (headerSize < 0)
            return TRecordKind::Other;
        bitmap.Info = dib.first(headerSize);
        bitmap.Bits = dib.sliced(headerSize);
        bitmap.Usage = *usage;
        return TRecordKind::Bitmap;
    });
}

} // namespace dv
