// records_bench.cpp: the game's start-up with many replays in replays/ (10,000 unless
// told): from the start of the game's start-up to its first frame, with the window's
// budget for the records; how many frames later every shipped stage's best is known, and
// the longest stretch of the records' work between two frames (on the clock, and of the
// processor's time, which a busy machine shares out); the same once the cache
// of checks is there; and the headless runner's start-up, which checks all it needs
// before its first frame. The replays are runs of the shipped stages with keys held at
// random, each kept under a few names with bytes of their own.
//   build/vornak-records-bench [COUNT]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "headers/game.h"
#include "headless/standin.h"
#include "shell/records/recordKeeping.h"
#include "shell/replay/recorder.h"
#include "shell/run/moment.h"
#include "shell/shell.h"

namespace fs = std::filesystem;
using clockType = std::chrono::steady_clock;

namespace {

double millisecondsSince(clockType::time_point start)
{
    return std::chrono::duration<double, std::milli>(clockType::now() - start).count();
}

std::string readAll(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A run of the stage through the whole layer, as the game records it: keys held for a
// while each, at random, every `pace` frames or so; with a grace, the ship cannot be hit
// for that many frames, and the run lasts as long.
void recordRun(const std::string &stage, std::mt19937 &random, int pace, int grace)
{
    const int keys[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_LEFT_SHIFT, KEY_Z};
    std::vector<heldKeys> script;
    for (long long frame = 0; frame < 7200; frame += pace / 2 + random() % pace) {
        long long last = frame + pace / 4 + random() % pace;
        script.push_back({frame, last, keys[random() % 6]});
        script.push_back({frame, last, KEY_Z});
    }
    game = GameState{};
    standin::reset();
    resetShell();
    standin::holdKeys(std::move(script));
    standin::setFrameLimit(7200);
    shellOptions options;
    options.stage = stage;
    options.record = true;
    options.grace = grace;
    runShell(options);
}

// COUNT files from the runs recorded: each run again under a name of its own, with a
// note that makes its bytes its own.
void fillReplays(int count)
{
    std::vector<fs::path> runs;
    for (const auto &entry : fs::directory_iterator("replays")) runs.push_back(entry.path());
    for (int n = static_cast<int>(runs.size()); n < count; ++n) {
        const fs::path &from = runs[static_cast<std::size_t>(n) % runs.size()];
        std::string text = readAll(from);
        text.insert(text.find("\n# version:"), "\n# kept again, " + std::to_string(n));
        std::string name = from.stem().string() + "-" + std::to_string(n) + ".keys";
        std::ofstream(fs::path("replays") / name, std::ios::binary) << text;
    }
}

bool everyBestKnown()
{
    for (const std::string &stage : game.stages)
        if (!shownBest({stage}).known) return false;
    return true;
}

struct startFigures {
    double startUp = 0, startUpCpu = 0;      // ms to the first frame, on the clock and of the processor's
    int frames = 0;                          // until every best is known
    double longestFrame = 0, longestCpu = 0; // ms of the longest stretch between two frames, each way
};

// The processor's time this process has had: on a busy machine the clock's time also
// holds the time others had, which no budget can bound.
double cpuMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The game's start-up with the records at the pace given, then title frames until the
// bests are known.
startFigures start(recordPace pace)
{
    game = GameState{};
    standin::reset();
    resetShell();
    startFigures figures;
    clockType::time_point began = clockType::now();
    double cpu = cpuMilliseconds();
    startUp();
    startRecords(pace);
    figures.startUp = millisecondsSince(began);
    figures.startUpCpu = cpuMilliseconds() - cpu;
    while (recordsOn() && !everyBestKnown() && figures.frames < 100000) {
        standin::nextFrame();
        UpdateDrawFrame();
        clockType::time_point between = clockType::now();
        cpu = cpuMilliseconds();
        recordsBetweenFrames();
        figures.longestFrame = std::max(figures.longestFrame, millisecondsSince(between));
        figures.longestCpu = std::max(figures.longestCpu, cpuMilliseconds() - cpu);
        ++figures.frames;
    }
    stopRecords();
    return figures;
}

void print(const char *what, const startFigures &figures)
{
    std::printf("%-50s %7.1f (%5.1f) ms %7d %9.2f (%5.2f) ms\n", what, figures.startUp, figures.startUpCpu,
                figures.frames, figures.longestFrame, figures.longestCpu);
}

// The table for a folder of COUNT replays made from 30 runs of the shipped stages.
void benchFolder(const char *runs, int count, int pace, int grace)
{
    fs::remove_all("replays");
    fs::create_directories("replays");
    std::mt19937 random(2024);
    int longest = 0;
    for (int n = 0; n < 30; ++n) {
        recordRun(n % 3 == 0 ? "stage1" : n % 3 == 1 ? "stage2-graze" : "stage3-finale", random, pace, grace);
        longest = std::max(longest, lastRun().frames);
    }
    fillReplays(count);
    std::uintmax_t bytes = 0;
    for (const auto &entry : fs::directory_iterator("replays")) bytes += entry.file_size();
    std::printf("\n%d replays of the shipped stages, %s (up to %s), %.1f MB\n", count, runs,
                preciseClockText(longest).c_str(), static_cast<double>(bytes) / 1e6);
    std::printf("%-50s %18s %7s %17s\n", "", "start-up (cpu)", "frames", "longest (cpu)");
    fs::rename("replays", "away");
    print("no replays/ folder", start(recordPace::paced));
    fs::rename("away", "replays");
    print("the window, no cache yet", start(recordPace::paced));
    print("the window, with the cache of checks", start(recordPace::paced));
    print("the headless runner (all before the first frame)", start(recordPace::unbounded));
}

} // namespace

int main(int argc, char **argv)
{
    int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    fs::path previous = fs::current_path();
    fs::path scratch = fs::temp_directory_path() / ("vornak-records-bench-" + std::to_string(std::random_device()()));
    fs::create_directories(scratch);
    fs::copy(VORNAK_SOURCE_DIR "/stageData", scratch / "stageData");
    fs::current_path(scratch);
    benchFolder("runs that end in a death", count, 40, 0);
    benchFolder("two-minute runs, a key changed every few frames, a grace over all of each", count, 10, 7200);
    fs::current_path(previous);
    fs::remove_all(scratch);
    return 0;
}
