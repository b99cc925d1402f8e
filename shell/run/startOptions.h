// startOptions.h: the start options that the game and the headless runner share,
// declared and checked once: --stage NAME or --stage-file PATH, --from TIME or
// --from-line N, and --frame-log FILE. Each program adds its own options beside them.
// Their table is the one list that the command lines, --verify, the replay header and
// the page's address (web/address.js, held to it by the unit tests) all follow.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "../shell.h"

namespace CLI {
class App;
}

// The start options as given, before they are checked.
struct startTexts {
    std::string stage, from, stageFile, fromLine, frameLog;
};

struct startOption {
    const char *name;              // "--stage"
    std::string startTexts::*text; // where its value goes
    const char *value;             // the value's name in --help
    const char *help;              // without the word of the program's replay option
    // What a replay does with it: the header line that keeps it (its moment for both
    // --from and --from-line), or nullptr when a replay keeps nothing of it.
    const char *headerLine;
    bool withVerify;     // --verify takes it beside the replay
    const char *address; // the page's address's key for it, or nullptr when the page takes none
};

inline const std::array<startOption, 5> startOptions = {{
    {"--stage", &startTexts::stage, "NAME", "start straight in this stage of stageData/, as if chosen on the title",
     "stage", false, "stage"},
    {"--from", &startTexts::from, "TIME", "first run the stage forward to this moment: 95, 95.5 or 1:35", "from", false,
     "from"},
    {"--stage-file", &startTexts::stageFile, "PATH",
     "start straight in this stage file, wherever it is (with REPLAY: play the replay on it)", nullptr, true, nullptr},
    {"--from-line", &startTexts::fromLine, "N", "first run the stage forward to where it reads this line of its file",
     "from", false, "from-line"},
    {"--frame-log", &startTexts::frameLog, "FILE",
     "a line for every frame shown, with its number, its keys and its sounds (for tests of the window)", nullptr, false,
     "frame-log"},
}};

// Declares the start options on `app`, read into `given`. `replayOption` is the
// program's option that plays a replay, which a stage file goes with.
void addStartOptions(CLI::App &app, startTexts &given, const std::string &replayOption);

// The start options checked, in order, into `out`: empty on success, else the one-line
// problem. `note` tells a --from-line that is not timed, and where the start is then.
std::string readStartOptions(const startTexts &given, shellOptions &out, std::string &note);

// Beside `replayOption` (--verify): empty when only the start options that it takes are
// given, and none of the program's own options that make a run (`alsoGiven`, those
// given), else the one-line problem that names one.
std::string readBesideReplay(const startTexts &given, const std::string &replayOption,
                             const std::vector<std::string> &alsoGiven = {});

// Opens the frame log asked for, if any: empty on success, else the problem.
std::string openAskedFrameLog(const startTexts &given);
