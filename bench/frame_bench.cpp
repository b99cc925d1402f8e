// frame_bench.cpp: the cost of one gameplay frame with many live hostile bullets and
// 100 enemies, headless, with the drawing recorded nowhere. Run build/vornak-bench.
#include <benchmark/benchmark.h>

#include "headers/game.h"
#include "headless/standin.h"

// Bullets that stand still in rows across the upper screen, far from the ship, and
// enemies that neither move nor fire: every frame walks the same lists.
static void setUpField(int bulletCount)
{
    game = GameState{};
    standin::reset();
    InitWindow(800, 960, "Vornak");
    game.titleScreen = false;
    for (int i = 0; i < bulletCount; ++i)
        game.bullets.emplace_back(false, static_cast<float>(i % 800), static_cast<float>(i / 800 % 600), 1, 10, 10, 0,
                                  0);
    for (int i = 0; i < 100; ++i) game.enemies.emplace_back(static_cast<float>(8 * i), 100, 40, 0, 0, "Sniper");
}

static void GameplayFrame(benchmark::State &state)
{
    int bulletCount = static_cast<int>(state.range(0));
    setUpField(bulletCount);
    for (auto _ : state) {
        UpdateDrawFrame();
        benchmark::DoNotOptimize(game.bullets.data());
    }
    if (game.dead || game.bullets.size() != static_cast<std::size_t>(bulletCount))
        state.SkipWithError("the field changed during the run");
    state.counters["per_bullet"] = benchmark::Counter(
        static_cast<double>(bulletCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(GameplayFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Half of the bullets, every other one, leave in the frame: the removals must cost
// one walk, not one shift of the list's tail each.
static void GameplayFrameHalfLeaving(benchmark::State &state)
{
    int bulletCount = static_cast<int>(state.range(0));
    setUpField(bulletCount);
    std::vector<bullet> field = game.bullets;
    for (std::size_t i = 0; i < field.size(); i += 2) field[i].posY = 1010;
    for (auto _ : state) {
        state.PauseTiming();
        game.bullets = field;
        state.ResumeTiming();
        UpdateDrawFrame();
    }
    if (game.bullets.size() != field.size() / 2) state.SkipWithError("the wrong bullets left");
    state.counters["per_bullet"] = benchmark::Counter(
        static_cast<double>(bulletCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(GameplayFrameHalfLeaving)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
