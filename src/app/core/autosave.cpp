#include "app/core/autosave.h"

#include <algorithm>

namespace bv {

TAutoSaveStep TAutoSave::Tick(const TAutoSaveConditions &c) const
{
    if (!c.LoggedIn || !c.Enabled || !c.Modified || c.Saving || c.Untitled || c.Busy)
        return {};
    if (!FLastAutoSave)
        return {TAutoSaveStep::Save, 0};
    const qint64 period = qint64(std::max(c.Minutes, 1)) * 60;
    const qint64 elapsed = Seconds() - *FLastAutoSave;
    if (elapsed >= period)
        return {TAutoSaveStep::Save, 0};
    const qint64 left = period - elapsed;
    if (left <= 60)
        return {TAutoSaveStep::Countdown, static_cast<int>(left)};
    return {};
}

void TAutoSave::Saved()
{
    FLastAutoSave = Seconds();
}

QString TAutoSave::CountdownText(int secondsLeft)
{
    return QStringLiteral(" AutoSaving in %1 seconds").arg(secondsLeft);
}

QString TAutoSave::SavingText()
{
    return QStringLiteral(" Autosaving...");
}

} // namespace bv
