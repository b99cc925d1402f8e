// playtest_bench.cpp: the playtester's cost. GameFrames is the game itself playing a
// shipped stage headless, with fire held and the ship untouchable, as the runner
// plays it; Playtest is the whole search with the defaults on one job and on every
// core. On one job, Playtest's frames_per_s against GameFrames' (both rates over
// processor time) is what the search costs a frame beside the game; the two wall
// times (Time) of a stage give the speed-up of the jobs.
// Run build/vornak-playtest-bench (minutes: each playtest runs once).
#include <benchmark/benchmark.h>

#include <string>
#include <thread>

#include "headers/game.h"
#include "headless/standin.h"
#include "shell/run/practice.h"
#include "shell/seam/seam.h"
#include "tools/playtest/playtest.h"

namespace {

const char *const stages[] = {"stage1", "stage2-graze", "stage3-finale"};

std::string stageFile(int stage) { return std::string(VORNAK_SOURCE_DIR "/stageData/") + stages[stage] + ".lvl"; }

void startStage(int stage)
{
    game = GameState{};
    standin::reset();
    startUp();
    startRun({stages[stage], 0, stageFile(stage), 0}, false);
}

void GameFrames(benchmark::State &state)
{
    stageTimeline timeline = readTimeline(stageFile(static_cast<int>(state.range(0))));
    long long frames = timeline.frames + frameAfterLastLine;
    for (auto _ : state) {
        startStage(static_cast<int>(state.range(0)));
        for (long long f = 0; f < frames; ++f) {
            seam::holdKeys({KEY_Z});
            UpdateDrawFrame();
            game.dead = false;
        }
        benchmark::DoNotOptimize(game.bullets.data());
    }
    state.SetLabel(stages[state.range(0)]);
    state.counters["frames_per_s"] = benchmark::Counter(
        static_cast<double>(frames) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Playtest(benchmark::State &state)
{
    int stage = static_cast<int>(state.range(0));
    int jobs = state.range(1) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
    stageTimeline timeline = readTimeline(stageFile(stage));
    playtestResult result;
    for (auto _ : state) {
        startStage(stage);
        result = playtest(timeline, playerSkill{}, jobs, {}, {});
    }
    state.SetLabel(std::string(stages[stage]) + (result.cleared ? " cleared" : " not cleared") + ", " +
                   std::to_string(jobs) + " jobs");
    state.counters["frames_per_s"] = benchmark::Counter(
        static_cast<double>(result.framesTried) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(GameFrames)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
// The second argument: 1 for one job, 0 for one a core.
BENCHMARK(Playtest)->ArgsProduct({{0, 1, 2}, {1, 0}})->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
