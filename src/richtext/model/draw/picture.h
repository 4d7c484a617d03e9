#pragma once

#include "richtext/model/draw/graphic.h"
#include "richtext/model/streaming/persistent.h"

#include <memory>

namespace dv {

// A holder of at most one graphic of any class, as list levels and the style sheet keep their pictures.
class TPicture : public TDVPersistent
{
public:
    TPicture() = default;
    TPicture(const TPicture &) = delete;
    TPicture &operator=(const TPicture &) = delete;

    QString ClassName() const override { return QStringLiteral("TPicture"); }
    // One property, "Data": the stored form below, written only when there is a graphic.
    const TDVPropertyTable *PropertyTable() const override;

    // The graphic; nullptr when the picture holds none.
    TGraphic *Graphic() const { return FGraphic.get(); }
    // Holds a copy of graphic (a new graphic of its class through the factory hook); nullptr empties the
    // picture. Setting the picture's own graphic changes nothing.
    void SetGraphic(const TGraphic *graphic);
    // Holds graphic itself from now on.
    void TakeGraphic(std::unique_ptr<TGraphic> graphic) { FGraphic = std::move(graphic); }
    // A copy of source's graphic, or none.
    void Assign(const TPicture &source) { SetGraphic(source.Graphic()); }
    // From another TPicture as above; any other source raises EConvertError.
    void Assign(const TDVPersistent &source) override;

    // The picture's stored form: its graphic's class name (a length byte and the name), then the graphic's
    // data; empty without a graphic.
    QByteArray WriteData() const;
    // Reads that form; false (and the picture left empty) for data that is short, names a class that is not
    // known or holds no picture of it.
    bool ReadData(QByteArrayView data);

    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

private:
    std::unique_ptr<TGraphic> FGraphic;
};

} // namespace dv
