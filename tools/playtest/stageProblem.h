// stageProblem.h: whether a stage file can be playtested at all: a file the game can
// read, holding text, with lines that it reads.
#pragma once

#include <string>

#include "spawnOrigins.h"

// Empty when the stage can be played, else the one-line problem. `saysWhy` is where
// the author finds why no line of a text reads (a command, the editor's findings).
std::string stageProblem(const std::string &file, const stageTimeline &timeline, const std::string &saysWhy);
