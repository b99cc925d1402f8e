// stepClock.cpp: steps are counted from the start, not from the frame before, so that
// the fractions of a step left over at each frame add up instead of being lost.
#include "stepClock.h"

long long stepClock::stepsAt(double now)
{
    lastLook = now;
    auto due = static_cast<long long>((now - startedAt) * stepsPerSecond / 1000) - letGo;
    if (due - taken > mostStepsAtOnce) {
        letGo += due - taken - mostStepsAtOnce;
        due = taken + mostStepsAtOnce;
    }
    long long steps = due > taken ? due - taken : 0;
    taken += steps;
    return steps;
}
