// pattern_test.cpp: the bullet patterns. Their lines pair and time as the game reads
// them, check clean, and, run by the headless runner, put every bullet where the
// pattern's ideal shape has it once all are out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>

#include "../../support/fake_assets.h"
#include "../../support/support.h"
#include "pattern.h"
#include "stageFormat/stageCheck.h"

namespace {

struct point {
    double x, y;
};

// Turns an angle in degrees and a length into an x, y offset by cosine and sine. 0 degrees points
// along +x and 90 along +y, so heading(90, 2) is about (0, 2).
point heading(double degrees, double distance)
{
    double r = degrees * std::numbers::pi / 180;
    return {distance * std::cos(r), distance * std::sin(r)};
}

// A pattern, and where its ideal shape has each bullet in frame `frame` (from the
// pattern's first), once all are out.
struct shapeCase {
    const char *name;
    std::function<patternLines()> make;
    // Compared with the trace's positions by nearest match, so the order of this list does not
    // matter.
    std::function<std::vector<point>(int frame)> ideal;
};

std::vector<point> ring(const ringOptions &o, int frame)
{
    std::vector<point> out;
    // A negative angle puts the first bullet half a step round. With 8 bullets the first is at
    // 22.5 degrees and the rest follow 45 apart.
    double first = o.angle < 0 ? 180.0 / o.count : o.angle;
    for (int i = 0; i < o.count; ++i) {
        // Each bullet has already moved once in the frame it appears, hence frame + 1. bigRing's
        // bullets are 12 + 2.5 × (frame + 1) out, 18 degrees apart starting from 9.
        point p = heading(first + i * 360.0 / o.count, o.radius + o.speed * (frame + 1));
        out.push_back({o.x + p.x, o.y + p.y});
    }
    return out;
}

std::vector<point> fan(const fanOptions &o, int frame)
{
    std::vector<point> out;
    // aim is the direction from the origin to the aimed-at point. The bullets are spread evenly
    // over spread degrees centred on it, so wideFan's 7 bullets are 15 degrees apart, from aim -
    // 45 to aim + 45.
    double aim = std::atan2(o.atY - o.y, o.atX - o.x) * 180 / std::numbers::pi;
    for (int i = 0; i < o.count; ++i) {
        point p = heading(aim - o.spread / 2 + i * o.spread / (o.count - 1), o.speed * (frame + 1));
        out.push_back({o.x + p.x, o.y + p.y});
    }
    return out;
}

std::vector<point> wall(const wallOptions &o, int frame)
{
    std::vector<point> out;
    // Columns run from fromX to toX every spacing, dropping any nearer than half gapWidth to gapX,
    // and all fall straight along y. curtain's zero gap width makes the test true for every
    // column, so none are dropped.
    for (double x = o.fromX; x <= o.toX; x += o.spacing)
        if (std::fabs(x - o.gapX) >= o.gapWidth / 2) out.push_back({x, o.y + o.speed * (frame + 1)});
    return out;
}

// Bullet i of a stream comes out in frame i * every, each turned `turn` more.
std::vector<point> stream(const streamOptions &o, int frame)
{
    std::vector<point> out;
    // Counts how many bullets fit in the given seconds at 60 frames a second, with at least one.
    // sprinkler's 1 second every 3 frames gives 20, bullet i born in frame 3i at 60 + 5i degrees.
    int count = std::max(1, static_cast<int>(o.seconds * 60 / o.every));
    // Only bullets already born by frame are listed, each having flown frame - i * every + 1
    // steps.
    for (int i = 0; i < count && i * o.every <= frame; ++i) {
        point p = heading(o.angle + i * o.turn, o.speed * (frame - i * o.every + 1));
        out.push_back({o.x + p.x, o.y + p.y});
    }
    return out;
}

// A ring of arms a frame, turned a step each frame: with more than two arms, a ring
// every (arms + 1) / 2 frames, turned by the frames between.
std::vector<point> spiral(const spiralOptions &o, int frame)
{
    std::vector<point> out;
    // Two arms give every = 1, a ring each frame. fiveArms gives every = 3, and its 0.2 seconds,
    // 12 frames, give 4 rings born in frames 0, 3, 6 and 9, each turned step × born.
    int every = (o.arms + 1) / 2;
    int rings = std::max(1, static_cast<int>(o.seconds * 60 / every));
    for (int born = 0; born < rings * every && born <= frame; born += every)
        for (int j = 0; j < o.arms; ++j) {
            point p = heading(o.angle + o.step * born + 360.0 * j / o.arms, o.speed * (frame - born + 1));
            out.push_back({o.x + p.x, o.y + p.y});
        }
    return out;
}

// Each builder is called by both make and ideal, so both sides of a case see the same options.
ringOptions bigRing()
{
    ringOptions o;
    o.count = 20, o.speed = 2.5, o.angle = 9, o.radius = 12, o.x = 300, o.y = 400;
    return o;
}
fanOptions wideFan()
{
    fanOptions o;
    o.count = 7, o.spread = 90, o.x = 100, o.y = 50, o.atX = 500;
    return o;
}
wallOptions curtain()
{
    wallOptions o;
    o.gapWidth = 0, o.spacing = 36, o.size = 14, o.toX = 792, o.speed = 3;
    return o;
}
streamOptions sprinkler()
{
    streamOptions o;
    o.every = 3, o.turn = 5, o.angle = 60, o.seconds = 1;
    return o;
}
spiralOptions twoArms()
{
    spiralOptions o;
    o.angle = 30, o.step = 2, o.seconds = 0.5;
    return o;
}
spiralOptions fiveArms()
{
    spiralOptions o;
    o.arms = 5, o.angle = 54, o.step = 1, o.seconds = 0.2;
    return o;
}

const std::vector<shapeCase> &shapeCases()
{
    // Built once, on the first call.
    static const std::vector<shapeCase> cases = {
        {"ring", [] { return ringPattern({}); }, [](int f) { return ring({}, f); }},
        {"ring of 20 from a radius", [] { return ringPattern(bigRing()); }, [](int f) { return ring(bigRing(), f); }},
        {"odd ring", [] { return ringPattern({.count = 7, .angle = 10}); },
         [](int f) { return ring({.count = 7, .angle = 10}, f); }},
        {"fan", [] { return fanPattern({}); }, [](int f) { return fan({}, f); }},
        {"wide fan aimed aside", [] { return fanPattern(wideFan()); }, [](int f) { return fan(wideFan(), f); }},
        {"wall with a gap", [] { return wallPattern({}); }, [](int f) { return wall({}, f); }},
        {"closed wall", [] { return wallPattern(curtain()); }, [](int f) { return wall(curtain(), f); }},
        {"stream", [] { return streamPattern({}); }, [](int f) { return stream({}, f); }},
        {"turning stream", [] { return streamPattern(sprinkler()); }, [](int f) { return stream(sprinkler(), f); }},
        {"spiral", [] { return spiralPattern(twoArms()); }, [](int f) { return spiral(twoArms(), f); }},
        {"spiral of five arms", [] { return spiralPattern(fiveArms()); }, [](int f) { return spiral(fiveArms(), f); }},
    };
    return cases;
}

// The frame of the pattern's last bullet: all are out from then on.
long long lastBulletFrame(const patternLines &pattern, stageSummary &summary, std::vector<timelineRow> &rows)
{
    // Runs the pattern's text through the stage checker, collecting every timeline row through the
    // callback; summary and rows go back to the caller.
    std::istringstream in(patternText(pattern));
    summary = checkStageStream(in, "pattern", {}, [&](const timelineRow &r) { rows.push_back(r); }).summary;
    // Keeps the firstFrame of the last spawnsBullet row seen, or -1 when no row spawns a bullet.
    long long last = -1;
    for (const timelineRow &r : rows)
        if (r.verdict.kind == lineVerdict::spawnsBullet) last = r.firstFrame;
    return last;
}

// The centres of the hostile bullets drawn in each frame of a trace.
std::vector<point> bulletsInFrame(const std::string &tracePath, long long wanted)
{
    std::ifstream trace(tracePath);
    std::string line;
    long long frame = -1;
    std::vector<point> out;
    while (std::getline(trace, line)) {
        // A "frame N" line sets the frame that the draw lines after it belong to.
        if (line.rfind("frame ", 0) == 0) frame = std::stoll(line.substr(6));
        if (frame != wanted || line.rfind("DrawTexturePro \"resources/enemyShot.png\"", 0) != 0) continue;
        // After the texture's closing quote come four source-rectangle numbers, read and dropped,
        // then the destination x and y, kept.
        std::istringstream words(line.substr(line.rfind('"') + 1));
        double source[4], dest[2];
        for (double &v : source) words >> v;
        words >> dest[0] >> dest[1];
        out.push_back({dest[0], dest[1]});
    }
    return out;
}

} // namespace

