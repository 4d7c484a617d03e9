// Plays arbitrary bytes as a metafile onto an image, as a picture in a pasted or imported document could
// carry them. The first byte picks the framing: the bytes as they are, or the records that follow a valid
// enhanced metafile header or a valid placeable Windows metafile header (so that the fuzzer reaches the
// records without having to find the headers first); its next bit picks a device pixel ratio of 2. The
// player must end with one of its results and leave the painter as it found it.
#include "fuzz_support.h"
#include "gui_application.h"
#include "platform/metafile/metafile_player.h"

#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace {

using fuzz::Check;

QByteArray Field32(uint32_t value)
{
    QByteArray field(4, '\0');
    qToLittleEndian<uint32_t>(value, field.data());
    return field;
}

// An enhanced metafile header framing 100 x 50 pixels of a 96 pixels-per-inch device, with 16 handles.
QByteArray EnhancedHeader(qsizetype recordsSize)
{
    QByteArray header;
    for (uint32_t value : {1u, 88u, 0u, 0u, 99u, 49u, 0u, 0u, 2645u, 1322u, 0x464D4520u, 0x10000u})
        header += Field32(value);
    header += Field32(static_cast<uint32_t>(88 + recordsSize));
    for (uint32_t value : {2u, 16u, 0u, 0u, 0u, 960u, 960u, 254u, 254u})
        header += Field32(value);
    return header;
}

// A placeable header (an inch by half an inch in twips) and a Windows metafile header with 16 objects.
QByteArray WindowsHeader()
{
    QByteArray header = QByteArray::fromHex("d7cdc69a000000000000a005d002a00500000000");
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<uint16_t>(header.constData() + 2 * i);
    header += QByteArray(2, '\0');
    qToLittleEndian<uint16_t>(checksum, header.data() + 20);
    return header + QByteArray::fromHex("010009000003ffff00001000ffff00000000");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartGuiApplication();
    if (size == 0)
        return 0;
    const QByteArray records = fuzz::Bytes(data + 1, size - 1);
    QByteArray metafile;
    switch (data[0] % 3) {
    case 0:
        metafile = records;
        break;
    case 1:
        metafile = EnhancedHeader(records.size()) + records;
        break;
    default:
        metafile = WindowsHeader() + records;
        break;
    }
    const qreal ratio = (data[0] & 4) ? 2 : 1;
    QImage image(QSize(120, 80) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(0, 0, 110, 70);
    const QTransform before = painter.transform();
    const bv::platform::MetafilePlayback result =
        bv::platform::PlayMetafile(painter, metafile, QRectF(10, 10, 100, 50));
    Check(result == bv::platform::MetafilePlayback::Played || result == bv::platform::MetafilePlayback::Stopped ||
          result == bv::platform::MetafilePlayback::OverBudget ||
          result == bv::platform::MetafilePlayback::NotMetafile);
    Check(painter.transform() == before && painter.hasClipping() &&
          painter.clipBoundingRect() == QRectF(0, 0, 110, 70));
    return 0;
}
