// playtestVerdict.h: what vornak-playtest --json said of a saved stage, as the server
// shows it: cleared or where every route was hit, by the lines to blame, and the
// hardest moments. Its lines are the stage file's, from 1.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "childProcess.h"

struct playtestMoment {
    std::size_t line = 0; // the line most to blame
    int difficulty = 0;   // in hundredths: of the moves a player can make, those hit
    std::string time;     // "0:01"
};

struct playtestVerdict {
    bool cleared = false;
    int reaction = 0;                  // frames, as the player modelled
    std::string hitTime;               // not cleared: "1:23.40"
    std::vector<std::size_t> hitLines; // ... and the lines whose bullets did it, most first
    std::vector<playtestMoment> hardest;
};

// The verdict of a run that ended as `outcome` says (0 cleared, 1 not, with its JSON on
// standard output); none, with why in one line, for anything else.
std::optional<playtestVerdict> readVerdict(const childOutcome &outcome, std::string &problem);
