// The page's step clock: 60 steps a second whatever rate the browser shows frames at,
// a bounded catch-up after a stall, and no drift from the fractions of a step.
#include <gtest/gtest.h>

#include "shell/present/web/stepClock.h"

namespace {

// Frames shown every PERIOD milliseconds for SECONDS: the steps run in all.
long long stepsOver(double period, double seconds, stepClock &pace)
{
    long long steps = 0;
    for (double now = period; now <= seconds * 1000 + 1e-9; now += period) steps += pace.stepsAt(now);
    return steps;
}

TEST(StepClock, SixtyStepsASecondAtEveryDisplayRate)
{
    for (double hertz : {30.0, 50.0, 59.94, 60.0, 75.0, 120.0, 144.0, 240.0, 1000.0}) {
        stepClock pace;
        long long steps = stepsOver(1000 / hertz, 10, pace);
        EXPECT_NEAR(steps, 600, 1) << hertz << " Hz";
        EXPECT_EQ(pace.letGo, 0) << hertz << " Hz";
    }
}

TEST(StepClock, AFasterDisplayRunsNoStepInSomeFramesAndNeverTwo)
{
    stepClock pace;
    for (double now = 1000 / 144.0; now < 10000; now += 1000 / 144.0) EXPECT_LE(pace.stepsAt(now), 1);
}

TEST(StepClock, AStallIsCaughtUpAQuarterSecondAtMostAndTheRestLetGo)
{
    stepClock pace;
    EXPECT_EQ(pace.stepsAt(1000), stepClock::mostStepsAtOnce);
    EXPECT_EQ(pace.letGo, 60 - stepClock::mostStepsAtOnce);
    // Then the steady pace again, from where the clock was let go.
    EXPECT_EQ(pace.stepsAt(1000 + 1000 / 60.0 + 0.01), 1);
    EXPECT_EQ(pace.stepsAt(1000 + 1000 / 60.0 + 0.02), 0);
}

TEST(StepClock, AShortStallIsCaughtUpWhole)
{
    stepClock pace;
    EXPECT_EQ(pace.stepsAt(200), 12);
    EXPECT_EQ(pace.letGo, 0);
}

TEST(StepClock, ATimeBeforeTheStartRunsNothing)
{
    stepClock pace;
    pace.startedAt = 500;
    EXPECT_EQ(pace.stepsAt(100), 0);
    EXPECT_EQ(pace.taken, 0);
}

} // namespace
