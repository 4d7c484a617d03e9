#include "richtext/model/styles/list_picture.h"

#include <QBuffer>

namespace dv {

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

} // namespace dv
