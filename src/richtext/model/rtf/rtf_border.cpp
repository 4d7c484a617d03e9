#include "richtext/model/rtf/rtf_border.h"

#include "platform/sys_color.h"

#include <algorithm>
#include <cstdint>

namespace dv {

void TDVRTFBorderSide::Reset()
{
    BorderType = 0;
    Width = 0;
    Color = bv::clNone;
    Spacing = 0;
}

void TDVRTFBorderSide::Assign(const TDVRTFBorderSide &source)
{
    BorderType = source.BorderType;
    Width = source.Width;
    Color = source.Color;
    Spacing = source.Spacing;
}

int32_t TDVRTFBorderSide::LineWidth() const
{
    if (BorderType == 0 || Width < 0)
        return 0;
    if (BorderType == HairlineType)
        return std::max(Width, ThinLineWidth);
    return Width == 0 ? ThinLineWidth : Width;
}

int32_t TDVRTFBorderSide::DrawnWidth() const
{
    int64_t lines = 1;
    if (BorderType == ThickType)
        lines = 2;
    else if (BorderType == DoubleType || BorderType == WavyDoubleType)
        lines = 3;
    else if (BorderType == TripleType)
        lines = 5;
    return static_cast<int32_t>(std::min<int64_t>(lines * LineWidth(), INT32_MAX));
}

TDVRTFBorderSide *TDVRTFParaBorder::GetSide(int side)
{
    auto &slot = FSides.at(static_cast<size_t>(side));
    if (!slot)
        slot = std::make_unique<TDVRTFBorderSide>();
    return slot.get();
}

const TDVRTFBorderSide *TDVRTFParaBorder::FindSide(int side) const
{
    return FSides.at(static_cast<size_t>(side)).get();
}

void TDVRTFParaBorder::Reset()
{
    for (auto &side : FSides)
        if (side)
            side->Reset();
}

void TDVRTFParaBorder::Assign(const TDVRTFParaBorder &source)
{
    for (size_t i = 0; i < FSides.size(); ++i) {
        if (source.FSides[i])
            GetSide(static_cast<int>(i))->Assign(*source.FSides[i]);
        else
            FSides[i].reset();
    }
}

bool TDVRTFParaBorder::IsVisible() const
{
    for (const auto &side : FSides)
        if (side && side->BorderType != 0)
            return true;
    return false;
}

bv::TColor MixShadingColor(bv::TColor background, bv::TColor shadingColor, int32_t shading)
{
    const int64_t back = bv::platform::ColorToRGB(background == bv::clNone ? bv::clWhite : background);
    const int64_t front = bv::platform::ColorToRGB(shadingColor);
    bv::TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int64_t channel =
            ((back >> shift & 0xFF) * (10000 - shading) + (front >> shift & 0xFF) * shading) / 10000;
        result |= static_cast<bv::TColor>((channel & 0xFF) << shift);
    }
    return result;
}

} // namespace dv
