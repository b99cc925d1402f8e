// picture_bench.cpp: the cost of vornak-picture: one frame with 1,000 live hostile
// bullets drawn from its trace; the sheet of a two-minute run; and a trace of
// millions of lines read as a stream, with how much the process's peak memory grew.
// Run build/vornak-picture-bench (it finds resources/ in the source folder).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>

#include "contactSheet.h"
#include "frameShot.h"
#include "traceFrames.h"

namespace {

const std::string head = "InitWindow 800 960 \"Vornak\"\n"
                         "LoadFontEx \"resources/MagicDecimal.ttf\" 36 512\nSetTargetFPS 60\n";

// One gameplay frame as the game traces it: the background, the ship, `bullets`
// hostile bullets spread over the window and moving with the frame, the score.
std::string gameplayFrame(long long n, int bullets)
{
    std::string text = "frame " + std::to_string(n) + "\nBeginDrawing\nClearBackground 0 0 0 255\n";
    text += "DrawTexturePro \"resources/stageBackground.png\" 0 0 800 1920 0 " + std::to_string(960 + n / 2 % 960) +
            " 800 1920 0 1920 0 255 255 255 255\n";
    text += "DrawTexturePro \"resources/playerIdle.png\" 0 0 64 96 400 800 64 96 32 48 0 255 255 255 255\n";
    for (int i = 0; i < bullets; ++i) {
        long long x = (i * 37 + n * 3) % 800, y = (i * 53 + n * 5) % 960;
        text += "DrawTexturePro \"resources/enemyShot.png\" 0 0 10 10 " + std::to_string(x) + ".5 " +
                std::to_string(y) + " 10 10 5 5 0 255 255 255 255\n";
    }
    text += "DrawTextEx \"Score: 000000350\" 10 10 20 3 253 249 0 255\nEndDrawing\n";
    return text;
}

// A trace made as it is read, frame by frame, so that the input holds no memory.
class generatedTrace : public std::streambuf {
public:
    generatedTrace(long long frames, int bullets) : frames(frames), bullets(bullets) { load(head); }

private:
    long long frames, next = 0;
    int bullets;
    std::string text;

    void load(const std::string &part)
    {
        text = part;
        setg(text.data(), text.data(), text.data() + text.size());
    }
    int_type underflow() override
    {
        if (next > frames) return traits_type::eof();
        load(next == frames ? std::string("CloseWindow\n") : gameplayFrame(next, bullets));
        ++next;
        return traits_type::to_int_type(text[0]);
    }
};

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void inResources() { std::filesystem::current_path(VORNAK_SOURCE_DIR); }

} // namespace

static void FrameWith1000Bullets(benchmark::State &state)
{
    inResources();
    SetTraceLogLevel(LOG_NONE);
    const std::string trace = head + gameplayFrame(0, 1000) + "CloseWindow\n";
    frameRenderer renderer;
    for (auto _ : state) {
        std::istringstream in(trace);
        frameShot shot(0);
        readFrames(in, renderer, {&shot});
        benchmark::DoNotOptimize(shot.image().data);
    }
}
BENCHMARK(FrameWith1000Bullets)->Unit(benchmark::kMillisecond);

// 7,200 gameplay frames with 200 bullets each: sixty thumbnails, every line read.
static void SheetOfATwoMinuteRun(benchmark::State &state)
{
    inResources();
    SetTraceLogLevel(LOG_NONE);
    for (auto _ : state) {
        generatedTrace source(7200, 200);
        std::istream in(&source);
        frameRenderer renderer;
        contactSheet sheet(2);
        traceSummary summary = readFrames(in, renderer, {&sheet});
        Image image = sheet.compose(summary, "two minutes", renderer);
        benchmark::DoNotOptimize(image.data);
        UnloadImage(image);
    }
}
BENCHMARK(SheetOfATwoMinuteRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames of 40 calls read with nothing drawn: 360,000 lines, then 3.6 million. The
// first run's growth of the peak memory is the canvas and the read buffer; the
// second, ten times longer, must add nothing to it.
static void ReadMillionsOfLines(benchmark::State &state)
{
    inResources();
    long long lines = 0;
    long before = peakKilobytes();
    for (auto _ : state) {
        generatedTrace source(state.range(0), 35);
        std::istream in(&source);
        frameRenderer renderer;
        traceSummary summary = readFrames(in, renderer, {});
        lines += summary.frames * 40;
    }
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
    state.counters["peak_growth_kB"] = static_cast<double>(peakKilobytes() - before);
}
BENCHMARK(ReadMillionsOfLines)->Arg(9000)->Arg(90000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
