// shapes.cpp: the patterns that come out at once (ring, fan, wall) and the ones that
// keep a beat (stream, spiral), as planned bullets handed to the layout.
#include <cmath>
#include <numbers>

#include "../../headers/rules.h"
#include "layout.h"
#include "options.h"
#include "pattern.h"

namespace {

// A bullet starting `from` pixels out from (x, y) along the heading `degrees`, moving `speed` a
// frame the same way and appearing on frame `born`: degrees 90, from 10 and speed 3 give a start
// of about (x, y + 10) and a velocity of about (0, 3).
plannedBullet along(double x, double y, double degrees, double speed, double from, int born, int size)
{
    double radians = degrees * std::numbers::pi / 180;
    double c = std::cos(radians), s = std::sin(radians);
    return {x + from * c, y + from * s, speed * c, speed * s, born, size};
}

// The pattern's comment and a count line go before the laid-out lines. The whole text is then run
// through the checker, and on a problem the lines are cleared so that only the error goes out,
// while frames, bullets and nudged keep their counts.
patternLines finish(const std::string &comment, const std::vector<plannedBullet> &bullets, int lastFrame = 0)
{
    patternLines out;
    laidOut laid = layOut(bullets, lastFrame);
    out.lines.push_back(comment);
    // The clause is added only when the layout changed at least one bullet.
    std::string nudged = laid.nudged == 0
                             ? ""
                             : "; " + std::to_string(laid.nudged) +
                                   " nearly level ones fall or rise a little faster, to leave within a minute";
    out.lines.push_back("# " + std::to_string(bullets.size()) + " bullets over " + std::to_string(laid.frames) +
                        " frames; it starts on a frame's first read, as after an even number of units" + nudged);
    out.lines.insert(out.lines.end(), laid.lines.begin(), laid.lines.end());
    out.frames = laid.frames;
    out.bullets = static_cast<int>(bullets.size());
    out.nudged = laid.nudged;
    out.error = checkerProblem(out);
    if (!out.error.empty()) out.lines.clear();
    return out;
}

} // namespace

patternLines ringPattern(const ringOptions &o)
{
    optionProblems problems;
    problems.count("count", o.count);
    problems.place(o.x, o.y);
    problems.speed(o.speed);
    problems.degrees("angle", o.angle);
    problems.within("radius", o.radius, 0, farthest);
    problems.count("size", o.size);
    if (!problems.empty()) return problems.result();
    double step = 360.0 / o.count;
    // Any negative angle turns the ring half a step off zero: count 4 gives step 90 and headings
    // 45, 135, 225 and 315.
    double first = o.angle < 0 ? step / 2 : o.angle;
    std::vector<plannedBullet> bullets;
    for (int i = 0; i < o.count; ++i)
        bullets.push_back(along(o.x, o.y, first + i * step, o.speed, o.radius, 0, o.size));
    // The comment records `first`, the heading really used, not the angle as given.
    return finish(patternComment("ring", {{"count", o.count},
                                          {"x", o.x},
                                          {"y", o.y},
                                          {"speed", o.speed},
                                          {"angle", first},
                                          {"radius", o.radius},
                                          {"size", o.size}}),
                  bullets);
}

patternLines fanPattern(const fanOptions &o)
{
    optionProblems problems;
    problems.count("count", o.count);
    problems.place(o.x, o.y);
    problems.coordinate("at-x", o.atX);
    problems.coordinate("at-y", o.atY);
    // The aim comes from the vector between the two points, which has no direction when they
    // coincide.
    if (o.atX == o.x && o.atY == o.y) problems.add("--at-x and --at-y must be another point than --x and --y");
    problems.within("spread", o.spread, 0, mostDegrees);
    problems.speed(o.speed);
    problems.count("size", o.size);
    if (!problems.empty()) return problems.result();
    // The heading toward (at-x, at-y) in degrees, from -180 to 180.
    double aim = std::atan2(o.atY - o.y, o.atX - o.x) * 180 / std::numbers::pi;
    // The spread is shared over count - 1 gaps so that the outer bullets lie half the spread
    // either side of the aim. Count 7 and spread 90 give step 15, the first at aim - 45 and the
    // last at aim + 45. A single bullet goes straight at the aim.
    double step = o.count > 1 ? o.spread / (o.count - 1) : 0;
    double first = aim - (o.count > 1 ? o.spread / 2 : 0);
    std::vector<plannedBullet> bullets;
    for (int i = 0; i < o.count; ++i) bullets.push_back(along(o.x, o.y, first + i * step, o.speed, 0, 0, o.size));
    return finish(patternComment("fan", {{"count", o.count},
                                         {"x", o.x},
                                         {"y", o.y},
                                         {"at-x", o.atX},
                                         {"at-y", o.atY},
                                         {"spread", o.spread},
                                         {"speed", o.speed},
                                         {"size", o.size}}),
                  bullets);
}

