// keyscript.h: the headless runner's key script. Each statement holds one or more
// keys over a frame or an inclusive range of frames.
#pragma once

#include <string>
#include <vector>

struct heldKeys {
    long long first;
    long long last;
    int key;
    float value = 1; // how far a stick leans, for a stick statement
};

// Not a key: held, it stands for the window being out of focus.
constexpr int unfocusedKey = 0x10000;

// Not keys either: a pad's buttons, and its left stick leaning to a value.
constexpr int padButtonKey = 0x20000; // + the raylib gamepad button
constexpr int padStickKey = 0x30000;  // + the raylib gamepad axis

// The raylib key code of a script key name, or 0 for a name the script cannot use.
int scriptKey(const std::string &name);

// The script's name of a key code; empty for a key the script cannot name.
std::string scriptKeyName(int key);

// Parses a whole script. On a bad line returns false with "FILE:LINE: what" in error.
bool parseKeyScript(const std::string &text, const std::string &fileName, std::vector<heldKeys> &out,
                    std::string &error);
