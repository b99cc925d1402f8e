// practice.h: where a try of a stage starts. A stage can be started straight from the
// command line, at its beginning or at any moment of it (the frames before it are run
// quietly, as fast as they go, with the ship untouchable at its start), and R starts
// the same stage again from the same moment, reading its file again. A start at a
// later moment gives the player that moment: where a player watches, it waits on the
// moment's picture until the player is there (pause.h), and its first second is a
// grace in which the ship cannot be hit (grace.h).
#pragma once

#include <string>

struct startPoint {
    std::string stage;
    int fromFrame = 0;
    std::string file = {};    // a stage file from anywhere (--stage-file); empty: stageData/STAGE.lvl
    int grace = -1;           // frames the ship cannot be hit after the start; -1: as a practice start gives
    bool waitAtStart = false; // a start at frame 0 waits for the player too (--wait-for-player)
};

// As if the stage had been chosen on the title, then forward to its moment. A replay
// being watched does not wait for the player.
void startRun(const startPoint &point, bool waitForPlayer = true);

// R: the last start point again; false when no stage has been started yet.
bool retry();

// A stage chosen on the title starts at its beginning from then on.
void noteTitleChoice();

const startPoint *currentStart();
void forgetStart();

// Runs up to `frames` gameplay frames quietly; stops early once the stage has read
// its last line. Returns the frames run. DRAW_LAST draws the last of them (silent).
int skipForward(int frames, bool drawLast = false);

// The moment handed over: no score, no messages, no bullet grazed yet.
void handOver();
