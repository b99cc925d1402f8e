// stages.h: stage files. Listing the stage directory into menu names, and reading
// one stage file into the queue of entries that the stage interpreter consumes.
#pragma once

#include <deque>
#include <string>
#include <vector>

// One queue entry. A wait is the text "Sleep" with the number of units still to
// wait, so a long wait costs one entry rather than one per unit; a spawn entry is
// the stage line itself and counts one unit.
struct entry {
    std::string text;
    int units = 1;
};

using stageQueue = std::deque<entry>;

inline const std::string waitText = "Sleep";

// Menu names of the entries of "stageData": sorted by full file name, each with its
// last four bytes (the ".lvl") removed. A missing directory gives no names.
std::vector<std::string> discoverStages();

// The queue of "stageData/<stageName>.lvl"; a file that cannot be read gives none.
stageQueue loadStage(const std::string &stageName);

// Reading numbers the way stage fields are read: leading white space, then the
// number; anything after it is ignored. False when there is no number, or it does
// not fit (a whole number outside 32 bits, a decimal outside a float's range).
bool readWhole(const std::string &text, int &out);
bool readDecimal(const std::string &text, float &out);
