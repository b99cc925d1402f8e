// frameLog.cpp: writing the frame log. Each line is flushed at once: the test reads
// the file while the game runs.
#include "frameLog.h"

#include <cstdio>

#include "../../headers/game.h"
#include "../replay/keyScript/keyscript.h"
#include "../replay/keyScript/namedFile.h"

namespace {

std::FILE *out = nullptr;
long long frame = 0;

std::string keyName(int key)
{
    std::string name = scriptKeyName(key);
    return name.empty() ? "KEY_" + std::to_string(key) : name;
}

} // namespace

bool openFrameLog(const std::string &path, std::string &why)
{
    closeFrameLog();
    out = openToWrite(path, why); // line feeds alone, on Windows too
    return out != nullptr;
}

void closeFrameLog()
{
    if (out != nullptr) std::fclose(out);
    out = nullptr;
}

bool frameLogOn() { return out != nullptr; }

void logFrameEvent(const std::string &what)
{
    if (out == nullptr) return;
    std::fprintf(out, "%lld %s\n", frame, what.c_str());
    std::fflush(out);
}

void logFrameShown(const char *screen, int windowWidth, int windowHeight, const std::vector<int> &keys)
{
    if (out != nullptr) {
        std::string line =
            "shown " + std::string(screen) + " " + std::to_string(windowWidth) + "x" + std::to_string(windowHeight);
        for (int key : keys) line += " " + keyName(key);
        logFrameEvent(line);
    }
    ++frame;
}

void logPlaySound(Sound sound)
{
    if (out == nullptr) return;
    const struct {
        const Sound &sound;
        const char *name;
    } sounds[] = {{game.shootSFX, "shoot"},
                  {game.grazeSFX, "graze"},
                  {game.selectSFX, "select"},
                  {game.deathSFX, "death"},
                  {game.damageSFX, "damage"}};
    // A sound that did not load (no device at the start) cannot be told from another.
    const char *name = sound.stream.buffer == nullptr ? "none" : "unknown";
    for (const auto &s : sounds)
        if (sound.stream.buffer != nullptr && s.sound.stream.buffer == sound.stream.buffer) name = s.name;
    logFrameEvent(std::string("PlaySound ") + name + (IsAudioDeviceReady() ? " open" : " closed"));
}

void resetFrameLog()
{
    closeFrameLog();
    frame = 0;
}
