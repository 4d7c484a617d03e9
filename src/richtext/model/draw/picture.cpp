#include "richtext/model/draw/picture.h"

#include "richtext/model/streaming/property_table.h"

namespace dv {

void TPicture::SetGraphic(const TGraphic *graphic)
{
    if (graphic == FGraphic.get())
        return;
    FGraphic = graphic ? CopyGraphic(*graphic) : nullptr;
}

void TPicture::Assign(const TDVPersistent &source)
{
    if (const auto *picture = dynamic_cast<const TPicture *>(&source))
        Assign(*picture);
    else
        TDVPersistent::Assign(source);
}

const TDVPropertyTable *TPicture::PropertyTable() const
{
    static const TDVPropertyTable table(nullptr, TDVPropertyList<TPicture>()
                                                     .Custom(
                                                         "Data",
                                                         [](const TPicture &p) -> std::optional<TDVStreamValue> {
                                                             if (!p.Graphic())
                                                                 return std::nullopt;
                                                             return TDVStreamValue::Binary(p.WriteData());
                                                         },
                                                         [](TPicture &p, const TDVStreamValue &value) {
                                                             if (value.Type != vaBinary || !p.ReadData(value.Bytes))
                                                                 RaiseInvalidPropertyValue();
                                                         })
                                                     .Take());
    return &table;
}

QByteArray TPicture::WriteData() const
{
    if (!FGraphic)
        return {};
    const QByteArray name = FGraphic->ClassName().toLatin1().left(255);
    return char(name.size()) + name + FGraphic->WriteData();
}

bool TPicture::ReadData(QByteArrayView data)
{
    FGraphic.reset();
    if (data.isEmpty())
        return false;
    const auto nameLength = static_cast<uint8_t>(data[0]);
    if (nameLength > data.size() - 1)
        return false;
    const TGraphicClass *graphicClass = FindGraphicClass(QString::fromLatin1(data.sliced(1, nameLength)));
    if (!graphicClass)
        return false;
    std::unique_ptr<TGraphic> graphic = NewGraphicOfClass(*graphicClass);
    if (!graphic->ReadData(data.sliced(1 + nameLength)))
        return false;
    FGraphic = std::move(graphic);
    return true;
}

} // namespace dv
