// startOptions.h: the start options that the game and the headless runner share,
// declared and checked once: --stage NAME or --stage-file PATH, --from TIME or
// --from-line N, and --frame-log FILE. Each program adds its own options beside them.
#pragma once

#include <string>

#include "../shell.h"

namespace CLI {
class App;
}

// The start options as given, before they are checked.
struct startTexts {
    std::string stage, from, stageFile, fromLine, frameLog;
};

// Declares the start options on `app`, read into `given`. `replayOption` is the
// program's option that plays a replay, which a stage file goes with.
void addStartOptions(CLI::App &app, startTexts &given, const std::string &replayOption);

// The start options checked, in order, into `out`: empty on success, else the one-line
// problem. `note` tells a --from-line that is not timed, and where the start is then.
std::string readStartOptions(const startTexts &given, shellOptions &out, std::string &note);

// Opens the frame log asked for, if any: empty on success, else the problem.
std::string openAskedFrameLog(const startTexts &given);
