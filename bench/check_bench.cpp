// check_bench.cpp: checking a stage of a million lines beside reading the same file
// line by line, and the checker's peak heap against the file's size. The stage is the
// shipped stage1 over and over, so its lines are the kinds authors write. Run
// build/vornak-check-bench.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <vector>

#include "headers/stages.h"
#include "stageFormat/stageCheck.h"

namespace fs = std::filesystem;

// Live and peak bytes on the heap, counted by the allocation functions below.
static std::atomic<long long> liveBytes{0}, peakBytes{0};

void *operator new(std::size_t size)
{
    void *block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    long long now = liveBytes += static_cast<long long>(malloc_usable_size(block));
    long long peak = peakBytes;
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return block;
}

// These replace the library's, so free() is the right match for the malloc() above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void *pointer) noexcept
{
    if (pointer == nullptr) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(pointer));
    std::free(pointer);
}
#pragma GCC diagnostic pop

void operator delete(void *pointer, std::size_t) noexcept { operator delete(pointer); }

// A stage of `lines` lines, written once per size into the temporary folder.
static fs::path stageOf(long long lines)
{
    fs::path path = fs::temp_directory_path() / ("vornak-check-bench-paired-" + std::to_string(lines) + ".lvl");
    if (fs::exists(path)) return path;
    std::vector<std::string> source;
    fs::path stage1 = fs::path(VORNAK_SOURCE_DIR) / "stageData" / "stage1.lvl";
    std::ifstream shipped(stage1, std::ios::binary);
    for (std::string line; nextStageLine(shipped, line);) source.push_back(line);
    // stage1 ends on a lone line: a wait of one after each copy keeps the next copy's
    // pairs in their frames, as the checker wants them.
    if (checkStageFile(stage1).summary.units % 2 == 1) source.push_back("Sleep/1");
    std::ofstream out(path, std::ios::binary);
    for (long long i = 0; i < lines; ++i) out << source[static_cast<std::size_t>(i) % source.size()] << '\n';
    return path;
}

static void ReadLines(benchmark::State &state)
{
    fs::path path = stageOf(state.range(0));
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary);
        std::string line;
        long long count = 0;
        while (nextStageLine(file, line)) ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadLines)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The game's own loader on the same file (it reads each line, sorts out its kind and
// keeps the spawn lines and waits as queue entries).
static void LoadStage(benchmark::State &state)
{
    fs::path path = stageOf(state.range(0));
    fs::path folder = path.parent_path() / "vornak-check-bench-stageData";
    fs::create_directories(folder / "stageData");
    fs::path copy = folder / "stageData" / "bench.lvl";
    if (!fs::exists(copy)) fs::create_symlink(path, copy);
    fs::path previous = fs::current_path();
    fs::current_path(folder);
    for (auto _ : state) {
        stageQueue queue = loadStage("bench");
        benchmark::DoNotOptimize(queue.size());
    }
    fs::current_path(previous);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadStage)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void CheckStage(benchmark::State &state)
{
    fs::path path = stageOf(state.range(0));
    long long peakAbove = 0;
    for (auto _ : state) {
        long long before = liveBytes;
        peakBytes = before;
        stageReport report = checkStageFile(path);
        benchmark::DoNotOptimize(report.summary.units);
        peakAbove = peakBytes - before;
        if (report.summary.errors + report.summary.warnings != 0) state.SkipWithError("the stage has findings");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["peak_heap_bytes"] = static_cast<double>(peakAbove);
}
BENCHMARK(CheckStage)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
