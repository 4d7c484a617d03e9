#pragma once

#include "richtext/model/draw/graphic.h"

#include <memory>

namespace dv {

// A holder of at most one graphic of any class, as list levels and the style sheet keep their pictures.
class TPicture
{
public:
    TPicture() = default;
    TPicture(const TPicture &) = delete;
    TPicture &operator=(const TPicture &) = delete;

    // The graphic; nullptr when the picture holds none.
    TGraphic *Graphic() const { return FGraphic.get(); }
    // Holds a copy of graphic (a new graphic of its class through the factory hook); nullptr empties the
    // picture. Setting the picture's own graphic changes nothing.
    void SetGraphic(const TGraphic *graphic);
    // Holds graphic itself from now on.
    void TakeGraphic(std::unique_ptr<TGraphic> graphic) { FGraphic = std::move(graphic); }
    // A copy of source's graphic, or none.
    void Assign(const TPicture &source) { SetGraphic(source.Graphic()); }

    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

private:
    std::unique_ptr<TGraphic> FGraphic;
};

} // namespace dv
