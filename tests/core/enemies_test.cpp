// The enemy pass: drawn where it stands, then moved, then the firing kinds shoot.
#include <cmath>

#include "../support/support.h"
#include "gameplay/gameplay.h"
#include "headers/rules.h"

using testing_support::indexOf;
using testing_support::linesStartingWith;

class Enemies : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        enterGameplayWithAssets();
    }
};

// The draw in the trace still shows y 300 while the enemy ends at 302, so the pass draws before it
// moves; the shot leaves from the moved position (400, 302) and points straight down at the ship
// at (400, 800) at speed 10.
TEST_F(Enemies, DrawnAtTheOldPositionAndFiringFromTheNew)
{
    game.enemies.emplace_back(400, 300, 40, 0, 2, "Direct");
    game.secondFrame = 2;
    enemyPass();
    EXPECT_EQ(trace()[0], "DrawTexturePro \"resources/enemyIdle.png\" 0 0 40 40 400 300 40 40 20 20 0 255 255 255 255");
    EXPECT_EQ(game.enemies[0].posY, 302);
    ASSERT_EQ(game.bullets.size(), 1u);
    const bullet &b = game.bullets[0];
    EXPECT_EQ(b.posX, 400);
    EXPECT_EQ(b.posY, 302);
    EXPECT_FALSE(b.playerBullet);
    EXPECT_EQ(b.damage, 0);
    EXPECT_EQ(b.sizeX, 20);
    EXPECT_EQ(b.momentumX, 0);
    EXPECT_FLOAT_EQ(b.momentumY, 10); // straight down at the ship at (400, 800)
}

TEST_F(Enemies, ShotsPerSecondByKind)
{
    // Kind names match byte for byte: "direct" in lower case and "Direct " with a trailing space
    // fire nothing, like Sniper.
    struct {
        const char *type;
        std::size_t shots;
    } cases[] = {{"Direct", 5}, {"Shotgunner", 3}, {"direct", 0}, {"Sniper", 0}, {"Direct ", 0}};
    for (auto c : cases) {
        game.bullets.clear();
        game.enemies = {enemy(100, 100, 20, 0, 0, c.type)};
        for (int clock = 1; clock <= 60; ++clock) {
            game.secondFrame = clock;
            enemyPass();
        }
        EXPECT_EQ(game.bullets.size(), c.shots) << c.type;
    }
}

// The tools read which kinds fire from the table of kinds: it must say what the pass does.
TEST_F(Enemies, TheTableOfKindsSaysWhichFire)
{
    // The clock runs 0 to 59 here, against 1 to 60 in the other tests; every firing clock used
    // above falls in both ranges.
    for (const spawnKind &kind : spawnKinds) {
        game.bullets.clear();
        game.enemies = {enemy(100, 100, 20, 0, 0, std::string(kind.name))};
        for (int clock = 0; clock < 60; ++clock) {
            game.secondFrame = clock;
            enemyPass();
        }
        EXPECT_EQ(!game.bullets.empty(), kind.fires) << kind.name;
        EXPECT_EQ(firesAtShip(kind.name), kind.fires) << kind.name;
    }
    // A name that is not in the table counts as not firing.
    EXPECT_FALSE(firesAtShip("Drifter"));
}

TEST_F(Enemies, DirectFiresOnTheFirstFiveEvenValues)
{
    game.enemies = {enemy(100, 100, 20, 0, 0, "Direct")};
    std::vector<int> firing;
    // secondFrame is set by hand on each pass; the bullet count rising marks the clocks that fire.
    for (int clock = 1; clock <= 60; ++clock) {
        std::size_t before = game.bullets.size();
        game.secondFrame = clock;
        enemyPass();
        if (game.bullets.size() > before) firing.push_back(clock);
    }
    EXPECT_EQ(firing, (std::vector<int>{2, 4, 6, 8, 10}));
}

TEST_F(Enemies, ShotgunnerFanAimsBesideAndAtTheShip)
{
    game.character.posX = 400;
    game.character.posY = 800;
    game.enemies = {enemy(400, 100, 20, 0, 0, "Shotgunner")};
    game.secondFrame = 30;
    enemyPass();
    ASSERT_EQ(game.bullets.size(), 3u);
    // The outer shots aim 100 to either side of the ship: (∓100, 700) scaled to length 10, about
    // (∓1.414, 9.899) with len ≈ 707.1; the middle shot is exactly (0, 10).
    float len = std::sqrt(100.0f * 100.0f + 700.0f * 700.0f);
    EXPECT_NEAR(game.bullets[0].momentumX, -1000 / len, 1e-5);
    EXPECT_NEAR(game.bullets[0].momentumY, 7000 / len, 1e-5);
    EXPECT_EQ(game.bullets[1].momentumX, 0);
    EXPECT_EQ(game.bullets[1].momentumY, 10);
    EXPECT_NEAR(game.bullets[2].momentumX, 1000 / len, 1e-5);
}

TEST_F(Enemies, LimitsAreStrict)
{
    // The survivors keep their order. The limits match those for radius 40 in the entity tests
    // (−25, 825, 985), so the enemy's size does not move them.
    game.enemies = {enemy(400, -25, 20, 0, 0, "a"), enemy(400, -25.5f, 20, 0, 0, "b"),
                    enemy(825, 400, 20, 0, 0, "c"), enemy(825.5f, 400, 20, 0, 0, "d"),
                    enemy(400, 985, 20, 0, 0, "e"), enemy(-25.5f, 400, 20, 0, 0, "f")};
    enemyPass();
    ASSERT_EQ(game.enemies.size(), 3u);
    EXPECT_EQ(game.enemies[0].enemyType, "a");
    EXPECT_EQ(game.enemies[1].enemyType, "c");
    EXPECT_EQ(game.enemies[2].enemyType, "e");
}

TEST_F(Enemies, FirstOutStillLeavesTheOthersDrawnMovedAndFiring)
{
    game.secondFrame = 2;
    // The first enemy moves only to y −29 and stays out. It is neither drawn nor firing, and
    // removing it does not skip the enemy after it.
    game.enemies = {enemy(400, -30, 20, 0, 1, "Direct"), enemy(100, 100, 20, 1, 0, "Direct"),
                    enemy(200, 100, 20, 0, 1, "Direct")};
    enemyPass();
    ASSERT_EQ(game.enemies.size(), 2u);
    EXPECT_EQ(game.enemies[0].posX, 101);
    EXPECT_EQ(game.enemies[1].posY, 101);
    EXPECT_EQ(linesStartingWith("DrawTexturePro").size(), 2u);
    EXPECT_EQ(game.bullets.size(), 2u);
}

TEST_F(Enemies, EnemyOnItsTargetFiresAStillShotThatKillsAtOnce)
{
    // The enemy moves onto the ship's reference point, then fires at it.
    game.character.posX = 400;
    game.character.posY = 800;
    game.enemies = {enemy(400, 798, 20, 0, 2, "Direct")};
    // A zero distance gives a shot with zero momentum, with no nan, and it lies on the hurt box,
    // so the same frame kills.
    game.secondFrame = 1; // the frame makes it 2: a Direct shot
    runFrame();
    ASSERT_EQ(game.bullets.size(), 1u);
    EXPECT_EQ(game.bullets[0].momentumX, 0);
    EXPECT_EQ(game.bullets[0].momentumY, 0);
    EXPECT_TRUE(game.dead);
    EXPECT_NE(indexOf("PlaySound \"resources/dead.wav\""), -1);
}
