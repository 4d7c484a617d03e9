#include "app/core/autosave.h"
#include "app/core/restore_guard.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

TAutoSaveConditions Ready(int minutes = 5)
{
    TAutoSaveConditions c;
    c.LoggedIn = true;
    c.Enabled = true;
    c.Minutes = minutes;
    c.Modified = true;
    return c;
}

TEST(AutoSaveTest, FirstAutosaveAtTheFirstQualifyingTickThenEveryPeriod)
{
    TManualTickClock clock(123456);
    TAutoSave autoSave(clock);
    EXPECT_EQ(autoSave.Tick(Ready()).Action, TAutoSaveStep::Save);
    autoSave.Saved();

    // Nothing shown until the last minute, then a countdown from 60.
    clock.Advance(239'000);
    EXPECT_EQ(autoSave.Tick(Ready()).Action, TAutoSaveStep::Idle);
    clock.Advance(1'000);
    TAutoSaveStep step = autoSave.Tick(Ready());
    EXPECT_EQ(step.Action, TAutoSaveStep::Countdown);
    EXPECT_EQ(step.SecondsLeft, 60);
    EXPECT_EQ(TAutoSave::CountdownText(step.SecondsLeft), QStringLiteral(" AutoSaving in 60 seconds"));
    clock.Advance(59'000);
    step = autoSave.Tick(Ready());
    EXPECT_EQ(step.Action, TAutoSaveStep::Countdown);
    EXPECT_EQ(step.SecondsLeft, 1);
    clock.Advance(1'000);
    EXPECT_EQ(autoSave.Tick(Ready()).Action, TAutoSaveStep::Save);
}

TEST(AutoSaveTest, EachConditionHoldsItBack)
{
    TManualTickClock clock;
    TAutoSave autoSave(clock);
    bool TAutoSaveConditions::*blockers[] = {&TAutoSaveConditions::Saving, &TAutoSaveConditions::Untitled,
                                             &TAutoSaveConditions::Busy};
    for (bool TAutoSaveConditions::*member : blockers) {
        TAutoSaveConditions c = Ready();
        c.*member = true;
        EXPECT_EQ(autoSave.Tick(c).Action, TAutoSaveStep::Idle);
    }
    bool TAutoSaveConditions::*needed[] = {&TAutoSaveConditions::LoggedIn, &TAutoSaveConditions::Enabled,
                                           &TAutoSaveConditions::Modified};
    for (bool TAutoSaveConditions::*member : needed) {
        TAutoSaveConditions c = Ready();
        c.*member = false;
        EXPECT_EQ(autoSave.Tick(c).Action, TAutoSaveStep::Idle);
    }
}

TEST(AutoSaveTest, PeriodBelowOneMinuteCountsAsOne)
{
    TManualTickClock clock;
    TAutoSave autoSave(clock);
    autoSave.Saved();
    clock.Advance(1'000);
    const TAutoSaveStep step = autoSave.Tick(Ready(0));
    EXPECT_EQ(step.Action, TAutoSaveStep::Countdown);
    EXPECT_EQ(step.SecondsLeft, 59);
}

TEST(RestoreGuardTest, AsksOnlyAfterTheWindowWasMinimisedLongerThanTheExpiry)
{
    TManualTickClock clock(5'000'000);
    TRestoreGuard guard(clock);
    EXPECT_FALSE(guard.MustAsk(true, true, 6000)); // never minimised

    guard.Minimized();
    clock.Advance(6000);
    EXPECT_FALSE(guard.MustAsk(true, true, 6000)); // exactly the expiry: not longer
    clock.Advance(1);
    EXPECT_TRUE(guard.MustAsk(true, true, 6000));
    EXPECT_FALSE(guard.MustAsk(false, true, 6000));
    EXPECT_FALSE(guard.MustAsk(true, false, 6000));
    EXPECT_FALSE(guard.MustAsk(true, true, 0));

    guard.Minimized(); // a new minimise counts afresh
    clock.Advance(100);
    EXPECT_FALSE(guard.MustAsk(true, true, 6000));
}

} // namespace
