// playable.h: whether a replay can be played on the stage it is given, the same for
// the game's --replay and the headless runner's --verify. It cannot when it names a
// stage that is not there, or when the stage file is not the text it was recorded on
// (its SHA-256). Each program says so in its own words.
#pragma once

#include <string>
#include <vector>

#include "replay.h"

enum class replayRefusal {
    none,
    stageMissing, // no stage file given, and its stage is none of those listed
    stageChanged, // the stage file has changed since it was recorded
};

// `stages`: the stages of stageData/; `stageFile`: the file to play it on
// (--stage-file), whatever its name, or empty for the stage's own file.
replayRefusal refusalOf(const replay &run, const std::vector<std::string> &stages, const std::string &stageFile);

// "its stage "NAME" is not in stageData/", as both programs say it.
std::string stageMissingText(const replay &run);
