// recorder.cpp: keeping runs and writing them to replays/.
#include "recorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "../../headers/game.h"
#include "../run/stageFile.h"

#ifndef VORNAK_VERSION
#define VORNAK_VERSION "unknown"
#endif

namespace {

bool writing = false;
bool untouchableRuns = false;
bool active = false;
bool lossTold = false;
replay current;
std::vector<std::size_t> heldBefore; // the statements of the keys held in the frame before
replay finished;
writtenReplayHook written;

std::string localDateAndTime()
{
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", std::localtime(&now));
    return text;
}

// A file that is not there yet: a second run in the same second gets "-2", and so on.
std::filesystem::path freshPath(const std::filesystem::path &folder, const std::string &name)
{
    std::filesystem::path path = folder / name;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(path, error); ++n)
        path = folder / (name.substr(0, name.size() - 5) + "-" + std::to_string(n) + ".keys");
    return path;
}

// The game plays on without the replay; the player hears of the first loss only.
void tellLoss(const std::string &why)
{
    if (lossTold) return;
    lossTold = true;
    std::fprintf(stderr, "vornak: a replay was not kept: %s\n", why.c_str());
}

void write(const replay &run)
{
    std::error_code error;
    std::filesystem::path folder = "replays";
    std::filesystem::create_directories(folder, error);
    if (error) return tellLoss("cannot make replays/: " + error.message());
    std::filesystem::path path = freshPath(folder, replayFileName(run, localDateAndTime()));
    std::string text = replayText(run);
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) return tellLoss("cannot write " + path.string());
    if (written) written(path, text);
}

} // namespace

void writeReplays(bool on) { writing = on; }
void recordUntouchable(bool on) { untouchableRuns = on; }

void startRecording(const startPoint &start)
{
    current = replay{};
    current.stage = start.stage;
    current.stageSha = fileSha(playedStageFile(start.stage, start.file));
    current.fromFrame = start.fromFrame;
    current.grace = start.grace;
    current.untouchable = untouchableRuns;
    current.version = VORNAK_VERSION;
    heldBefore.clear();
    active = true;
}

// A key held in the frame before goes on in its statement; any other starts one.
void recordFrame(const std::vector<int> &keys)
{
    if (!active) return;
    long long frame = current.frames++;
    std::vector<std::size_t> heldNow;
    for (int key : keys) {
        auto same = [&](std::size_t i) { return current.keys[i].key == key; };
        auto going = std::find_if(heldBefore.begin(), heldBefore.end(), same);
        if (going != heldBefore.end()) {
            current.keys[*going].last = frame;
            heldNow.push_back(*going);
        } else {
            heldNow.push_back(current.keys.size());
            current.keys.push_back({frame, frame, key});
        }
    }
    heldBefore = std::move(heldNow);
}

void stopRecording()
{
    if (!active) return;
    active = false;
    current.score = game.score;
    finished = current;
    if (writing && current.frames > 0) write(current);
}

bool recording() { return active; }
const replay &lastRun() { return finished; }
void onReplayWritten(writtenReplayHook hook) { written = std::move(hook); }
