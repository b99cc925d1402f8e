// keyscript.h: the headless runner's key script. Each statement holds one or more
// keys over a frame or an inclusive range of frames.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "../../../headers/rules.h"

struct heldKeys {
    long long first;
    long long last;
    int key;
    float value = 1; // how far a stick leans, for a stick statement

    friend bool operator==(const heldKeys &, const heldKeys &) = default;
};

// Not a key: held, it stands for the window being out of focus.
constexpr int unfocusedKey = 0x10000;

// Not keys either: a pad's buttons, and its left stick leaning to a value.
constexpr int padButtonKey = 0x20000; // + the raylib gamepad button
constexpr int padStickKey = 0x30000;  // + the raylib gamepad axis

// Bounds on what a key script (a replay is one) can ask for, whoever wrote it: far past
// any real run's, small enough that reading one stays quick and small.
constexpr std::size_t largestKeyScript = 16 << 20;                     // bytes
constexpr long long mostFrames = 3LL * 24 * 60 * 60 * framesPerSecond; // three days of game time

// The raylib key code of a script key name, or 0 for a name the script cannot use.
int scriptKey(const std::string &name);

// The script's name of a key code; empty for a key the script cannot name.
std::string scriptKeyName(int key);

// Every word a script can hold, for help: the key names, then the stick's words.
std::string scriptWordsHelp();

// The key name nearest to a word that is none (same letters in another case, a name
// that holds it, or a slip of a letter or two); empty when none is near.
std::string nearestScriptKey(std::string_view word);

// The script's word for a statement's key: a key name, or a stick with its lean.
std::string scriptWord(const heldKeys &statement);

// Parses a whole script. On a bad line returns false with "FILE:LINE: what" in error.
bool parseKeyScript(const std::string &text, const std::string &fileName, std::vector<heldKeys> &out,
                    std::string &error);
