// playback.cpp: playing a replay in the window.
#include "playback.h"

#include "../../headers/draw.h"
#include "../../screens/screens.h"
#include "../present/message.h"
#include "../run/practice.h"
#include "keyScript/keySchedule.h"
#include "keyScript/scriptFile.h"
#include "playable.h"
#include "replay.h"

namespace {

// Playback state is shared by every function below: whether a replay plays, the replay, its
// schedule, and the index of its next frame.
bool playing = false;
replay run;
keySchedule keys;
int next = 0;
// It stays -1 until the end is first seen, then counts down.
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

bool startPlayback(const std::string &path, const std::string &stageFile)
{
    std::string text, error, why;
    scriptFile read = readScriptFile(path, text, why);
    if (read == scriptFile::unreadable) return refuse("cannot read " + path + (why.empty() ? "" : ": " + why));
    if (read == scriptFile::tooLarge) return refuse(tooLargeMessage(path, "replay"));
    if (!readReplay(text, path, run, error)) return refuse(error);
    replayRefusal refusal = refusalOf(run, game.stages, stageFile);
    if (refusal == replayRefusal::stageMissing) return refuse(stageMissingText(run));
    if (refusal == replayRefusal::stageChanged) return refuse(run.stage + ".lvl has changed since it was recorded");
    // The old schedule is replaced, then handed this replay's statements.
    keys = keySchedule{};
    keys.add(std::move(run.keys));
    startRun({run.stage, run.fromFrame, stageFile, run.grace}, false);
    playing = true;
    next = 0;
    afterEnd = -1;
    return true;
}

bool playingBack() { return playing; }
bool playingUntouchable() { return playing && run.untouchable; }

std::vector<int> playbackKeys()
{
    // next rises by one each call, the rising order in which keysIn costs only the statements that
    // start or end at the frame. Past the last frame, no key is held.
    if (next < run.frames) return keys.keysIn(next++);
    return {};
}

void afterPlaybackFrame()
{
    if (!playing) return;
    // The end is noticed once. A death gives 120 frames of score screen, and running out of frames
    // gives 0. After a death, the first call sets 120 and steps it to 119, the 120th call reaches
    // 0, and the 121st call goes back to the title.
    if (afterEnd < 0 && (game.dead || next >= run.frames)) afterEnd = game.dead ? scoreScreenFrames : 0;
    // backToTitle clears playing, so later calls return at once.
    if (afterEnd == 0) backToTitle();
    if (afterEnd > 0) --afterEnd;
}

void drawPlaybackMark()
{
    if (playing) drawText("Replay", 690, 10, 20, YELLOW);
}

void stopPlayback() { playing = false; }
