#include "app/ui/toolbar_positions.h"

#include "app/core/settings_keys.h"
#include "platform/registry.h"

#include <QMainWindow>

namespace bv {

namespace {

const QString kToolbarsKey = QStringLiteral("Toolbars");
const QString kPositionsValue = QStringLiteral("Positions");
// Raised when the stored form changes, so that an older one is left alone.
constexpr int kPositionsVersion = 1;

} // namespace

bool SaveToolbarPositions(platform::Registry &registry, const QString &userName, const QMainWindow &window)
{
    return registry.WriteBinary(UserSettingsSubKey(userName, kToolbarsKey), kPositionsValue,
                                window.saveState(kPositionsVersion)) &&
           registry.Flush();
}

bool LoadToolbarPositions(const platform::Registry &registry, const QString &userName, QMainWindow &window)
{
    const auto stored = registry.ReadBinary(UserSettingsSubKey(userName, kToolbarsKey), kPositionsValue);
    return stored && window.restoreState(*stored, kPositionsVersion);
}

} // namespace bv
