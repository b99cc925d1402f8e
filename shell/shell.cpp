// shell.cpp: the layer's frame loop. Each frame it reads its own keys, then either
// holds the picture (a pause) or hands the game its keys and runs the game's frame.

#include "shell.h"

#include "../headers/game.h"
#include "author/authorView.h"
#include "author/follow.h"
#include "input/input.h"
#include "present/frameLog.h"
#include "present/message.h"
#include "present/present.h"
#include "present/screenshot.h"
#include "records/playedTry.h"
#include "records/recordKeeping.h"
#include "records/recordsView.h"
#include "replay/keyScript/keyscript.h"
#include "replay/playback.h"
#include "replay/recorder.h"
#include "run/grace.h"
#include "run/leaving.h"
#include "run/pause.h"
#include "run/practice.h"
#include "run/stageFile.h"
#include "run/tries.h"
#include "seam/seam.h"

namespace {

bool untouchableShip = false;

bool fullscreenKeyPressed()
{
    bool alt = keyDown(KEY_LEFT_ALT) || keyDown(KEY_RIGHT_ALT);
    return keyPressed(KEY_F11) || (alt && (keyPressed(KEY_ENTER) || keyPressed(KEY_KP_ENTER)));
}

void layerKeys()
{
    if (keyPressed(KEY_F1)) toggleAuthorView();
    if (keyPressed(KEY_F12)) requestScreenshot();
    if (fullscreenKeyPressed()) presentToggleFullscreen();
    // R starts the same try again, from a run or from the score screen.
    if (keyPressed(KEY_R) && !game.titleScreen && !playingBack() && currentStart() != nullptr) startTryAgain();
    // T leaves a paused run, or one whose stage has ended, for the title; a replay
    // stops there too.
    if (keyPressed(KEY_T) && (paused() || stageHasEnded()) && !game.titleScreen && !game.dead) {
        if (playingBack()) {
            stopPlayback();
            forgetStart();
        }
        leaveForTitle();
    }
}

void gameFrame()
{
    bool inRun = !game.titleScreen && !game.dead;
    std::vector<int> keys = playingBack() ? playbackKeys() : gameKeysHeld();
    seam::holdKeys(keys);
    bool choosing = game.titleScreen;
    UpdateDrawFrame();
    if (choosing && !game.titleScreen) {
        noteTitleChoice();
        startRecording(*currentStart());
    }
    if (untouchableShip || playingUntouchable()) game.dead = false;
    if (inRun) graceFrameRan();
    if (inRun) recordFrame(keys);
    if (inRun) watchTryFrame();
    if (game.dead) stopRecording();
    if (inRun && game.dead) noteTryEnded();
    afterPlaybackFrame();
}

// The screen a frame runs, for the frame log: what its picture shows.
const char *screenNow()
{
    if (game.titleScreen) return "title";
    if (game.dead) return "death";
    if (heldForPlayer()) return "waiting";
    return paused() ? "paused" : "stage";
}

void logShownFrame(const char *screen)
{
    if (!frameLogOn()) return;
    std::vector<int> keys = keysHeld();
    if (!IsWindowFocused()) keys.push_back(unfocusedKey);
    logFrameShown(screen, presentWindowWidth(), presentWindowHeight(), keys);
}

} // namespace

void shellFrame()
{
    readInput();
    followFrame();
    layerKeys();
    bool held = pausedThisFrame();
    const char *screen = screenNow();
    recordsFrameStarts();
    if (held) {
        if (keyPressed(KEY_M)) switchMute();
        presentHeldFrame();
    } else {
        gameFrame();
    }
    logShownFrame(screen);
    recordsBetweenFrames();
}

int runShell(const shellOptions &options)
{
    untouchableShip = options.untouchable;
    writeReplays(options.record);
    recordUntouchable(options.untouchable);
    startUp();
    if (options.records) startRecords(presentRecordPace());
    if (!options.replay.empty()) {
        startPlayback(options.replay, options.stageFile);
    } else if (!options.stage.empty()) {
        startRun({options.stage, options.fromFrame, options.stageFile, options.grace, options.waitAtStart});
        startRecording(*currentStart());
    }
    presentRunFrames(shellFrame);
    stopRecording();
    stopRecords();
    presentClosing();
    CloseWindow();
    closeFrameLog();
    removeStageFileCopies();
    return 0;
}

void resetShell()
{
    untouchableShip = false;
    stopRecording();
    stopRecords();
    watchNewTry();
    writeReplays(false);
    recordUntouchable(false);
    stopPlayback();
    forgetStart();
    endPause();
    endGrace();
    resetInput();
    seam::releaseKeys();
    resetFrameLog();
    showMessage("", 0);
    if (authorViewOn()) toggleAuthorView();
    resetFollow();
    removeStageFileCopies();
    showMessage("", 0);
}
