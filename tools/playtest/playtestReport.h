// playtestReport.h: what the playtest says: its verdict, the lines that ended it,
// each second's difficulty as a strip and its three hardest seconds, in words on a
// terminal or as JSON; and the route as a replay in the game's own format.
#pragma once

#include <cstdint>
#include <string>

#include "playtest.h"
#include "shell/replay/replay.h"

struct playtestRun {
    std::string file;   // the stage file as given
    std::string stage;  // its name, as the game shows it
    std::string sha;    // of the text played
    std::string replay; // where the route was written
    playerSkill skill;
    playtestResult result;
};

// The three hardest seconds: (second, its difficulty), hardest first, none at 0.
std::vector<std::pair<std::size_t, int>> hardestSeconds(const playtestResult &result);

// One character a second from `first`, from "." (no move hit) up to "█" (all of them).
std::string difficultyStrip(const playtestResult &result, std::size_t first = 0, std::size_t count = SIZE_MAX);

std::string verdictText(const playtestRun &run);
std::string playtestJson(const playtestRun &run);

// The route as the replay that the game records of a run.
replay routeReplay(const playtestRun &run);
