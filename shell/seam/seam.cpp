// seam.cpp: the layer's versions of the raylib calls that the game makes, which the
// linker puts in place of the real ones (--wrap=NAME turns the game's NAME into
// __wrap_NAME, and __real_NAME reaches raylib, or the headless stand-in).
#include "seam.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "../present/frameLog.h"
#include "../present/present.h"
#include "raylib.h"

extern "C" {
void __real_InitWindow(int width, int height, const char *title);
void __real_ClearBackground(Color color);
void __real_DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                           Color tint);
void __real_DrawCircle(int centerX, int centerY, float radius, Color color);
void __real_DrawTextEx(Font font, const char *text, Vector2 position, float fontSize, float spacing, Color tint);
void __real_PlaySound(Sound sound);
void __real_InitAudioDevice();
void __real_CloseAudioDevice();
bool __real_IsKeyDown(int key);
}

namespace {

bool quietFrames = false;  // nothing played, no key held
bool hiddenFrames = false; // nothing drawn
bool asideFrames = false;  // nothing drawn, played or logged, and keys of their own
const Sound *silenced = nullptr;
std::vector<int> heldNow;
std::vector<int> heldBefore;
std::vector<int> playerNow, playerBefore; // the player's keys, kept while frames run aside
int width = 0;
int height = 0;
bool inGameFrame = false;              // between the game's BeginDrawing and EndDrawing, drawn
std::vector<std::string> pictureWords; // what the game wrote in the frame drawn last

bool hidden() { return hiddenFrames || asideFrames; }
bool unheard() { return quietFrames || asideFrames; }

bool holds(const std::vector<int> &keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

std::string millisecondsSince(std::chrono::steady_clock::time_point start)
{
    std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", taken.count());
    return text;
}

} // namespace

namespace seam {

const std::vector<std::string> &pictureTexts() { return pictureWords; }

const std::vector<int> &gameKeys()
{
    static const std::vector<int> keys = {KEY_Z,    KEY_M,     KEY_UP,         KEY_DOWN,
                                          KEY_LEFT, KEY_RIGHT, KEY_LEFT_SHIFT, KEY_ESCAPE};
    return keys;
}

void setQuiet(bool quiet, bool drawn)
{
    quietFrames = quiet;
    hiddenFrames = quiet && !drawn;
}

void setAside(bool aside)
{
    if (aside == asideFrames) return;
    asideFrames = aside;
    if (aside) {
        playerNow = std::exchange(heldNow, {});
        playerBefore = std::exchange(heldBefore, {});
    } else {
        heldNow = std::move(playerNow);
        heldBefore = std::move(playerBefore);
    }
}

void silence(const Sound *sound) { silenced = sound; }

void holdKeys(std::vector<int> held)
{
    heldBefore = std::move(heldNow);
    heldNow = std::move(held);
}

void releaseKeys()
{
    heldNow.clear();
    heldBefore.clear();
}

bool platformKeyDown(int key) { return __real_IsKeyDown(key); }

int playfieldWidth() { return width; }
int playfieldHeight() { return height; }

} // namespace seam

extern "C" {

void __wrap_InitWindow(int w, int h, const char *title)
{
    width = w;
    height = h;
    presentOpenWindow(w, h, title);
}

int __wrap_GetScreenWidth() { return width; }
int __wrap_GetScreenHeight() { return height; }

void __wrap_BeginDrawing()
{
    if (hidden()) return;
    inGameFrame = true;
    pictureWords.clear();
    presentFrameStart();
}

void __wrap_EndDrawing()
{
    if (hidden()) return;
    inGameFrame = false;
    presentFrameEnd();
}

void __wrap_ClearBackground(Color color)
{
    if (!hidden()) __real_ClearBackground(color);
}

void __wrap_DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                           Color tint)
{
    if (!hidden()) __real_DrawTexturePro(texture, source, dest, origin, rotation, tint);
}

void __wrap_DrawCircle(int centerX, int centerY, float radius, Color color)
{
    if (!hidden()) __real_DrawCircle(centerX, centerY, radius, color);
}

void __wrap_DrawTextEx(Font font, const char *text, Vector2 position, float fontSize, float spacing, Color tint)
{
    if (hidden()) return;
    if (inGameFrame) pictureWords.emplace_back(text);
    __real_DrawTextEx(font, text, position, fontSize, spacing, tint);
}

void __wrap_PlaySound(Sound sound)
{
    if (unheard()) return;
    if (silenced != nullptr && sound.stream.buffer != nullptr && sound.stream.buffer == silenced->stream.buffer) return;
    logPlaySound(sound);
    __real_PlaySound(sound);
}

// The frame log says how long the device took to open or close: a device call that
// waits for the sound server freezes the game for as long.
void __wrap_InitAudioDevice()
{
    if (asideFrames) return;
    auto started = std::chrono::steady_clock::now();
    __real_InitAudioDevice();
    logFrameEvent(std::string(IsAudioDeviceReady() ? "InitAudioDevice ready " : "InitAudioDevice failed ") +
                  millisecondsSince(started));
}

void __wrap_CloseAudioDevice()
{
    if (asideFrames) return;
    auto started = std::chrono::steady_clock::now();
    __real_CloseAudioDevice();
    logFrameEvent("CloseAudioDevice " + millisecondsSince(started));
}

bool __wrap_IsKeyDown(int key) { return !quietFrames && holds(heldNow, key); }
bool __wrap_IsKeyPressed(int key) { return !quietFrames && holds(heldNow, key) && !holds(heldBefore, key); }

} // extern "C"
