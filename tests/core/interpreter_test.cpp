// The stage interpreter through gameplay frames: when entries come out, what they
// spawn, and the entries that spawn nothing.
#include <cmath>

#include "../support/support.h"
#include "gameplay/gameplay.h"

// Enters gameplay without assets, so enemy draws trace an empty texture name.
class Interpreter : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        enterGameplay();
    }

    void queue(std::vector<std::string> lines)
    {
        // Replaces the whole queue, giving each line a wait of one unit.
        game.stageData.clear();
        for (auto &l : lines) game.stageData.push_back({l, 1});
    }

    // Runs frames until the queue is empty; for each spawned element, the frame
    // (from 1) in which it came out, in spawn order.
    std::vector<int> spawnFrames(int frames)
    {
        std::vector<int> out;
        std::size_t seen = 0;
        for (int f = 1; f <= frames; ++f) {
            runFrame();
            // Enemies and bullets are counted together, so a spawn of either kind records its
            // frame; the count relies on nothing being removed.
            std::size_t now = game.enemies.size() + game.bullets.size();
            for (; seen < now; ++seen) out.push_back(f);
        }
        return out;
    }
};

// Far-off, still enemies so that nothing leaves or fires during the count.
static const char *const E = "Sniper/100/100/10/0/0";

TEST_F(Interpreter, TwoStepsAFramePairTheEntries)
{
    struct {
        const char *what;
        std::vector<std::string> lines;
        std::vector<int> frames;
    } cases[] = {
        {"two waits then an enemy", {"Sleep", "Sleep", E}, {2}},
        {"enemy and bullet in the first frame", {E, "Bullet/100/0/10/0/0", "Sleep"}, {1, 1}},
        {"three spawns", {E, E, E}, {1, 1, 2}},
        {"an odd wait shifts the pairing", {"Sleep", E, E}, {1, 2}},
        {"& changes nothing", {"&Sniper/100/100/10/0/0", E}, {1, 1}},
    };
    for (const auto &c : cases) {
        // Both lists are cleared because spawnFrames starts counting from zero.
        game.enemies.clear();
        game.bullets.clear();
        queue(c.lines);
        EXPECT_EQ(spawnFrames(4), c.frames) << c.what;
    }
}

TEST_F(Interpreter, AWaitOfNLastsNOverTwoFrames)
{
    struct {
        int units;
        int frame;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {60, 31}, {61, 31}};
    for (auto c : cases) {
        game.enemies.clear();
        game.stageData.clear();
        // A wait of zero units is not queued at all, so the enemy comes out in frame 1.
        if (c.units > 0) game.stageData.push_back({"Sleep", c.units});
        game.stageData.push_back({E, 1});
        EXPECT_EQ(spawnFrames(40), std::vector<int>{c.frame}) << "wait of " << c.units;
    }
}

TEST_F(Interpreter, WaitLinesFromAFileKeepTheirTiming)
{
    // Sleep/3 loads as a single entry of three units and Sleep/1 as one of one unit.
    testing_support::writeFile("stageData/w.lvl",
                               "Sleep/3\nSniper/1/1/1/0/0\nSniper/2/2/2/0/0\nSleep/1\nSniper/3/3/3/0/0\n");
    game.stageData = loadStage("w");
    // units: S S S E1 E2 S E3 -> frames: (S S) (S E1) (E2 S) (E3)
    EXPECT_EQ(spawnFrames(5), (std::vector<int>{2, 3, 4}));
}

TEST_F(Interpreter, SpawnEntriesBecomeEnemiesAndBullets)
{
    queue({"Bullet/100/0/10/0.5/5", "Direct/400/-20/40.9/0/2", "Sniper/400/300", "Shotgunner/1/2/3/4/5/extra",
           "&Direct/5/6/7/8/9", "direct/1/1/1/1/1", "Bullet/1/2/3"});
    // stageStep is called directly, seven times, once per entry, with no frame between.
    for (int step = 0; step < 7; ++step) stageStep();
    EXPECT_TRUE(game.stageData.empty());
    ASSERT_EQ(game.bullets.size(), 2u);
    const bullet &b = game.bullets[0];
    EXPECT_FALSE(b.playerBullet);
    EXPECT_EQ(b.sizeX, 10);
    EXPECT_EQ(b.sizeY, 10);
    EXPECT_EQ(b.damage, 1);
    EXPECT_FALSE(b.grazed);
    EXPECT_EQ(b.momentumX, 0.5f);
    EXPECT_EQ(b.momentumY, 5);
    // Sniper/400/300 likewise reuses its last number, 300, for the radius and both momenta below.
    const bullet &short_ = game.bullets[1]; // Bullet/1/2/3: fields 4 to 6 read "3" again
    EXPECT_EQ(short_.sizeX, 3);
    EXPECT_EQ(short_.momentumX, 3);

    ASSERT_EQ(game.enemies.size(), 5u);
    EXPECT_EQ(game.enemies[0].enemyType, "Direct");
    // 40.9 gives a radius of 40, so the fractional part is dropped.
    EXPECT_EQ(game.enemies[0].radius, 40);
    EXPECT_EQ(game.enemies[1].enemyType, "Sniper");
    EXPECT_EQ(game.enemies[1].radius, 300);
    EXPECT_EQ(game.enemies[1].momentumX, 300);
    EXPECT_EQ(game.enemies[1].momentumY, 300);
    EXPECT_EQ(game.enemies[2].enemyType, "Shotgunner");
    EXPECT_EQ(game.enemies[2].momentumY, 5);
    EXPECT_EQ(game.enemies[3].enemyType, "Direct");
    EXPECT_EQ(game.enemies[3].radius, 7);
    // The lowercase name is kept as written; & is stripped from &Direct, which becomes "Direct"
    // with radius 7.
    EXPECT_EQ(game.enemies[4].enemyType, "direct");
}

