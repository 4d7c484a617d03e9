#pragma once

#include <QString>

#include <optional>

namespace bv::platform {
class Registry;
}

namespace bv {

// Where a dialog stood when it closed, as stored in "MainWindow.Maximized", "MainWindow.Top",
// "MainWindow.Left", "MainWindow.Width" and "MainWindow.Height". Each value is optional: reading
// leaves out what is not stored, writing skips what is not set.
struct TFormPlacement
{
    std::optional<bool> Maximized;
    std::optional<int> Top;
    std::optional<int> Left;
    std::optional<int> Width;
    std::optional<int> Height;
};

// Writes an integer value only when it is set.
void WriteIntegerIfSet(platform::Registry &registry, const QString &key, const QString &name, std::optional<int> value);

TFormPlacement ReadFormPlacement(const platform::Registry &registry, const QString &key);
void WriteFormPlacement(platform::Registry &registry, const QString &key, const TFormPlacement &placement);

} // namespace bv
