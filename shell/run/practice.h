// practice.h: where a try of a stage starts. A stage can be started straight from the
// command line, at its beginning or at any moment of it (the frames before it are run
// quietly, as fast as they go, with the ship untouchable at its start), and R starts
// the same stage again from the same moment, reading its file again.
#pragma once

#include <string>

struct startPoint {
    std::string stage;
    int fromFrame = 0;
    std::string file = {}; // a stage file from anywhere (--stage-file); empty: stageData/STAGE.lvl
};

// As if the stage had been chosen on the title, then forward to its moment.
void startRun(const startPoint &point);

// R: the last start point again; false when no stage has been started yet.
bool retry();

// A stage chosen on the title starts at its beginning from then on.
void noteTitleChoice();

const startPoint *currentStart();
void forgetStart();

// Runs up to `frames` gameplay frames quietly; stops early once the stage has read
// its last line. Returns the frames run.
int skipForward(int frames);

// The moment handed over: no score, no messages, no bullet grazed yet.
void handOver();
