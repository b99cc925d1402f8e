// follow_bench.cpp: what following the stage file costs a frame. One look at the file
// (its signature, never its text), and the layer's work a frame averaged over the
// frames between looks, in a run of a real stage. Run build/vornak-follow-bench.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "headers/game.h"
#include "headless/standin.h"
#include "shell/author/fileWatch.h"
#include "shell/author/follow.h"
#include "shell/run/practice.h"
#include "shell/shell.h"

namespace {

// A working directory with the shipped first stage in its stageData/.
void enterStageFolder()
{
    namespace fs = std::filesystem;
    static fs::path folder;
    if (folder.empty()) {
        folder = fs::temp_directory_path() / "vornak-follow-bench";
        fs::create_directories(folder / "stageData");
        fs::copy_file(fs::path(VORNAK_SOURCE_DIR) / "stageData/stage1.lvl", folder / "stageData/stage1.lvl",
                      fs::copy_options::overwrite_existing);
    }
    fs::current_path(folder);
}

} // namespace

static void OneLook(benchmark::State &state)
{
    enterStageFolder();
    fileWatch watch("stageData/stage1.lvl");
    for (auto _ : state) benchmark::DoNotOptimize(watch.look());
}
BENCHMARK(OneLook)->Unit(benchmark::kMicrosecond);

// The layer's following alone, a frame at a time, in a run: a look every tenth frame.
static void FollowPerFrame(benchmark::State &state)
{
    enterStageFolder();
    game = GameState{};
    standin::reset();
    resetShell();
    startUp();
    startRun({"stage1", 0});
    for (auto _ : state) followFrame();
    if (game.titleScreen) state.SkipWithError("the run ended");
}
BENCHMARK(FollowPerFrame)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
