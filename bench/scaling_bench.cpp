// scaling_bench.cpp: what the window costs when the game draws into its playfield
// picture and the picture is scaled to the window, against drawing straight to a
// window of the playfield's size: a gameplay frame (background and N hostile bullets)
// with raylib and its real renderer. Needs a display: scripts/scaling-bench.sh runs it
// on a private Xvfb. Frames are not paced, and each ends with the buffer swap.
#include <benchmark/benchmark.h>

#include "raylib.h"
#include "rlgl.h"

namespace {

Texture2D background, bullet;
RenderTexture2D playfield;

void drawField(int bullets)
{
    ClearBackground(BLACK);
    DrawTexturePro(background, {0, 0, 800, 1920}, {0, 960, 800, 1920}, {0, 1920}, 0, WHITE);
    for (int i = 0; i < bullets; ++i) {
        float x = static_cast<float>(i * 37 % 800), y = static_cast<float>(i * 53 % 960);
        DrawTexturePro(bullet, {0, 0, 20, 20}, {x, y, 20, 20}, {10, 10}, 0, WHITE);
    }
}

void Straight(benchmark::State &state)
{
    SetWindowSize(800, 960);
    for (auto _ : state) {
        BeginDrawing();
        drawField(static_cast<int>(state.range(0)));
        EndDrawing();
    }
}

// As the game's window does it: into the picture, then the picture into the window.
void Scaled(benchmark::State &state)
{
    int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    SetWindowSize(width, height);
    float scale = static_cast<float>(height) / 960;
    SetTextureFilter(playfield.texture,
                     scale == static_cast<int>(scale) ? TEXTURE_FILTER_POINT : TEXTURE_FILTER_BILINEAR);
    for (auto _ : state) {
        BeginDrawing();
        BeginTextureMode(playfield);
        drawField(static_cast<int>(state.range(0)));
        EndTextureMode();
        ClearBackground(BLACK);
        rlSetBlendFactors(RL_ONE, RL_ZERO, RL_FUNC_ADD);
        BeginBlendMode(BLEND_CUSTOM);
        DrawTexturePro(playfield.texture, {0, 0, 800, -960}, {0, 0, 800 * scale, 960 * scale}, {0, 0}, 0, WHITE);
        EndBlendMode();
        EndDrawing();
    }
}

// Whole-number scales can be copied pixel for pixel instead of drawn as a picture.
void Copied(benchmark::State &state)
{
    int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    SetWindowSize(width, height);
    for (auto _ : state) {
        BeginDrawing();
        BeginTextureMode(playfield);
        drawField(static_cast<int>(state.range(0)));
        EndTextureMode();
        rlBindFramebuffer(RL_READ_FRAMEBUFFER, playfield.id);
        rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
        rlBlitFramebuffer(0, 0, 800, 960, 0, 0, width, height, 0x00004000);
        rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
        EndDrawing();
    }
}

} // namespace

int main(int argc, char **argv)
{
    SetTraceLogLevel(LOG_WARNING);
    InitWindow(800, 960, "Vornak scaling benchmark");
    SetTargetFPS(0);
    background = LoadTexture("resources/stageBackground.png");
    bullet = LoadTexture("resources/enemyShot.png");
    playfield = LoadRenderTexture(800, 960);
    for (int bullets : {1000, 4000}) {
        benchmark::RegisterBenchmark("Straight/800x960", Straight)->Arg(bullets)->Unit(benchmark::kMillisecond);
        for (auto size : {std::pair{800, 960}, std::pair{1600, 1920}})
            benchmark::RegisterBenchmark(
                ("Copied/" + std::to_string(size.first) + "x" + std::to_string(size.second)).c_str(), Copied)
                ->Args({bullets, size.first, size.second})
                ->Unit(benchmark::kMillisecond);
        for (auto size : {std::pair{800, 960}, std::pair{640, 768}, std::pair{1600, 1920}})
            benchmark::RegisterBenchmark(
                ("Scaled/" + std::to_string(size.first) + "x" + std::to_string(size.second)).c_str(), Scaled)
                ->Args({bullets, size.first, size.second})
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CloseWindow();
    return 0;
}
