// asideCheck.h: a replay played again between the player's frames, as vornak-headless
// --verify plays it: the game's own frame function driven by the replay's keys, from
// the moment it was recorded at and with its grace, nothing drawn or heard. The check
// keeps a state record of its own and swaps it with the game's one record for as long
// as it runs, so that the player's game is as it was after every stretch, and the check
// can stop at any frame when its budget is spent and go on between the next frames. (A
// thread would reach the one record from two places at once; another process could be
// had neither in the page nor, without fork, on Windows; between frames needs neither.)
#pragma once

#include <vector>

#include "../../headers/gamestate.h"
#include "../replay/keyScript/keySchedule.h"
#include "../replay/replay.h"
#include "runWatch.h"
#include "workBudget.h"

// What the replay reached, played again.
struct checkOutcome {
    int score = 0;
    int frames = 0;
    runFigures figures;
};

// Whether the replay holds only the keys the game asks about, as the game writes its
// replays: one with the layer's keys (P, R, ...) or a pad's would play otherwise here
// than in --verify, and the game wrote neither.
bool holdsOnlyGameKeys(const replay &run);

class asideCheck {
public:
    // The replay, on the queue of its stage's file as the game's loader read it.
    asideCheck(replay run, stageQueue stage);

    // Frames until the check is done or the budget is spent, one at least (or a stretch
    // of a practice start's skip); true once it is done.
    bool runFor(const workBudget &budget);

    const checkOutcome &outcome() const { return reached; }
    // It reached its recorded score in its recorded frames.
    bool asRecorded() const { return done && reached.score == recordedScore && reached.frames == frames; }

private:
    GameState state; // the check's record while the player's game is in, and the other way round
    stageQueue queue;
    keySchedule keys;
    int frames, recordedScore, grace;
    int skipLeft;
    bool begun = false, done = false;
    int frame = 0;
    std::vector<int> lastKeys; // held in the last frame run, for the next frame's presses
    runWatch watch;
    checkOutcome reached;

    void begin();
    void skipSome();
    void handOverMoment();
    void playFrame();
};
