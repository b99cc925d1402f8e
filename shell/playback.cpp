// playback.cpp: playing a replay in the window.
#include "playback.h"

#include <fstream>
#include <iterator>

#include "../headers/draw.h"
#include "../screens/screens.h"
#include "overlay.h"
#include "practice.h"
#include "replay.h"

namespace {

bool playing = false;
replay run;
// Index in `run.frames` of the keys the next frame gets.
std::size_t next = 0;
int afterEnd = -1; // frames left of the score screen once the replay has run out

constexpr int scoreScreenFrames = 120;
constexpr int refusalFrames = 600;

bool refuse(const std::string &why)
{
    showMessage("replay not played: " + why, refusalFrames);
    return false;
}

// Back to the title as the score screen's Z does, without its sound.
void backToTitle()
{
    putRunBack();
    game.dead = false;
    game.titleScreen = true;
    forgetStart();
    playing = false;
}

} // namespace

bool startPlayback(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return refuse("cannot read " + path);
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string error;
    if (!readReplay(text, path, run, error)) return refuse(error);
    // The stage must be one of the game's stages and its file unchanged, or the replay's keys
    // would drive a different stage.
    bool known = false;
    for (const std::string &name : game.stages) known = known || name == run.stage;
    if (!known) return refuse("its stage \"" + run.stage + "\" is not in stageData/");
    if (stageFileSha(run.stage) != run.stageSha) return refuse(run.stage + ".lvl has changed since it was recorded");
    // `playing`, `next` and `afterEnd` are set only after every check has passed; a refusal leaves
    // them as they were.
    startRun({run.stage, run.fromFrame});
    playing = true;
    next = 0;
    afterEnd = -1;
    return true;
}

bool playingBack() { return playing; }

std::vector<int> playbackKeys()
{
    // Once the recorded frames are used up, no key is held.
    if (next < run.frames.size()) return run.frames[next++];
    return {};
}

void afterPlaybackFrame()
{
    if (!playing) return;
    // Set once, when the run dies or the keys run out: 120 frames of score screen after a death,
    // none otherwise.
    if (afterEnd < 0 && (game.dead || next >= run.frames.size())) afterEnd = game.dead ? scoreScreenFrames : 0;
    // After a death, `afterEnd` goes 120, 119 and on down to 0, so the 121st call goes back to the
    // title; once `playing` is false these calls return at once.
    if (afterEnd == 0) backToTitle();
    if (afterEnd > 0) --afterEnd;
}

void drawPlaybackMark()
{
    if (playing) drawText("Replay", 690, 10, 20, YELLOW);
}

void stopPlayback() { playing = false; }
