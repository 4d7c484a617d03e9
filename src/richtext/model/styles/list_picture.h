#pragma once

#include "richtext/model/draw/picture.h"
#include "richtext/model/streaming/persistent.h"

#include <QByteArray>
#include <QString>

namespace dv {

// The picture of a list level as the stream form knows it: a picture whose one defined property "Data"
// holds the graphic's class name (a length byte and the name) followed by the graphic in its class's data
// form (bitmaps and JPEG images with a 32-bit length first, other graphics without).
class TDVStreamedPicture : public TDVPersistent, public TPicture
{
public:
    QString ClassName() const override { return QStringLiteral("TPicture"); }
    // "Data", written only when the picture holds a graphic.
    const TDVPropertyTable *PropertyTable() const override;

    // The "Data" bytes of the graphic held; empty without one.
    QByteArray SaveData() const;
    // Takes a graphic from "Data" bytes: an unknown class name empties the picture; data that is cut short
    // or cannot be decoded raises EDVStreamError.
    void LoadData(const QByteArray &data);
};

// The graphic's own stream form (SaveToStream) as bytes.
QByteArray GraphicBytes(const TGraphic &graphic);
// A new graphic of the class named name, loaded from bytes; nullptr when no graphic class has that name
// (ignoring case) or the bytes are no picture of that class.
std::unique_ptr<TGraphic> LoadGraphicOfClass(const QString &name, const QByteArray &bytes);

} // namespace dv