// The shape test below uses the GameTest fixture; the other tests in this file need no fixture.
class PatternShape : public GameTest {};

TEST(Pattern, LinesPairAndTimeAsTheGameReadsThem)
{
    for (const shapeCase &c : shapeCases()) {
        patternLines pattern = c.make();
        ASSERT_EQ(pattern.error, "") << c.name;
        EXPECT_EQ(pattern.nudged, 0) << c.name;
        ASSERT_GE(pattern.lines.size(), 2u);
        EXPECT_EQ(pattern.lines[0].rfind("# vornak-pattern ", 0), 0u) << c.name;
        stageSummary summary;
        std::vector<timelineRow> rows;
        // The returned frame is unused here; only summary and rows are wanted.
        lastBulletFrame(pattern, summary, rows);
        // Whole frames: the lines after the pattern pair as they did before it.
        EXPECT_EQ(summary.units % 2, 0) << c.name;
        // The checker's frame count must equal the frame count the pattern reports.
        EXPECT_EQ(summary.frames, pattern.frames) << c.name;
        EXPECT_EQ(summary.errors + summary.warnings, 0) << c.name;
        std::size_t i = 0;
        for (const timelineRow &row : rows) {
            while (pattern.lines[i].empty() || pattern.lines[i][0] == '#') ++i;
            bool marked = pattern.lines[i][0] == '&';
            bool pairedBullet = row.sameFrameAsPrevious && row.verdict.kind == lineVerdict::spawnsBullet;
            // A bullet that shares the frame of the line before carries the mark, and no other.
            EXPECT_EQ(marked, pairedBullet) << c.name << ": " << pattern.lines[i];
            ++i;
        }
    }
}

