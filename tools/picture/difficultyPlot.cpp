// difficultyPlot.cpp: the plot is drawn column by column, so that a stage longer
// than the widest plot still gives each column one bar (the hardest second it holds)
// and the picture's size never grows with the stage past the widest.
#include "difficultyPlot.h"

#include <algorithm>
#include <array>
#include <vector>

#include "traceFrames.h"

namespace difficultyPlot {

namespace {

const Color gridColor = {52, 52, 68, 255};
const Color axisColor = {110, 110, 130, 255};
const Color noteColor = {170, 170, 185, 255};
constexpr int margin = 12;
constexpr float titleSize = 20, captionSize = 15;
constexpr int labelRow = 16; // a caption's height, for stacking marks that would meet

// The columns `first` to `last` (not included) that a second takes of the plot's `width`.
struct span {
    int first, last;
};

span spanOf(std::size_t second, std::size_t count, int width)
{
    std::size_t n = std::max<std::size_t>(count, 1), w = static_cast<std::size_t>(width);
    int first = static_cast<int>(second * w / n);
    return {first, std::max(first + 1, static_cast<int>((second + 1) * w / n))};
}

int plotWidthFor(std::size_t seconds)
{
    std::size_t wanted = seconds * pixelsPerSecond;
    return static_cast<int>(std::clamp<std::size_t>(wanted, leastPlotWidth, mostPlotWidth));
}

Color blend(Color a, Color b, int k, int of)
{
    auto mix = [&](unsigned char from, unsigned char to) {
        return static_cast<unsigned char>(from + (to - from) * k / of);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

Color colorOf(int difficulty)
{
    int d = std::clamp(difficulty, 0, 100);
    return d <= 50 ? blend(calm, warm, d, 50) : blend(warm, hot, d - 50, 50);
}

int barHeight(int difficulty) { return difficulty * plotHeight / 100; }

// Each column's difficulty: the hardest second it shows, -1 for none. A bar wide
// enough keeps its last column clear, so that neighbours stay apart.
std::vector<int> columnsOf(const std::vector<int> &seconds, int width)
{
    std::vector<int> columns(static_cast<std::size_t>(width), -1);
    for (std::size_t s = 0; s < seconds.size(); ++s) {
        span at = spanOf(s, seconds.size(), width);
        if (at.last - at.first >= 4) --at.last;
        for (int x = at.first; x < at.last && x < width; ++x) columns[x] = std::max(columns[x], seconds[s]);
    }
    return columns;
}

void drawBars(Image &plot, const std::vector<int> &seconds, int width)
{
    std::vector<int> columns = columnsOf(seconds, width);
    for (int x = 0; x < width; ++x) {
        int h = columns[x] > 0 ? barHeight(columns[x]) : 0;
        if (h > 0) ImageDrawRectangle(&plot, plotLeft + x, plotBottom - h, 1, h, colorOf(columns[x]));
    }
}

void drawGrid(Image &plot, int width, frameRenderer &renderer)
{
    for (int percent : {25, 50, 75, 100})
        ImageDrawRectangle(&plot, plotLeft, plotBottom - barHeight(percent), width, 1, gridColor);
    for (int percent : {50, 100}) {
        std::string label = std::to_string(percent) + "%";
        float x = plotLeft - 6 - renderer.textWidth(label, captionSize);
        renderer.drawText(plot, label, {x, float(plotBottom - barHeight(percent) - 7)}, captionSize, noteColor);
    }
}

// The marks' spacing: the shortest step of these that leaves room for its time; a
// stage shorter than the shortest is marked every second.
int tickStep(std::size_t count, double secondWidth)
{
    if (count < 10) return 1;
    static constexpr std::array steps = {10, 30, 60, 120, 300, 600, 1800, 3600, 7200, 21600, 43200, 86400};
    for (int step : steps)
        if (step * secondWidth >= 56) return step;
    return steps.back();
}

std::string secondText(std::size_t second)
{
    return clockText(static_cast<long long>(second) * framesPerSecond, framesPerSecond);
}

// A caption centred on x, kept within the picture.
float centredAt(int x, float textWidth, int pictureWidth)
{
    return std::clamp(float(x) - textWidth / 2, 0.0f, std::max(0.0f, float(pictureWidth) - textWidth));
}

void drawTimeAxis(Image &plot, std::size_t count, int width, frameRenderer &renderer)
{
    ImageDrawRectangle(&plot, plotLeft, plotBottom, width, 1, axisColor);
    std::size_t step =
        static_cast<std::size_t>(tickStep(count, double(width) / double(std::max<std::size_t>(count, 1))));
    for (std::size_t t = 0; t <= count; t += step) {
        int x = plotLeft + spanOf(t, count, width).first;
        ImageDrawRectangle(&plot, std::min(x, plotLeft + width - 1), plotBottom, 1, 5, axisColor);
        std::string label = secondText(t);
        float labelX = centredAt(x, renderer.textWidth(label, captionSize), plot.width);
        renderer.drawText(plot, label, {labelX, float(plotBottom + 8)}, captionSize, noteColor);
    }
}

void drawHit(Image &plot, const playtestSummary &playtest, int width)
{
    if (playtest.hitFrame < 0) return;
    double second = double(playtest.hitFrame) / framesPerSecond;
    int x =
        plotLeft + std::min(width - 1, int(second * width / double(std::max<std::size_t>(playtest.seconds.size(), 1))));
    for (int y = plotTop; y < plotBottom; y += 6) ImageDrawRectangle(&plot, x, y, 1, 3, RAYWHITE);
}

// Each hardest second's time above its bar, on the background so that the bars
// beside it do not hide it; a time that would cover one already placed goes a row
// higher.
void drawHardest(Image &plot, const playtestSummary &playtest, int width, frameRenderer &renderer)
{
    std::vector<Rectangle> placed;
    for (std::size_t second : playtest.hardest) {
        span at = spanOf(second, playtest.seconds.size(), width);
        int x = plotLeft + (at.first + at.last) / 2;
        int top = plotBottom - barHeight(playtest.seconds[second]);
        ImageDrawRectangle(&plot, x - 2, top - 4, 5, 2, RAYWHITE);
        std::string label = secondText(second);
        float w = renderer.textWidth(label, captionSize);
        Rectangle box = {centredAt(x, w, plot.width), float(top - 6 - labelRow), w, float(labelRow)};
        auto meets = [&](const Rectangle &other) { return CheckCollisionRecs(box, other); };
        while (std::any_of(placed.begin(), placed.end(), meets)) box.y -= labelRow;
        placed.push_back(box);
        ImageDrawRectangle(&plot, int(box.x) - 2, int(box.y), int(w) + 4, labelRow, background);
        renderer.drawText(plot, label, {box.x, box.y}, captionSize, RAYWHITE);
    }
}

} // namespace

int widthFor(std::size_t seconds) { return plotLeft + plotWidthFor(seconds) + plotRight; }

std::string title(const playtestSummary &playtest, const std::string &name)
{
    if (playtest.cleared)
        return name + ": cleared by a player who reacts in " + std::to_string(playtest.reaction) + " frames";
    if (playtest.stopped) return name + ": stopped at " + playtest.time + ", before the end";
    return name + ": not cleared: every route is hit" + (playtest.hitFrame < 0 ? "" : " at " + playtest.hitTime);
}

Image compose(const playtestSummary &playtest, const std::string &name, frameRenderer &renderer)
{
    int width = plotWidthFor(playtest.seconds.size());
    Image plot = GenImageColor(widthFor(playtest.seconds.size()), height, background);
    renderer.drawText(plot, title(playtest, name), {float(margin), 10}, titleSize, YELLOW);
    renderer.drawText(plot, "each second's difficulty: the share of the player's moves that are hit",
                      {float(margin), 38}, captionSize, noteColor);
    drawGrid(plot, width, renderer);
    drawBars(plot, playtest.seconds, width);
    drawTimeAxis(plot, playtest.seconds.size(), width, renderer);
    drawHit(plot, playtest, width);
    drawHardest(plot, playtest, width, renderer);
    return plot;
}

} // namespace difficultyPlot
