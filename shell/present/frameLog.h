// frameLog.h: a log of the frames the layer shows, kept only when a test asks for it
// (`vornak --frame-log FILE`). A test of the real window reads it to know which frame
// is on the screen, which keys the game saw in it, and what the game asked of the
// sound device, instead of guessing from the clock. One line a frame, written as the
// frame is shown, after the lines of what happened in it:
//
//   12 PlaySound select closed     a play request, and whether the device was open
//                                  (the sound is "none" when it never loaded)
//   12 InitAudioDevice ready 2.1 ms   the device opened (or "failed"), and how long
//   12 CloseAudioDevice 0.4 ms        the call took
//   12 TakeScreenshot "screenshots/title-000000.png"   written whole
//   12 FileChanged "stage1.lvl"    the stage file was saved: the try started again
//   12 FileGone "stage1.lvl"       the stage file is not there (the run goes on)
//   12 shown title 800x960 Z M     the frame: the screen it ran (title, stage, paused,
//                                  waiting or death), the window's size, and the keys held
//
// Frames count from 0 as the headless runner counts them, and the keys are named as
// in a key script (UNFOCUSED when the window is out of focus), so that the same keys
// played headless give the same frames; a practice start "waiting" for the player
// holds frames that the headless runner, with no player, does not. Without the option nothing is written.
#pragma once

#include <string>
#include <vector>

#include "raylib.h"

// Starts the log; false, with the reason in `why`, when the file cannot be written.
bool openFrameLog(const std::string &path, std::string &why);
void closeFrameLog();
bool frameLogOn();

// Something the frame in progress did.
void logFrameEvent(const std::string &what);

// The frame has been shown: its line, and the next frame begins. Frames are counted
// only while the log is on, which is from before the first.
void logFrameShown(const char *screen, int windowWidth, int windowHeight, const std::vector<int> &keys);

// A play request, named by the game's sound it is, with the device's state.
void logPlaySound(Sound sound);

// Back to frame 0, with no log (for tests that run the layer repeatedly).
void resetFrameLog();
