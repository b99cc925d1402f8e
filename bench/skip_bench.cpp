// skip_bench.cpp: the cost of starting a stage at a later moment. The frames before
// it run quietly (nothing drawn, nothing played, no key held); here they are the
// first two minutes of the shipped stage1. Run build/vornak-skip-bench.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "headers/game.h"
#include "headless/standin.h"
#include "shell/run/practice.h"

static void SkipTwoMinutes(benchmark::State &state)
{
    namespace fs = std::filesystem;
    fs::path previous = fs::current_path();
    fs::path scratch = fs::temp_directory_path() / "vornak-skip-bench";
    fs::create_directories(scratch / "stageData");
    fs::copy_file(VORNAK_SOURCE_DIR "/stageData/stage1.lvl", scratch / "stageData/stage1.lvl",
                  fs::copy_options::overwrite_existing);
    fs::current_path(scratch);
    game = GameState{};
    standin::reset();
    startUp();
    int ran = 0;
    for (auto _ : state) {
        startRun({"stage1", 0});
        ran = skipForward(2 * 60 * 60);
        benchmark::DoNotOptimize(game.bullets.data());
    }
    state.counters["frames"] = ran;
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(ran) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    fs::current_path(previous);
    fs::remove_all(scratch);
}
BENCHMARK(SkipTwoMinutes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