TEST_F(Interpreter, NumbersReadAsTheStageFormatSays)
{
    struct {
        const char *line;
        float x;
        int size;
    } cases[] = {{"Sniper/ 12.5e1/100/ +30px/0/0", 125, 30},
                 {"Sniper/0x10/100/10/0/0", 16, 10},
                 {"Sniper/-0/100/10/0/0", -0.0f, 10},
                 {"Sniper/12abc/100/10/0/0", 12, 10},
                 {"Sniper/.5/100/-7/0/0", 0.5f, -7}};
    for (auto c : cases) {
        game.enemies.clear();
        queue({c.line});
        runFrame();
        ASSERT_EQ(game.enemies.size(), 1u) << c.line;
        EXPECT_EQ(game.enemies[0].radius, c.size) << c.line;
        EXPECT_EQ(game.enemies[0].posX, c.x) << c.line;
    }
    // NaN and infinities are accepted as a position.
    queue({"Sniper/nan/100/10/0/0", "Sniper/INF/100/10/0/0", "Sniper/-Infinity/100/10/0/0"});
    game.enemies.clear();
    for (int step = 0; step < 3; ++step) stageStep();
    ASSERT_EQ(game.enemies.size(), 3u);
    EXPECT_TRUE(std::isnan(game.enemies[0].posX));
    EXPECT_EQ(game.enemies[1].posX, INFINITY);
    EXPECT_EQ(game.enemies[2].posX, -INFINITY);
}

TEST_F(Interpreter, EntriesWithBadNumbersSpawnNothingAndAreRemoved)
{
    // Each line fails the same way: a field is missing or not a number, a float overflows or
    // underflows (1e50, -1e50, 1e-50), or a bullet size is outside the 32-bit int range.
    for (const char *line : {"Direct", "Direct/", "Direct/abc/1/1/1/1", "Direct/1/1/x/1/1", "Direct/1/1/1/1/y",
                             "Direct/1e50/1/1/1/1", "Direct/1/-1e50/1/1/1", "Direct/1/1/1/1e-50/1",
                             "Bullet/1/1/2147483648/1/1", "Bullet/1/1/-2147483649/1/1", "", "/", " "}) {
        queue({line});
        runFrame();
        EXPECT_TRUE(game.enemies.empty() && game.bullets.empty()) << line;
        EXPECT_TRUE(game.stageData.empty()) << line;
    }
}

TEST_F(Interpreter, EnemyBeyondTheLimitsIsRemovedUndrawn)
{
    // Both Snipers are drawn before they move, so the one at -30 falls outside the limit, while
    // the one at -20 is drawn there and then moves to -19.
    queue({"Sniper/400/-30/40/0/1", "Sniper/400/-20/40/0/1"});
    runFrame();
    ASSERT_EQ(game.enemies.size(), 1u);
    EXPECT_EQ(game.enemies[0].posY, -19);
    EXPECT_EQ(testing_support::linesStartingWith("DrawTexturePro \"\" 0 0 40 40 400 -20 40 40 20 20 0").size(), 1u);
    EXPECT_EQ(testing_support::linesStartingWith("DrawTexturePro \"\" 0 0 40 40 400 -30").size(), 0u);
}

TEST_F(Interpreter, EmptyQueueLeavesTheListsAlone)
{
    game.enemies.emplace_back(100, 100, 10, 0, 0, "Sniper");
    runFrames(3);
    EXPECT_EQ(game.enemies.size(), 1u);
    EXPECT_TRUE(game.bullets.empty());
}
