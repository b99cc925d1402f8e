// difficultyPlot.h: a playtest's difficulty as a picture: a bar a second, as tall as
// the share of the player's moves that are hit then and coloured from calm to hot,
// over a time axis; the three hardest seconds marked with their time, the moment
// every route was hit as a dashed line, and the verdict as the title.
#pragma once

#include <string>

#include "frameRenderer.h"
#include "playtestReader.h"

namespace difficultyPlot {

// The bars stand on plotBottom, two pixels a point of difficulty, and share the
// plot's width from plotLeft: pixelsPerSecond each, stretched to fill the narrowest
// plot or squeezed into the widest (ten minutes at full width; past them a column
// shows the hardest of its seconds).
constexpr int pixelsPerSecond = 6;
constexpr int plotLeft = 56, plotRight = 24;
constexpr int leastPlotWidth = 720, mostPlotWidth = 3600;
constexpr int plotTop = 112, plotHeight = 200, plotBottom = plotTop + plotHeight;
constexpr int height = plotBottom + 32;

constexpr Color background = {24, 24, 32, 255};
// A bar's colour runs from calm through warm (at 50) to hot (at 100).
constexpr Color calm = {64, 200, 250, 255}, warm = {253, 249, 0, 255}, hot = {230, 41, 55, 255};

// The picture's width for a playtest of `seconds`.
int widthFor(std::size_t seconds);

// The verdict, as the title says it: "stage1: cleared by a player who reacts in 10 frames".
std::string title(const playtestSummary &playtest, const std::string &name);

// The plot, its texts in the renderer's font (none without one). The caller unloads it.
Image compose(const playtestSummary &playtest, const std::string &name, frameRenderer &renderer);

} // namespace difficultyPlot
