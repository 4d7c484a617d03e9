#include "richtext/model/draw/picture.h"

namespace dv {

void TPicture::SetGraphic(const TGraphic *graphic)
{
    if (graphic == FGraphic.get())
        return;
    FGraphic = graphic ? CopyGraphic(*graphic) : nullptr;
}

} // namespace dv
