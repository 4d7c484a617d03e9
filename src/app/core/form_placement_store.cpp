#include "app/core/form_placement_store.h"

#include "platform/registry.h"

namespace bv {

namespace {

const QString MaximizedValue = QStringLiteral("MainWindow.Maximized");
const QString TopValue = QStringLiteral("MainWindow.Top");
const QString LeftValue = QStringLiteral("MainWindow.Left");
const QString WidthValue = QStringLiteral("MainWindow.Width");
const QString HeightValue = QStringLiteral("MainWindow.Height");

} // namespace

void WriteIntegerIfSet(platform::Registry &registry, const QString &key, const QString &name, std::optional<int> value)
{
    if (value)
        registry.WriteInteger(key, name, *value);
}

TFormPlacement ReadFormPlacement(const platform::Registry &registry, const QString &key)
{
    return {registry.ReadBool(key, MaximizedValue), registry.ReadInteger(key, TopValue),
            registry.ReadInteger(key, LeftValue), registry.ReadInteger(key, WidthValue),
            registry.ReadInteger(key, HeightValue)};
}

void WriteFormPlacement(platform::Registry &registry, const QString &key, const TFormPlacement &placement)
{
    if (placement.Maximized)
        registry.WriteBool(key, MaximizedValue, *placement.Maximized);
    WriteIntegerIfSet(registry, key, TopValue, placement.Top);
    WriteIntegerIfSet(registry, key, LeftValue, placement.Left);
    WriteIntegerIfSet(registry, key, WidthValue, placement.Width);
    WriteIntegerIfSet(registry, key, HeightValue, placement.Height);
}

} // namespace bv
