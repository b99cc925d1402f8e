// stepClock.h: the game's 60 steps a second when something else decides when frames
// are shown (the browser's animation frames, at whatever rate the display runs). Each
// shown frame runs the steps the clock has come to since the start; after a slow
// moment it catches up by at most a quarter of a second of steps and lets the rest of
// the time go, rather than fall further behind with every frame.
#pragma once

#include "../../../headers/rules.h"

struct stepClock {
    static constexpr double stepsPerSecond = framesPerSecond;
    static constexpr long long mostStepsAtOnce = 15;

    double startedAt = 0; // milliseconds, on the caller's clock
    long long taken = 0;  // steps run since the start
    long long letGo = 0;  // steps the clock came to and that were never run
    double lastLook = 0;  // the time of the last call

    // How many steps to run at NOW; they count as taken.
    long long stepsAt(double now);
};
