// fromLine.h: the start options that authors use: --stage-file PATH, a stage file
// from anywhere, and --from-line N, a start at the moment the stage reads line N of
// its file, as vornak-check --timeline counts it. The game and the headless runner
// share them.
#pragma once

#include <filesystem>
#include <string>

#include "../shell.h"

// --stage-file (and --from beside it) into `out`; empty on success, else the problem.
std::string readStageFileOptions(const std::string &file, const std::string &stage, const std::string &from,
                                 shellOptions &out);

// --from-line N into out.fromFrame, for the stage already in `out`. `note` tells a line
// that is not timed, and the timed line started at instead.
std::string readFromLine(const std::string &line, const std::string &from, shellOptions &out, std::string &note);

// The frame a start at file line `line` runs forward to, as the checker's timeline
// has it; `startLine` is the timed line read then (0: the line is past the stage's
// end, and the frame is past its last line too).
long long frameOfLine(const std::filesystem::path &file, long long line, long long &startLine);
