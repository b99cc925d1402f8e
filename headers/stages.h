// stages.h: stage files. Listing the stage directory into menu names, and reading
// one stage file into the queue of entries that the stage interpreter consumes.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "../stageFormat/stageLine.h"

// One queue entry. A wait is the text "Sleep" with the number of units still to
// wait, so a long wait costs one entry rather than one per unit; a spawn entry is
// the stage line itself and counts one unit. `line` is the number of the file line
// it came from, from 1, for the tools that point an author at it.
struct entry {
    std::string text;
    int units = 1;
    std::size_t line = 0;
};

using stageQueue = std::deque<entry>;

inline const std::string waitText = "Sleep";

// Menu names of the entries of "stageData": sorted by full file name, each with its
// last four bytes (the ".lvl") removed. A missing directory gives no names.
std::vector<std::string> discoverStages();

// The entries of a stage folder in the order the title screen lists them (none when
// it cannot be read), and the menu name of one.
std::vector<std::filesystem::path> stageFolderEntries(const std::filesystem::path &folder);
std::string menuName(const std::filesystem::path &entry);

// The file of a stage: "stageData/<stageName>.lvl".
std::filesystem::path stageFilePath(const std::string &stageName);

// The queue of a stage's file; a file that cannot be read gives none.
stageQueue loadStage(const std::string &stageName);
