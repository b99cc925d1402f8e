// pairCheck.h: the '&' mark, checked across the lines of a stage.
#pragma once

#include "lineChecks.h"

// The '&' mark (pairCheck.cpp): it says that a line comes out in the frame of the
// line before it. Sees every timed line, with the units of the stage before it, and
// says when a marked one does not, and which earlier line moved the pairs.
class pairWatch {
public:
    void see(const lineContext &at, const lineVerdict &verdict, long long unitsBefore);

private:
    std::size_t leader = 0; // the timed line before, 0 for none
    lineVerdict leaderVerdict;
    std::size_t turnedOdd = 0; // the last line after which the units added up to an odd number
    lineVerdict turnedOddVerdict;
    std::size_t warnedFor = 0; // the line that moved the pairs named last
};