patternLines wallPattern(const wallOptions &o)
{
    optionProblems problems;
    problems.finite("from-x", o.fromX);
    problems.finite("to-x", o.toX);
    if (o.toX < o.fromX) problems.add("--to-x must not be left of --from-x");
    problems.positive("spacing", o.spacing);
    problems.within("spacing", o.spacing, 0, farthest);
    problems.startY(o.y);
    problems.speed(o.speed);
    problems.coordinate("gap-x", o.gapX);
    problems.atLeast("gap-width", o.gapWidth, 0);
    problems.count("size", o.size);
    if (!problems.empty()) return problems.result();
    // Tested before the loop, so that a tiny spacing cannot make the loop push an unbounded number
    // of bullets.
    if ((o.toX - o.fromX) / o.spacing > mostBullets)
        return problems.fail("the wall has room for more than " + std::to_string(mostBullets) +
                             " bullets: give a larger --spacing");
    std::vector<plannedBullet> bullets;
    // A little slack, so that 0 to 800 by 40 takes 800 although the sum drifts.
    for (int i = 0; o.fromX + i * o.spacing <= o.toX + 1e-9; ++i) {
        double x = o.fromX + i * o.spacing;
        // A bullet is left out when its centre is less than half the gap's width from gap-x. Gap-x
        // 300 and width 120 drop 240 < x < 360: with spacing 40 from 0, the bullets at 280 and 320
        // go, while those at 240 and 360 stay.
        if (std::fabs(x - o.gapX) < o.gapWidth / 2) continue;
        // Falls straight: no sideways speed, and all of the wall is born on frame 0.
        bullets.push_back({x, o.y, 0, o.speed, 0, o.size});
    }
    // Reached when the gap covers every position of the wall.
    if (bullets.empty()) return problems.fail("the gap leaves no bullet in the wall");
    return finish(patternComment("wall", {{"from-x", o.fromX},
                                          {"to-x", o.toX},
                                          {"spacing", o.spacing},
                                          {"y", o.y},
                                          {"speed", o.speed},
                                          {"gap-x", o.gapX},
                                          {"gap-width", o.gapWidth},
                                          {"size", o.size}}),
                  bullets);
}

patternLines streamPattern(const streamOptions &o)
{
    optionProblems problems;
    problems.place(o.x, o.y);
    problems.degrees("angle", o.angle);
    problems.degrees("turn", o.turn);
    problems.speed(o.speed);
    problems.count("every", o.every);
    problems.positive("seconds", o.seconds);
    problems.count("size", o.size);
    if (!problems.empty()) return problems.result();
    // One bullet every `every` frames over the time, with floor dropping a part interval: 2
    // seconds and every 3 at 60 frames a second give 40.
    double wanted = std::floor(o.seconds * framesPerSecond / o.every);
    // Tested on the double before the cast, so that a huge seconds cannot overflow the int.
    if (wanted > mostBullets) return problems.tooMany(wanted);
    // At least one bullet, even when the time is shorter than one interval.
    int count = std::max(1, static_cast<int>(wanted));
    std::vector<plannedBullet> bullets;
    for (int i = 0; i < count; ++i)
        bullets.push_back(along(o.x, o.y, o.angle + i * o.turn, o.speed, 0, i * o.every, o.size));
    // The last frame passed is count × every, one interval past the last bullet's birth at (count
    // - 1) × every.
    return finish(patternComment("stream", {{"x", o.x},
                                            {"y", o.y},
                                            {"angle", o.angle},
                                            {"turn", o.turn},
                                            {"speed", o.speed},
                                            {"every", o.every},
                                            {"seconds", o.seconds},
                                            {"size", o.size}}),
                  bullets, count * o.every);
}

patternLines spiralPattern(const spiralOptions &o)
{
    optionProblems problems;
    problems.place(o.x, o.y);
    problems.count("arms", o.arms);
    problems.degrees("angle", o.angle);
    problems.degrees("step", o.step);
    problems.speed(o.speed);
    problems.positive("seconds", o.seconds);
    problems.count("size", o.size);
    if (!problems.empty()) return problems.result();
    // Two lines come out a frame, so a ring of more than two arms takes more frames:
    // one ring every so many, turned by the step of each of them.
    int every = (o.arms + 1) / 2;
    // One ring every `every` frames: with 5 arms every is 3, so 4 seconds at 60 frames a second
    // give 80 rings of 5, 400 bullets.
    double wanted = std::floor(o.seconds * framesPerSecond / every);
    // The product is tested in double, before any cast to int.
    if (wanted * o.arms > mostBullets) return problems.tooMany(wanted * o.arms);
    int rings = std::max(1, static_cast<int>(wanted));
    std::vector<plannedBullet> bullets;
    for (int r = 0; r < rings; ++r)
        for (int j = 0; j < o.arms; ++j)
            bullets.push_back(
                along(o.x, o.y, o.angle + o.step * r * every + 360.0 * j / o.arms, o.speed, 0, r * every, o.size));
    return finish(patternComment("spiral", {{"x", o.x},
                                            {"y", o.y},
                                            {"arms", o.arms},
                                            {"angle", o.angle},
                                            {"step", o.step},
                                            {"speed", o.speed},
                                            {"seconds", o.seconds},
                                            {"size", o.size}}),
                  bullets, rings * every);
}
