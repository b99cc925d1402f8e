// recorder.h: every run kept. From the first frame of a stage to the end of the run
// (a death, R, or the window closing), the keys the game saw in each frame are kept,
// and at the end written to replays/ beside stageData/ as a replay (replay.h).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../run/practice.h"
#include "replay.h"

// Whether finished runs are written to replays/ (the game: always; the headless
// runner: with --record). They are kept in memory either way.
void writeReplays(bool on);

// Whether the runs recorded from now on are of an untouchable ship (the headless
// runner's --untouchable), as their replays say.
void recordUntouchable(bool on);

void startRecording(const startPoint &start);
void recordFrame(const std::vector<int> &keys);
void stopRecording();
bool recording();

// The run finished last, as it would be written.
const replay &lastRun();

// Called with each replay written whole to replays/: its path and its text.
using writtenReplayHook = std::function<void(const std::filesystem::path &, const std::string &)>;
void onReplayWritten(writtenReplayHook hook);
