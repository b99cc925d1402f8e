// workBudget.h: how long the records' work may go on before the next frame is due: a
// stretch of the steady clock, or no bound at all.
#pragma once

#include <chrono>

class workBudget {
public:
    using clock = std::chrono::steady_clock;

    static workBudget unbounded() { return workBudget(clock::time_point::max()); }
    static workBudget of(clock::duration length) { return workBudget(clock::now() + length); }

    bool spent() const { return until != clock::time_point::max() && clock::now() >= until; }

private:
    explicit workBudget(clock::time_point until) : until(until) {}
    clock::time_point until;
};
