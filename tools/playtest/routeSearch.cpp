// routeSearch.cpp: trying moves and keeping routes.
#include "routeSearch.h"

#include <algorithm>
#include <cmath>

#include "headers/game.h"
#include "moves.h"
#include "shell/run/leaving.h"
#include "shell/seam/seam.h"

namespace {

// The gap between the ship's hurt box and the nearest hostile bullet's box, in whole
// pixels from 0 (touching) up to farEnough.
int nearestBullet()
{
    // The gap is the largest of the four axis separations. It is positive only when the boxes are
    // apart on some axis. For example, a bullet whose left edge is 110 next to a ship whose right
    // edge is 100 gives 10. Overlapping boxes give 0 or less, which is returned as 0.
    box ship = hurtBox(game.character);
    float nearest = farEnough;
    for (const bullet &b : game.bullets) {
        if (b.playerBullet) continue;
        box hit = bulletBox(b);
        float gap =
            std::max({hit.left - ship.right, ship.left - hit.right, hit.top - ship.bottom, ship.top - hit.bottom});
        if (gap < nearest) nearest = gap;
    }
    return nearest <= 0 ? 0 : static_cast<int>(nearest);
}

std::vector<std::size_t> linesTouching(const stageTimeline &timeline, long long frame)
{
    std::vector<std::size_t> lines;
    box ship = hurtBox(game.character);
    for (const bullet &b : game.bullets) {
        if (b.playerBullet || !overlaps(bulletBox(b), ship)) continue;
        std::size_t line = originLine(timeline, b, frame);
        if (line != 0 && std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

// Because horizon is the larger of reaction and lookahead, a move's own frames always fit inside
// its look ahead; 10 and 30 give 30. The search starts with one route holding zero grazes and
// kills, and the queue front is held for that horizon.
routeSearch::routeSearch(const stageTimeline &timeline, playerSkill skill)
    : timeline(timeline), skill(skill), horizon(std::max(skill.reaction, skill.lookahead)),
      endFrame(timeline.frames + frameAfterLastLine)
{
    routes.push_back(takeRoute({}));
    moment.hold(horizon);
}

void routeSearch::playFrame(int move)
{
    seam::holdKeys(keysOf(move));
    UpdateDrawFrame();
}

// After `played` frames of the stage: whether a route still playing is through it.
bool routeSearch::stageOver(long long played) const { return stageHasEnded() || played >= endFrame; }

// What the move left once its own frames are played: the route it would be kept as.
void routeSearch::noteMoveEnd(moveOutcome &out, const routeState &counts) const
{
    out.score = game.score;
    out.grazes = counts.grazes;
    out.kills = counts.kills;
    out.x = game.character.posX;
    out.y = game.character.posY;
    out.bullets = game.bullets.size();
    out.enemies = game.enemies.size();
}

moveOutcome routeSearch::tryMove(int candidate)
{
    // A candidate of route * moveCount + move picks route number candidate / moveCount and move
    // number candidate % moveCount.
    const routeState &from = routes[static_cast<std::size_t>(candidate / moveCount)];
    int move = candidate % moveCount;
    // Each try restores both the route's own state and the shared state to the held moment, so no
    // try sees what an earlier try played.
    putRoute(from);
    moment.goBack();
    routeState counts = from;
    moveOutcome out;
    out.closest = farEnough;
    for (int f = 0; f < horizon; ++f) {
        int scoreBefore = game.score;
        playFrame(move);
        out.played = f + 1;
        // Grazes and kills are counted only for the move's own frames, up to the next change. The
        // frames after that feed only survived and closest.
        bool own = f < skill.reaction;
        if (own) countFeed(counts, scoreBefore);
        out.closest = std::min(out.closest, nearestBullet());
        bool over = !game.dead && stageOver(now + f + 1);
        // The kept outcome is noted at the move's own end: a hit, the stage's end, or its
        // reaction-th frame. Whichever comes first fixes out.frames.
        if (own && (game.dead || over || f + 1 == skill.reaction)) {
            out.frames = f + 1;
            noteMoveEnd(out, counts);
        }
        if (game.dead) {
            // A hit after the move's own frames leaves hit false but still ends the look ahead,
            // and survived keeps the frames played before the hit.
            out.hit = own;
            if (own) out.hitBy = linesTouching(timeline, now + f);
            break;
        }
        out.survived = f + 1;
        if (over) {
            out.cleared = own;
            // When the stage ends, the whole horizon counts as survived, so the move rates as
            // lasting the full look ahead.
            out.survived = horizon;
            break;
        }
    }
    return out;
}

void routeSearch::keep(const std::vector<int> &picks)
{
    // Each pick is played again for its reaction frames only, without the look ahead, to build the
    // route it becomes. The shared state does not depend on keys, so every pick ends at the same
    // mark.
    std::vector<routeState> kept;
    momentMark next;
    for (int candidate : picks) {
        const routeState &from = routes[static_cast<std::size_t>(candidate / moveCount)];
        putRoute(from);
        moment.goBack();
        routeState counts = from;
        for (int f = 0; f < skill.reaction; ++f) {
            int scoreBefore = game.score;
            playFrame(candidate % moveCount);
            countFeed(counts, scoreBefore);
        }
        kept.push_back(takeRoute(counts));
        next = moment.now();
    }
    routes = std::move(kept);
    // The shared state moves to the next change, its front is held again, and the frame count
    // advances by one change.
    moment.goTo(next);
    moment.hold(horizon);
    now += skill.reaction;
}
