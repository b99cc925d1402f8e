// pairCheck.h: the '&' mark, and the passages of spawn lines, checked across the
// lines of a stage.
#pragma once

#include "lineChecks.h"

// The '&' mark (pairCheck.cpp): it says that a line comes out in the frame of the
// line before it. Sees every timed line, with the units of the stage before it, and
// says when a marked one does not, and which earlier line moved the pairs.
class pairWatch {
public:
    void see(const lineContext &at, const lineVerdict &verdict, long long unitsBefore);
    bool operator==(const pairWatch &) const = default;

private:
    std::size_t leader = 0; // the timed line before, 0 for none
    lineVerdict leaderVerdict;
    std::size_t turnedOdd = 0; // the last line after which the units added up to an odd number
    lineVerdict turnedOddVerdict;
    std::size_t warnedFor = 0; // the line that moved the pairs named last
};

// The passages of a stage (pairCheck.cpp): two spawn lines or more, then a comment or
// a blank line, then more spawn lines, with no wait anywhere between them, come out together,
// where the comment ("# wave 2") says that the author meant a new wave. Sees every
// line, and says so at the first spawn line of such a passage, unless it is marked
// '&' to come out with the line before it. A line that spawns nothing is a slip that
// is named on its own, and a line meant as a wait (a wait slip) counts as one.
class passageWatch {
public:
    void see(const lineContext &at, const lineVerdict &verdict, bool meantAsWait);
    bool operator==(const passageWatch &) const = default;

private:
    std::size_t first = 0, last = 0; // the spawn lines of the passage since the last wait, 0 for none
    bool parted = false;             // a comment or a blank line has followed them
};
