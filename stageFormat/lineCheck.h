// lineCheck.h: what the checks of one line share inside the checker: where a finding
// goes, and how numbers, texts and a line's verdict are written in a message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stageCheck.h"
#include "stageFormat/stageLine.h"

struct lineContext {
    std::string_view line;
    std::size_t number;
    std::vector<diagnostic> &out;

    void add(severity level, const char *id, std::size_t offset, std::string message) const
    {
        out.push_back({level, id, "", number, offset + 1, std::move(message), std::string(line)});
    }
};

std::string numberText(float value);
std::string numberText(long long value);
bool isBlank(char c);
bool allBlank(std::string_view text);

// "an enemy 'Core' at (400, 200)", "a wait of 4 units (2 frames)", ...
std::string verdictText(const lineVerdict &verdict);

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The checks of slips that newcomers make (slipChecks.cpp). A wait slip is a line
// meant as a wait that the game reads as a spawn line; when there is one, it is the
// only finding of its line. Blank spaces likewise.
bool checkWaitSlip(const lineContext &at, const lineVerdict &verdict);
bool checkBlankSpaces(const lineContext &at);
// A type near Direct, Shotgunner or Bullet that type-case does not catch.
void checkTypeTypo(const lineContext &at, const spawnReading &spawn);

// Hazards of a line that reads well (hazardChecks.cpp): a firing enemy whose path
// comes near the ship's start, a bullet that leaves before it is ever seen.
void checkSinkingShooter(const lineContext &at, const spawnReading &spawn);
void checkNeverSeen(const lineContext &at, const spawnReading &spawn);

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
