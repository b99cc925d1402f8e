// recordKeeping.h: the player's records as the layer keeps them (recordBook.h), from the
// replays/ folder beside stageData/ as it is when the game starts: with no such folder
// nothing is kept, and nothing of the records is drawn.
//
// Reading the folder, looking at the stages' files and checking replays (asideCheck.h)
// is work done between frames, within a budget (recordPace.h): in the window, a longer
// stretch at start-up and then a few milliseconds between two frames, so that no frame
// is late for it; in the headless runner, all of it at once. A best is known once
// nothing left to read or check could beat it. A replay the game writes joins the book
// once its run is over (its death screen still compares with the best before it), and
// the stages' files are looked at again whenever the title comes back, so that the runs
// of a stage edited since count as an earlier version.
#pragma once

#include <map>
#include <string>

#include "../replay/replay.h"
#include "recordBook.h"
#include "recordPace.h"

// After the game's start-up: on when replays/ is a folder and the pace is not none.
void startRecords(recordPace pace);
bool recordsOn();

// Once the bests are known, the replays not needed for them are checked too, so that
// each has its figures and its verdict (the page's list of replays). Off unless asked,
// it lasts across starts.
void checkEveryReplay(bool every);

// Once no work is left, the cache is written when it holds less than was found (where
// the game never ends, as in the page, whose frames run until it closes); true when
// it was written now.
bool keepRecordsCacheOnceDone();

// Between two frames: the work the budget allows.
void recordsBetweenFrames();

// At the end of the game: the cache written where the pace keeps one; then nothing is kept.
void stopRecords();

// The best of a stage or a moment, as far as it is known now.
bestScore shownBest(const recordKind &kind);

// The SHA-256 of the stage's file as the records last looked at it; null for none.
const std::string *recordsStageSha(const std::string &stage);

// The stage's file is looked at again before its best is told once more.
void lookAgainAt(const std::string &stage);

// Whether the last replay the game wrote is this run's.
bool keptAsReplay(const replay &run);

const recordBook &recordsBook();

// The files of replays/ that were read and are no replays, by name, with why.
const std::map<std::string, std::string> &passedOverReplays();
