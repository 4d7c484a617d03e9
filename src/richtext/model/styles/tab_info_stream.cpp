#include "richtext/model/streaming/property_table.h"
#include "richtext/model/styles/tab_info.h"

#include <limits>

namespace dv {

namespace {

constexpr const char *TabAlignNames[] = {"dvtaLeft", "dvtaRight", "dvtaCenter"};

} // namespace

const TDVPropertyTable *TDVTabInfo::PropertyTable() const
{
    using T = TDVTabInfo;
    static const TDVPropertyTable table(
        nullptr, TDVPropertyList<T>()
                     .Enum("Align", &T::FAlign, TabAlignNames, std::optional(dvtaLeft))
                     // Read through SetPosition, so that the stops stay sorted.
                     .Custom(
                         "Position", [](const T &tab) { return std::optional(TDVStreamValue::Integer(tab.FPosition)); },
                         [](T &tab, const TDVStreamValue &value) {
                             tab.SetPosition(static_cast<int32_t>(StreamValueToInt(
                                 value, {}, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
                         })
                     .String("Leader", &T::FLeader, QString())
                     .Take());
    return &table;
}

} // namespace dv
