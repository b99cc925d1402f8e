// pairCheck.cpp: the '&' mark against the frames. Two units are read a frame, so a
// line comes out with the one before it only when the units before that one add up
// to an even number; a lone spawn line or an odd wait moves every pair after it. And
// the passages of spawn lines that no wait parts.
#include "pairCheck.h"

namespace {

std::string cause(std::size_t leader, long long unitsBefore, std::size_t turnedOdd, const lineVerdict &what)
{
    std::string text =
        "the units before line " + std::to_string(leader) + " add up to an odd number, " + numberText(unitsBefore);
    if (turnedOdd == 0) return text;
    bool wait = what.kind == lineVerdict::waits;
    return text + ", since line " + std::to_string(turnedOdd) + " (" + verdictText(what) + (wait ? "" : ", 1 unit") +
           "); an odd wait or a spawn line with no partner moves every pair after it by a read (the next '&' "
           "lines it moves are not named again)";
}

} // namespace

void pairWatch::see(const lineContext &at, const lineVerdict &verdict, long long unitsBefore)
{
    bool marked = !at.line.empty() && at.line[0] == '&';
    long long first = unitsBefore + 1;
    bool broken = marked && leader != 0 && frameOfUnit(first) != frameOfUnit(unitsBefore);
    bool afterWait = leaderVerdict.units > 1;
    // One warning for each line that moves the pairs: the marks after it that it
    // moves too would only say the same again.
    if (broken && (afterWait || turnedOdd == 0 || turnedOdd != warnedFor)) {
        if (!afterWait) warnedFor = turnedOdd;
        std::string why = afterWait
                              ? "line " + std::to_string(leader) + " is a wait, and a line comes out in the frame a " +
                                    "wait ends only when the units up to its end add up to an odd number (here " +
                                    numberText(unitsBefore) + ")"
                              : cause(leader, unitsBefore - 1, turnedOdd, turnedOddVerdict);
        at.add(severity::warning, "pair-mark", 0,
               "this '&' line comes out in frame " + numberText(frameOfUnit(first)) + ", a frame after line " +
                   std::to_string(leader) + " (frame " + numberText(frameOfUnit(unitsBefore)) +
                   ") that it is marked to come out with: " + why);
    }
    // A marked line turns the count odd only when its pair is already broken: the
    // line that broke it stays the one to name.
    long long after = unitsBefore + verdict.units;
    if (!marked && unitsBefore % 2 == 0 && after % 2 == 1) {
        turnedOdd = at.number;
        turnedOddVerdict = verdict;
    }
    leader = at.number;
    leaderVerdict = verdict;
}

void passageWatch::see(const lineContext &at, const lineVerdict &verdict, bool meantAsWait)
{
    if (meantAsWait) {
        *this = {};
        return;
    }
    switch (verdict.kind) {
    case lineVerdict::skipped:
        parted = parted || last != 0;
        return;
    case lineVerdict::waits:
    case lineVerdict::waitsNothing:
        *this = {};
        return;
    case lineVerdict::spawnsNothing: // a slip, which its own finding names
        return;
    default:
        break;
    }
    bool marked = !at.line.empty() && at.line[0] == '&';
    if (parted && !marked) {
        // A lone line after a wait is a stream's, which a new passage often follows at once.
        if (first != last)
            at.add(severity::warning, "unspaced-passage", 0,
                   "these lines come out in the same frames as the passage above (lines " + std::to_string(first) +
                       " to " + std::to_string(last) +
                       "), with no wait between them: a Sleep between them spaces them");
        first = at.number;
    }
    if (first == 0) first = at.number;
    last = at.number;
    parted = false;
}
