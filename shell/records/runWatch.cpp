// runWatch.cpp: the figures of a run, read off the game's state after each frame.
#include "runWatch.h"

#include <algorithm>
#include <cmath>

#include "../../headers/game.h"
#include "../run/moment.h"

namespace {

// A line of the feed is one frame old at the end of the frame that added it.
int feedLinesAdded()
{
    return static_cast<int>(std::count_if(game.comboVector.begin(), game.comboVector.end(),
                                          [](const combo &c) { return c.lifetime == 1; }));
}

bool shotThere(int lifetime)
{
    return std::any_of(game.bullets.begin(), game.bullets.end(),
                       [&](const bullet &b) { return b.playerBullet && b.lifetime == lifetime; });
}

bool outAt(float x, float y) { return bulletOut(bullet(true, x, y, 1, shotSize, shotSize, 0, 0), fieldHeight); }

// How far apart two boxes are, across or down, whichever is wider: more than 0 when
// they do not touch.
float gapBetween(const box &a, const box &b)
{
    float across = std::max(a.left - b.right, b.left - a.right);
    float down = std::max(a.top - b.bottom, b.top - a.bottom);
    return std::max(across, down);
}

} // namespace

void runWatch::start()
{
    seen = {};
    shotsBefore.clear();
    keepState();
}

// Each line the frame added to the feed is a kill or a graze, and the points it scored
// tell how many of each.
void runWatch::frameRan()
{
    int added = feedLinesAdded();
    int kills = (game.score - scoreBefore - grazePoints * added) / (killPoints - grazePoints);
    seen.frames += 1;
    seen.kills += kills;
    seen.grazes += added - kills;
    countShots(kills);
    noteCloseCalls();
    keepState();
}

// A shot new this frame was fired in it, and so was one that hit an enemy in its first
// frame and left nothing behind: the kills that the shots gone since the frame before
// do not account for. A shot gone either hit an enemy or flew past an edge, which its
// last step, taken once more, shows. (A shot seen once is still near the ship.)
void runWatch::countShots(int kills)
{
    int fresh = static_cast<int>(std::count_if(game.bullets.begin(), game.bullets.end(),
                                               [](const bullet &b) { return b.playerBullet && b.lifetime == 1; }));
    int hitByOlder = 0;
    for (const shot &s : shotsBefore)
        if (!shotThere(s.lifetime + 1) && !outAt(s.x + s.stepX, s.y + s.stepY)) ++hitByOlder;
    seen.shotsFired += fresh + std::max(0, kills - hitByOlder);
    seen.shotsHit += kills;
}

// Every hostile bullet was tested against the ship where the frame left it.
void runWatch::noteCloseCalls()
{
    box heart = hurtBox(game.character);
    for (const bullet &b : game.bullets) {
        if (b.playerBullet || overlaps(bulletBox(b), heart)) continue;
        float gap = gapBetween(bulletBox(b), heart);
        if (std::isfinite(gap) && (!seen.closest || gap < seen.closest->pixels)) seen.closest = {gap, stageFrame()};
    }
}

void runWatch::keepState()
{
    std::vector<shot> now;
    for (const bullet &b : game.bullets) {
        if (!b.playerBullet) continue;
        shot s{b.lifetime, b.posX, b.posY};
        auto before = std::find_if(shotsBefore.begin(), shotsBefore.end(),
                                   [&](const shot &o) { return o.lifetime + 1 == b.lifetime; });
        if (before != shotsBefore.end()) {
            s.stepX = b.posX - before->x;
            s.stepY = b.posY - before->y;
        }
        now.push_back(s);
    }
    shotsBefore = std::move(now);
    scoreBefore = game.score;
}
