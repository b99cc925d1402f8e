// playtestStart.h: a playtest's start, the same for vornak-playtest and the page: the
// stage's timeline read and its problems looked for, then its run started as the
// layer starts a stage, with the SHA-256 of the text that run reads.
#pragma once

#include <string>

#include "playtestReport.h"

// Empty when the run has started, with `timeline` read and `run` named (its route
// beside, as NAME-playtest.keys, unless `run.replay` is given); else the one-line
// problem. `saysWhy` is where the author finds why no line of a text reads.
std::string startPlaytest(const std::string &file, const std::string &saysWhy, stageTimeline &timeline,
                          playtestRun &run);
