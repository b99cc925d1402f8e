// shell.h: the layer around the game. The game's start-up, frame function and rules
// run unchanged inside it; everything a player or a stage author asks for beyond the
// game itself lives here: a stage started from the command line at any moment, R to
// try it again, P (or the window losing focus) to pause, F1's author view with the
// true boxes, F12's screenshots, pads, a window of any size, replays of every run, and
// the records they make with each run's figures. The layer reaches the game through its
// state record and through a seam at link level (seam.h); the rules never know it is there.
#pragma once

#include <string>

struct shellOptions {
    std::string stage;        // start straight in this stage, as if chosen on the title
    int fromFrame = 0;        // ... first run forward quietly to this gameplay frame
    bool untouchable = false; // no bullet ends the run (grazes still count)
    bool record = false;      // write each finished run to replays/
    std::string replay;       // play this replay instead
    std::string stageFile;    // the stage's file, when it is not stageData/STAGE.lvl
    int grace = -1;           // frames the ship cannot be hit after the start; -1: as a practice start gives
    bool waitAtStart = false; // a start at the stage's beginning waits for the player too, as a later one does
    bool records = false;     // keep and show the player's records, from replays/ (records/recordKeeping.h)
};

// Start-up, the stage the options ask for, the frame loop until the window closes,
// then CloseWindow. Returns 0. A frame log opened before (frameLog.h) is kept to the
// end and closed.
int runShell(const shellOptions &options);

// One frame of the layer: its own keys, then either a pause frame or the game's.
void shellFrame();

// Back to the state of a fresh process (for tests that run the shell repeatedly).
void resetShell();