TEST(Pattern, NearlyLevelBulletsAreNudgedToLeaveWithinAMinute)
{
    // Thirty-six bullets at speed 1 from angle 0 include ones at 0 and 180 degrees. The pattern
    // must nudge some, and the checker must then raise no warning.
    patternLines pattern = ringPattern({.count = 36, .speed = 1, .angle = 0});
    ASSERT_EQ(pattern.error, "");
    EXPECT_GT(pattern.nudged, 0);
    std::istringstream in(patternText(pattern));
    EXPECT_EQ(checkStageStream(in, "ring").summary.warnings, 0);
}

TEST(Pattern, OptionsThatMakeNoPatternSaySo)
{
    const struct {
        // Each case builds its pattern with designated initializers, leaving every other option at
        // its default.
        patternLines made;
        const char *says;
    } cases[] = {
        {ringPattern({.count = 0}), "--count needs a whole number from 1 to 2000, not 0"},
        {ringPattern({.speed = 0}), "--speed needs a number above 0"},
        {ringPattern({.y = -100}), "--y -100 is past the bullets' limits"},
        {ringPattern({.x = NAN}), "--x needs a number"},
        // Started along their paths, the upper bullets would start past the top.
        {ringPattern({.count = 40, .y = -40}), "does not check clean"},
        {fanPattern({.atX = 400, .atY = 100}), "another point"},
        {wallPattern({.gapWidth = 2000}), "the gap leaves no bullet"},
        {wallPattern({.fromX = 500, .toX = 100}), "--to-x must not be left of --from-x"},
        {wallPattern({.toX = 1e9, .spacing = 0.001, .gapWidth = 1e12}), "room for more than 2000 bullets"},
        {streamPattern({.every = 0}), "--every needs"},
        {streamPattern({.seconds = 1e12}), "more than 2000"},
        {spiralPattern({.arms = 0}), "--arms needs"},
        // Out of any sane range: said with the range, never printed as hundreds of digits.
        {fanPattern({.spread = 1e300}), "--spread needs a number from 0 to 360, not 1e+300"},
        {fanPattern({.spread = -1}), "--spread needs a number from 0 to 360, not -1"},
        {fanPattern({.atY = 1e300}), "--at-y needs a number from -10000 to 10000, not 1e+300"},
        {ringPattern({.angle = 720}), "--angle needs a number from -360 to 360, not 720"},
        {ringPattern({.x = 1e300}), "--x needs a number from -10000 to 10000, not 1e+300"},
        {ringPattern({.speed = 1e300}), "--speed needs a number from 0 to 10000, not 1e+300"},
        {ringPattern({.radius = 1e20}), "--radius needs a number from 0 to 10000, not 1e+20"},
        {streamPattern({.turn = -1e300}), "--turn needs a number from -360 to 360, not -1e+300"},
        {spiralPattern({.step = NAN}), "--step needs a number from -360 to 360, not nan"},
        {wallPattern({.spacing = 1e300}), "--spacing needs a number from 0 to 10000, not 1e+300"},
        {wallPattern({.gapX = 1e12}), "--gap-x needs a number from -10000 to 10000, not 1e+12"},
        {streamPattern({.seconds = 1e300}), "that makes 1.5e+301 bullets"},
    };
    for (const auto &c : cases) {
        // The error need only contain says, and no lines may come with an error.
        EXPECT_NE(c.made.error.find(c.says), std::string::npos) << c.made.error << " | " << c.says;
        EXPECT_TRUE(c.made.lines.empty());
    }
}

