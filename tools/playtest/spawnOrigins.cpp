// spawnOrigins.cpp: the stage's timeline and the line each bullet came from.
#include "spawnOrigins.h"

#include <algorithm>
#include <cmath>

#include "headers/rules.h"
#include "stageFormat/stageCheck.h"

namespace {

// Where a thing that moves by its momentum once a frame stands after `moves` moves,
// near enough: the game adds the momentum each frame.
double after(float start, float momentum, long long moves)
{
    return static_cast<double>(start) + static_cast<double>(momentum) * static_cast<double>(moves);
}

bool near(double a, double b) { return std::fabs(a - b) <= 1.0; }

} // namespace

stageTimeline readTimeline(const std::filesystem::path &file)
{
    stageTimeline timeline;
    auto onRow = [&](const timelineRow &row) {
        const lineVerdict &v = row.verdict;
        if (v.kind == lineVerdict::skipped) return;
        ++timeline.lines;
        bool spawns = v.kind == lineVerdict::spawnsEnemy || v.kind == lineVerdict::spawnsBullet;
        if (spawns || v.kind == lineVerdict::waits) ++timeline.doing;
        if (!spawns) return;
        timeline.spawns.push_back({row.line, row.firstFrame, v.kind == lineVerdict::spawnsBullet, firesAtShip(v.type),
                                   v.x, v.y, v.momentumX, v.momentumY, v.size});
    };
    stageReport report = checkStageFile(file, {}, onRow, sourceKept::excerpt, 0);
    timeline.frames = report.summary.frames;
    timeline.readable = report.readable;
    return timeline;
}

std::size_t originLine(const stageTimeline &timeline, const bullet &b, long long frame)
{
    long long born = frame - b.lifetime + 1;
    double fromX = after(b.posX, -b.momentumX, b.lifetime);
    double fromY = after(b.posY, -b.momentumY, b.lifetime);
    auto first = std::lower_bound(timeline.spawns.begin(), timeline.spawns.end(), born,
                                  [](const spawnRow &row, long long f) { return row.frame < f; });
    for (auto row = first; row != timeline.spawns.end() && row->frame == born; ++row)
        if (row->isBullet && row->momentumX == b.momentumX && row->momentumY == b.momentumY &&
            static_cast<float>(row->size) == b.sizeX)
            return row->line;
    // An aimed shot leaves from where its enemy stands after its move of that frame.
    for (auto row = timeline.spawns.begin(); row != first; ++row) {
        if (!row->fires) continue;
        long long moves = born - row->frame + 1;
        if (near(after(row->x, row->momentumX, moves), fromX) && near(after(row->y, row->momentumY, moves), fromY))
            return row->line;
    }
    return 0;
}
