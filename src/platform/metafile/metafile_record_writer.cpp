#include "platform/metafile/metafile_record_writer.h"

#include "base/byte_io.h"

#include <QImage>
#include <QPainter>

namespace bv::platform {

void MetafileRecordWriter::SelectPen(const RecordedPen &pen)
{
    Select(PenObject, DescribePen(pen));
}

void MetafileRecordWriter::SelectBrush(const RecordedBrush &brush)
{
    Select(BrushObject, DescribeBrush(brush));
}

void MetafileRecordWriter::SelectFont(const RecordedFont &font)
{
    Select(FontObject, DescribeFont(font));
}

void MetafileRecordWriter::Select(ObjectKind kind, const QByteArray &description)
{
    Selected &current = FCurrent[kind];
    if (current.Index >= 0 && current.Description == description)
        return;
    const int index = AllocateSlot();
    WriteCreate(kind, index, description);
    WriteSelect(index);
    const int replaced = current.Index;
    current = {index, description};
    if (replaced >= 0)
        ReleaseIfUnused(replaced);
}

void MetafileRecordWriter::SaveDC()
{
    WriteSaveDC();
    FSaved.append(FCurrent);
}

void MetafileRecordWriter::RestoreDC()
{
    if (FSaved.isEmpty())
        return;
    WriteRestoreDC();
    const Selection left = FCurrent;
    FCurrent = FSaved.takeLast();
    for (const Selected &object : left)
        if (object.Index >= 0)
            ReleaseIfUnused(object.Index);
}

int MetafileRecordWriter::AllocateSlot()
{
    const qsizetype free = FSlotUsed.indexOf(false);
    if (free >= 0) {
        FSlotUsed[free] = true;
        return static_cast<int>(free) + FFirstIndex;
    }
    FSlotUsed.append(true);
    return static_cast<int>(FSlotUsed.size()) - 1 + FFirstIndex;
}

void MetafileRecordWriter::ReleaseIfUnused(int index)
{
    const auto holds = [index](const Selection &selection) {
        for (const Selected &object : selection)
            if (object.Index == index)
                return true;
        return false;
    };
    if (holds(FCurrent))
        return;
    for (const Selection &saved : FSaved)
        if (holds(saved))
            return;
    WriteDelete(index);
    FSlotUsed[index - FFirstIndex] = false;
}

void MetafileRecordWriter::PackDib(const QImage &image, QByteArray &header, QByteArray &bits)
{
    QImage opaque(image.size(), QImage::Format_RGB888);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    const int stride = (opaque.width() * 3 + 3) / 4 * 4;
    ByteWriter info;
    info.WriteUInt32(40);
    info.WriteInt32(opaque.width());
    info.WriteInt32(opaque.height());
    info.WriteUInt16(1);
    info.WriteUInt16(24);
    info.WriteUInt32(0); // BI_RGB
    info.WriteUInt32(static_cast<uint32_t>(stride * opaque.height()));
    info.WriteInt32(0);
    info.WriteInt32(0);
    info.WriteUInt32(0);
    info.WriteUInt32(0);
    header = info.Take();
    bits = QByteArray(qsizetype{stride} * opaque.height(), '\0');
    for (int y = 0; y < opaque.height(); ++y) {
        const uchar *source = opaque.constScanLine(y);
        char *row = bits.data() + qsizetype{stride} * (opaque.height() - 1 - y);
        for (int x = 0; x < opaque.width(); ++x) {
            // The bitmap keeps blue, green, red.
            row[3 * x] = static_cast<char>(source[3 * x + 2]);
            row[3 * x + 1] = static_cast<char>(source[3 * x + 1]);
            row[3 * x + 2] = static_cast<char>(source[3 * x]);
        }
    }
}

} // namespace bv::platform