TEST_F(PatternShape, BulletsInTheTraceMakeTheIdealShapeOnceAllAreOut)
{
    // The headless runs need the texture, font and sound files in place first.
    fake_assets::writeTexturesAndFont();
    fake_assets::writeSounds();
    for (const shapeCase &c : shapeCases()) {
        patternLines pattern = c.make();
        stageSummary summary;
        std::vector<timelineRow> rows;
        // all is the frame of the pattern's last bullet, from which every bullet is out.
        long long all = lastBulletFrame(pattern, summary, rows);
        // The case's name goes into the stage file as a leading # line, ahead of the pattern's
        // lines.
        fake_assets::writeFile("stageData/shape.lvl", "# " + std::string(c.name) + "\n" + patternText(pattern));
        // With --stage the trace's frame N is the stage's frame N, from 0.
        std::string command = std::string(VORNAK_HEADLESS) + " --stage shape --untouchable --frames " +
                              std::to_string(all + 1) + " --trace trace.txt";
        // The headless game must exit with 0.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<point> drawn = bulletsInFrame("trace.txt", all), ideal = c.ideal(static_cast<int>(all));
        EXPECT_EQ(drawn.size(), ideal.size()) << c.name;
        // The drawn count, the ideal count and the pattern's reported bullet count must all agree.
        EXPECT_EQ(static_cast<int>(ideal.size()), pattern.bullets) << c.name;
        double worst = 0;
        // For each ideal position, finds the distance to the nearest drawn bullet; worst is the
        // largest of these.
        for (const point &want : ideal) {
            double nearest = 1e9;
            for (const point &got : drawn) nearest = std::min(nearest, std::hypot(got.x - want.x, got.y - want.y));
            worst = std::max(worst, nearest);
        }
        // The lines hold three decimals: half a thousandth each way off for each frame flown.
        EXPECT_LT(worst, 0.001 * static_cast<double>(all + 2)) << c.name;
        // Prints each case's worst distance for reading; the line does not affect the result.
        std::cout << "[ measure  ] " << c.name << ": " << ideal.size() << " bullets in frame " << all
                  << ", farthest from the ideal shape " << worst << " px\n";
    }
}
