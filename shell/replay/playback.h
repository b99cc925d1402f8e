// playback.h: `vornak --replay FILE`. The replay's keys drive the game at the normal
// pace, with "Replay" in a corner; P still pauses and the player's other keys do
// nothing to it. At its end the game returns to the title. A replay whose stage is
// missing, or whose stage file has changed since, is not played: the title says so.
#pragma once

#include <string>
#include <vector>

// Starts playing the file; false (and a message on the title) when it cannot. With a
// stage file (--stage-file), the replay is played on that file, if it is the same.
bool startPlayback(const std::string &path, const std::string &stageFile = "");
bool playingBack();
// Playing a replay of an untouchable ship: no bullet ends it either.
bool playingUntouchable();

// The keys of the replay's next frame.
std::vector<int> playbackKeys();

// After each frame: at the replay's end, back to the title.
void afterPlaybackFrame();

void drawPlaybackMark();
void stopPlayback();
