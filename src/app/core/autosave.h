#pragma once

#include "app/core/tick_clock.h"

#include <QString>

#include <optional>

namespace bv {

// What an autosave tick looks at.
struct TAutoSaveConditions
{
    bool LoggedIn = false;
    bool Enabled = false; // "EnableAutoSave"
    int Minutes = 5;      // "AutoSaveMinutes"; less than 1 counts as 1
    bool Modified = false;
    bool Saving = false;   // a save is running
    bool Untitled = false; // the vault was never saved under a name
    bool Busy = false;     // a file command or a modal dialog is running
};

// What a tick should do.
struct TAutoSaveStep
{
    enum TAction { Idle, Countdown, Save };
    TAction Action = Idle;
    int SecondsLeft = 0; // for Countdown
};

// The autosave timer's decisions, ticked every second. It saves a modified vault that has a file
// name once the set minutes have passed since the last autosave of this run; the first autosave
// of a run comes at the first tick at which the conditions hold. During the last minute before an
// autosave it counts the seconds down.
class TAutoSave
{
public:
    explicit TAutoSave(const TTickClock &clock) : FClock(clock) {}

    TAutoSaveStep Tick(const TAutoSaveConditions &conditions) const;
    // Records an autosave made now.
    void Saved();

    // The status bar texts: " AutoSaving in <n> seconds" and " Autosaving...".
    static QString CountdownText(int secondsLeft);
    static QString SavingText();

private:
    qint64 Seconds() const { return FClock.Milliseconds() / 1000; }

    const TTickClock &FClock;
    std::optional<qint64> FLastAutoSave; // seconds
};

} // namespace bv
