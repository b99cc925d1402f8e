// standin.h: control of the headless stand-in for raylib. The runner and the tests
// use it to script keys, limit the frames, and choose where the call trace goes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "../shell/replay/keyScript/keyscript.h"

namespace standin {

// Back to a fresh stand-in: no window, no frames run, no keys, no trace.
void reset();

// WindowShouldClose() answers false on its first `frames` calls, true afterwards.
void setFrameLimit(long long frames);

// Frames started so far; the next frame's number.
long long framesRun();

// The codepoint table of the last LoadFontEx call.
const std::vector<int> &fontCodepoints();

// Holds a key over frames first..last (inclusive); frames count from 0.
void holdKey(long long first, long long last, int key);
void holdKeys(std::vector<heldKeys> script);

// Starts the next frame, as a false WindowShouldClose() does: writes "frame N" and
// moves the key state on. For tests that call the game's frame function directly.
void nextFrame();

// Where trace lines go: nowhere (the default), a file, or kept in memory.
void traceToFile(std::FILE *out);
void traceToMemory();
const std::vector<std::string> &tracedLines();
void clearTrace();

} // namespace standin
