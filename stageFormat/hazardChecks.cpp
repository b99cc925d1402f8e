// hazardChecks.cpp: lines that read as written and still do what the author hardly
// meant: a firing enemy whose path brings it near where the ship starts (its shots
// then come from so close that they cannot be dodged), and a bullet that leaves the
// game before it is ever drawn where the field shows it.
#include <algorithm>
#include <cmath>

#include "hazardChecks.h"
#include "headers/rules.h"

namespace {

// The ship's heart at the start of a run: the middle of its hurt box.
constexpr double heartX = shipStartX + shipHurtSize / 2.0, heartY = shipStartY + shipHurtSize / 2.0;
// From this near an aimed shot reaches the ship in a quarter of a second, too soon to
// see it and step aside.
constexpr double reach = aimedShotSpeed * framesPerSecond / 4.0;

// The frames an enemy moving `speed` from `at` stays within [low, high] on one axis.
double framesWithin(double at, double speed, double low, double high)
{
    if (speed > 0) return (high - at) / speed;
    if (speed < 0) return (at - low) / -speed;
    return INFINITY;
}

// The steps k strictly between `from` and `to`: those in which a thing is inside.
struct steps {
    double from, to;
    steps meet(const steps &other) const { return {std::max(from, other.from), std::min(to, other.to)}; }
    bool holdsAWholeStep() const { return std::floor(from) + 1 < to; }
};

// The steps in which a thing at `at` moving `speed` a step is strictly between low
// and high.
steps stepsWithin(double at, double speed, double low, double high)
{
    if (speed == 0) return at > low && at < high ? steps{-INFINITY, INFINITY} : steps{0, 0};
    double a = (low - at) / speed, b = (high - at) / speed;
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

void checkSinkingShooter(const lineContext &at, const spawnReading &spawn)
{
    std::string_view type = spawn.type();
    if (!firesAtShip(type)) return;
    double x = spawn.x, y = spawn.y, mx = spawn.momentumX, my = spawn.momentumY;
    double lasts = std::min(framesWithin(x, mx, enemyLeft, enemyRight), framesWithin(y, my, enemyTop, enemyBottom));
    double speedSquared = mx * mx + my * my;
    double nearest = speedSquared == 0 ? 0 : ((heartX - x) * mx + (heartY - y) * my) / speedSquared;
    nearest = std::clamp(nearest, 0.0, std::isfinite(lasts) ? std::floor(lasts) : 0.0);
    double distance = std::hypot(x + nearest * mx - heartX, y + nearest * my - heartY);
    if (distance > reach) return;
    long long frame = std::llround(nearest);
    at.add(severity::warning, "sinking-shooter", spawn.fields[fieldX].offset,
           "this " + std::string(type) + " comes within " + numberText(std::llround(distance)) +
               " pixels of where the ship starts (" + numberText(std::llround(heartX)) + ", " +
               numberText(std::llround(heartY)) + ")" +
               (frame > 0 ? " " + numberText(frame) + " frames after it comes out" : std::string(" as it comes out")) +
               ": its shots from there reach the ship too soon to be dodged; send it across the upper screen, or "
               "down at a slant so that it leaves by a side");
}

void checkNeverSeen(const lineContext &at, const spawnReading &spawn)
{
    if (spawn.size <= 0 || spawn.momentumY == 0) return;
    // The bullet pass drops a bullet that stands past a limit at the start of a frame,
    // and else moves it and draws it: it is drawn after 1 to `drawn` steps. The box it
    // hurts in (reaching `size` each way) holds its picture, and a bullet whose box
    // only just reaches the field is part of a pattern that is seen.
    double y = spawn.y, my = spawn.momentumY, half = spawn.size;
    double drawn = std::ceil(my > 0 ? (bulletBottom - y) / my : (y - bulletTop) / -my);
    steps within = stepsWithin(spawn.x, spawn.momentumX, -half, fieldWidth + half)
                       .meet(stepsWithin(y, my, -half, fieldHeight + half))
                       .meet({0, drawn + 1});
    if (within.holdsAWholeStep()) return;
    at.add(severity::warning, "never-seen", spawn.fields[fieldY].offset,
           "this bullet leaves before it is ever drawn on the field, or could hurt there: of size " +
               numberText(static_cast<long long>(spawn.size)) + ", moving (" + numberText(spawn.momentumX) + ", " +
               numberText(spawn.momentumY) + ") a frame from (" + numberText(spawn.x) + ", " + numberText(spawn.y) +
               "), and is gone past y = " +
               numberText(static_cast<long long>(spawn.momentumY < 0 ? bulletTop : bulletBottom)) + " first");
}
