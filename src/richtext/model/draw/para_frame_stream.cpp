#include "richtext/model/draw/background_rect.h"
#include "richtext/model/draw/boolean_rect.h"
#include "richtext/model/draw/border.h"
#include "richtext/model/draw/dv_rect.h"
#include "richtext/model/streaming/property_table.h"

// The streamed (published) properties of the records of paragraph borders and backgrounds.

namespace dv {

namespace {

constexpr const char *BorderStyleNames[] = {"dvbNone",   "dvbSingle",      "dvbDouble",
                                            "dvbTriple", "dvbThickInside", "dvbThickOutside"};

} // namespace

const TDVPropertyTable *TDVRect::PropertyTable() const
{
    static const TDVPropertyTable table(nullptr, TDVPropertyList<TDVRect>()
                                                     .Int("Left", &TDVRect::Left, 0)
                                                     .Int("Right", &TDVRect::Right, 0)
                                                     .Int("Top", &TDVRect::Top, 0)
                                                     .Int("Bottom", &TDVRect::Bottom, 0)
                                                     .Take());
    return &table;
}

const TDVPropertyTable *TDVBooleanRect::PropertyTable() const
{
    static const TDVPropertyTable table(nullptr, TDVPropertyList<TDVBooleanRect>()
                                                     .Bool("Left", &TDVBooleanRect::Left, true)
                                                     .Bool("Right", &TDVBooleanRect::Right, true)
                                                     .Bool("Top", &TDVBooleanRect::Top, true)
                                                     .Bool("Bottom", &TDVBooleanRect::Bottom, true)
                                                     .Take());
    return &table;
}

const TDVPropertyTable *TDVBorder::PropertyTable() const
{
    static const TDVPropertyTable table(
        nullptr, TDVPropertyList<TDVBorder>()
                     .Int("Width", &TDVBorder::Width, 1)
                     .Int("InternalWidth", &TDVBorder::InternalWidth, 1)
                     .Int("Color", &TDVBorder::Color, bv::clWindowText, ColorIdents())
                     .Enum("Style", &TDVBorder::Style, BorderStyleNames, std::optional(dvbNone))
                     .Object("VisibleBorders", [](TDVBorder &b) -> TDVPersistent * { return &b.VisibleBorders; })
                     .Object("BorderOffsets", [](TDVBorder &b) -> TDVPersistent * { return &b.BorderOffsets; })
                     .Take());
    return &table;
}

const TDVPropertyTable *TDVBackgroundRect::PropertyTable() const
{
    static const TDVPropertyTable table(
        nullptr, TDVPropertyList<TDVBackgroundRect>()
                     .Int("Color", &TDVBackgroundRect::Color, bv::clNone, ColorIdents())
                     .Object("BorderOffsets", [](TDVBackgroundRect &b) -> TDVPersistent * { return &b.BorderOffsets; })
                     .Take());
    return &table;
}

} // namespace dv
