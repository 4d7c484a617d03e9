#include "richtext/model/styles/list_picture.h"

#include "base/byte_io.h"
#include "richtext/model/streaming/property_table.h"

#include <QBuffer>

namespace dv {

namespace {

// Bitmaps and JPEG images carry the length of their data before it in the "Data" form; other graphics
// (icons) write their stream form alone.
bool DataIsCounted(const TGraphicClass &graphicClass)
{
    return &graphicClass == &TBitmap::ClassInfo() || &graphicClass == &TJPEGImage::ClassInfo();
}

} // namespace

QByteArray GraphicBytes(const TGraphic &graphic)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    graphic.SaveToStream(buffer);
    return bytes;
}

std::unique_ptr<TGraphic> LoadGraphicOfClass(const QString &name, const QByteArray &bytes)
{
    const TGraphicClass *graphicClass = FindGraphicClass(name);
    if (!graphicClass)
        return nullptr;
    std::unique_ptr<TGraphic> graphic = NewGraphicOfClass(*graphicClass);
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    if (!graphic->LoadFromStream(buffer))
        return nullptr;
    return graphic;
}

QByteArray TDVStreamedPicture::SaveData() const
{
    const TGraphic *graphic = Graphic();
    if (!graphic)
        return {};
    const QByteArray name = graphic->ClassName().toLatin1().left(255);
    const QByteArray bytes = GraphicBytes(*graphic);
    bv::ByteWriter writer;
    writer.WriteUInt8(static_cast<uint8_t>(name.size()));
    writer.WriteBytes(name);
    if (DataIsCounted(graphic->GraphicClass()))
        writer.WriteInt32(static_cast<int32_t>(bytes.size()));
    writer.WriteBytes(bytes);
    return writer.Data();
}

void TDVStreamedPicture::LoadData(const QByteArray &data)
{
    try {
        bv::ByteReader reader(data);
        const QString name = QString::fromLatin1(reader.ReadBytes(reader.ReadUInt8()));
        const TGraphicClass *graphicClass = FindGraphicClass(name);
        if (!graphicClass) {
            SetGraphic(nullptr);
            return;
        }
        QByteArray bytes;
        if (DataIsCounted(*graphicClass)) {
            const int32_t count = reader.ReadInt32();
            if (count < 0)
                RaiseInvalidPropertyValue();
            bytes = reader.ReadBytes(count);
        } else {
            bytes = reader.ReadBytes(reader.Remaining());
        }
        std::unique_ptr<TGraphic> graphic = LoadGraphicOfClass(graphicClass->Name, bytes);
        if (!graphic)
            RaiseInvalidPropertyValue();
        TakeGraphic(std::move(graphic));
    } catch (const bv::ReadError &) {
        throw EDVStreamError("Stream read error");
    }
}

const TDVPropertyTable *TDVStreamedPicture::PropertyTable() const
{
    using P = TDVStreamedPicture;
    static const TDVPropertyTable table(nullptr, TDVPropertyList<P>()
                                                     .Custom(
                                                         "Data",
                                                         [](const P &picture) -> std::optional<TDVStreamValue> {
                                                             if (!picture.Graphic())
                                                                 return std::nullopt;
                                                             return TDVStreamValue::Binary(picture.SaveData());
                                                         },
                                                         [](P &picture, const TDVStreamValue &value) {
                                                             if (value.Type != vaBinary)
                                                                 RaiseInvalidPropertyValue();
                                                             picture.LoadData(value.Bytes);
                                                         })
                                                     .Take());
    return &table;
}

} // namespace dv
