// input.cpp: the keyboard and the pads, read into one set of keys a frame.
#include "input.h"

#include <algorithm>

#include "../seam/seam.h"
#include "raylib.h"

namespace {

// The keys of this frame, each listed once.
std::vector<int> heldNow;
// The keys of the frame before; `keyPressed` compares against it.
std::vector<int> heldBefore;

// Every key that the game or the layer listens to.
const int listenedKeys[] = {KEY_Z,          KEY_M,      KEY_UP,       KEY_DOWN,     KEY_LEFT,      KEY_RIGHT,
                            KEY_LEFT_SHIFT, KEY_ESCAPE, KEY_P,        KEY_R,        KEY_F1,        KEY_F12,
                            KEY_F11,        KEY_ENTER,  KEY_KP_ENTER, KEY_LEFT_ALT, KEY_RIGHT_ALT, KEY_T};

// Each pad button stands for a keyboard key, so the game sees one set; both right shoulder
// controls give Left Shift.
const struct {
    int button;
    int key;
} padButtons[] = {{GAMEPAD_BUTTON_LEFT_FACE_UP, KEY_UP},
                  {GAMEPAD_BUTTON_LEFT_FACE_DOWN, KEY_DOWN},
                  {GAMEPAD_BUTTON_LEFT_FACE_LEFT, KEY_LEFT},
                  {GAMEPAD_BUTTON_LEFT_FACE_RIGHT, KEY_RIGHT},
                  {GAMEPAD_BUTTON_RIGHT_FACE_DOWN, KEY_Z},
                  {GAMEPAD_BUTTON_RIGHT_TRIGGER_1, KEY_LEFT_SHIFT},
                  {GAMEPAD_BUTTON_RIGHT_TRIGGER_2, KEY_LEFT_SHIFT},
                  {GAMEPAD_BUTTON_MIDDLE_LEFT, KEY_M},
                  {GAMEPAD_BUTTON_MIDDLE_RIGHT, KEY_P}};

// Pads 0 to 3 are looked at; any that is not available is skipped.
constexpr int padSlots = 4;

bool holds(const std::vector<int> &keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// Skips a key already held, so one held on the keyboard and a pad, or on two pads, appears once.
void hold(std::vector<int> &keys, int key)
{
    if (!holds(keys, key)) keys.push_back(key);
}

void readPad(int pad, std::vector<int> &keys)
{
    for (const auto &b : padButtons)
        if (IsGamepadButtonDown(pad, b.button)) hold(keys, b.key);
    float x = GetGamepadAxisMovement(pad, GAMEPAD_AXIS_LEFT_X);
    float y = GetGamepadAxisMovement(pad, GAMEPAD_AXIS_LEFT_Y);
    // The dead zone itself counts as leaning, and a diagonal lean gives two arrows.
    if (x <= -stickDeadZone) hold(keys, KEY_LEFT);
    if (x >= stickDeadZone) hold(keys, KEY_RIGHT);
    if (y <= -stickDeadZone) hold(keys, KEY_UP);
    if (y >= stickDeadZone) hold(keys, KEY_DOWN);
}

} // namespace

void readInput()
{
    std::vector<int> keys;
    for (int key : listenedKeys)
        if (seam::platformKeyDown(key)) keys.push_back(key);
    for (int pad = 0; pad < padSlots; ++pad)
        if (IsGamepadAvailable(pad)) readPad(pad, keys);
    // This frame's keys become the frame before only after the new set is complete.
    heldBefore = std::move(heldNow);
    heldNow = std::move(keys);
}

// With both emptied, a key still held at the next read counts as newly pressed.
void resetInput()
{
    heldNow.clear();
    heldBefore.clear();
}

bool keyPressed(int key) { return holds(heldNow, key) && !holds(heldBefore, key); }
bool keyDown(int key) { return holds(heldNow, key); }

const std::vector<int> &keysHeld() { return heldNow; }

std::vector<int> gameKeysHeld()
{
    std::vector<int> keys;
    // Comes out in the order of `seam::gameKeys()`, not the order read.
    for (int key : seam::gameKeys())
        if (holds(heldNow, key)) keys.push_back(key);
    return keys;
}
