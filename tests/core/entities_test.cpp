// The entity classes, the collision boxes and the off-screen limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "headers/entities.h"
#include "headers/gamestate.h"

TEST(Entities, PlayerConstructorSetsItsArgumentsAndKeepsTheSpeedDefault)
{
    Texture idle{};
    idle.id = 7;
    // speed is not a constructor argument; 10 is its default.
    player p(12, 34, 5, idle);
    EXPECT_EQ(p.posX, 12);
    EXPECT_EQ(p.posY, 34);
    EXPECT_EQ(p.radius, 5);
    EXPECT_EQ(p.idleSprite.id, 7u);
    EXPECT_EQ(p.speed, 10);
}

TEST(Entities, EnemyConstructorSetsItsArgumentsAndKeepsTheRest)
{
    enemy e(1.5f, -2.5f, 40, 0.25f, 2, "Direct");
    EXPECT_EQ(e.posX, 1.5f);
    EXPECT_EQ(e.posY, -2.5f);
    EXPECT_EQ(e.radius, 40);
    EXPECT_EQ(e.momentumX, 0.25f);
    EXPECT_EQ(e.momentumY, 2.0f);
    EXPECT_EQ(e.enemyType, "Direct");
    EXPECT_EQ(e.speed, 10);
    EXPECT_EQ(e.lifetime, 0);
}

TEST(Entities, BulletConstructorTruncatesPowerTowardZero)
{
    struct {
        float power;
        int damage;
    } cases[] = {{1, 1}, {0, 0}, {0.9f, 0}, {-1.5f, -1}, {2.99f, 2}};
    for (auto c : cases) {
        // The arguments run in this order: playerBullet, x, y, power, sizeX, sizeY, momentumX,
        // momentumY.
        bullet b(true, 3, 4, c.power, 20, 21, 0.5f, 10);
        EXPECT_EQ(b.damage, c.damage) << "power " << c.power;
        EXPECT_TRUE(b.playerBullet);
        EXPECT_FALSE(b.grazed);
        EXPECT_EQ(b.lifetime, 0);
        EXPECT_EQ(b.posX, 3);
        EXPECT_EQ(b.posY, 4);
        EXPECT_EQ(b.sizeX, 20);
        EXPECT_EQ(b.sizeY, 21);
        EXPECT_EQ(b.momentumX, 0.5f);
        EXPECT_EQ(b.momentumY, 10);
    }
}

TEST(Entities, ComboStartsWithLifetimeZero)
{
    combo line("- Kill");
    EXPECT_EQ(line.comboText, "- Kill");
    EXPECT_EQ(line.lifetime, 0);
}

TEST(Entities, GameStateStartsAsANewRunNeeds)
{
    GameState s;
    EXPECT_EQ(s.character.posX, 400);
    EXPECT_EQ(s.character.posY, 800);
    EXPECT_EQ(s.character.radius, 8);
    EXPECT_EQ(s.character.speed, 10);
    EXPECT_TRUE(s.titleScreen);
    EXPECT_FALSE(s.dead);
    EXPECT_FALSE(s.muted);
    EXPECT_EQ(s.backgroundScroll, 960);
    EXPECT_EQ(s.secondFrame, 0);
    EXPECT_TRUE(s.stages.empty() && s.bullets.empty() && s.enemies.empty() && s.stageData.empty());
}

TEST(Collision, BoxesFollowTheirEntities)
{
    bullet b(false, 100, 200, 1, 10, 30, 0, 0);
    // The bullet box is centred on the bullet and spans ±sizeX on both axes, so sizeY 30 has no
    // effect: 100 ± 10, 200 ± 10.
    box bb = bulletBox(b); // sizeX serves both axes
    EXPECT_EQ(bb.left, 90);
    EXPECT_EQ(bb.right, 110);
    EXPECT_EQ(bb.top, 190);
    EXPECT_EQ(bb.bottom, 210);

    enemy e(400, 100, 40, 0, 0, "x");
    // The enemy and hurt boxes start at the position and reach radius to the right and downward,
    // so (400, 100) with radius 40 spans to (440, 140).
    box eb = enemyBox(e);
    EXPECT_EQ(eb.left, 400);
    EXPECT_EQ(eb.right, 440);
    EXPECT_EQ(eb.top, 100);
    EXPECT_EQ(eb.bottom, 140);

    player p(400, 800, 8, Texture{});
    box hb = hurtBox(p);
    EXPECT_EQ(hb.left, 400);
    EXPECT_EQ(hb.right, 408);
    EXPECT_EQ(hb.top, 800);
    EXPECT_EQ(hb.bottom, 808);
    // The graze box is the hurt box widened by 20 on every side: 400 − 20 = 380 and 408 + 20 =
    // 428.
    box gb = grazeBox(p);
    EXPECT_EQ(gb.left, 380);
    EXPECT_EQ(gb.right, 428);
    EXPECT_EQ(gb.top, 780);
    EXPECT_EQ(gb.bottom, 828);
}

TEST(Collision, OverlapRule)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        const char *what;
        box a, b;
        bool overlap;
    } cases[] = {
        {"apart", {0, 10, 0, 10}, {11, 20, 0, 10}, false},
        {"sharing the right edge", {0, 10, 0, 10}, {10, 20, 0, 10}, true},
        {"sharing the bottom edge", {0, 10, 0, 10}, {0, 10, 10, 20}, true},
        {"sharing a corner", {0, 10, 0, 10}, {10, 20, 10, 20}, true},
        {"inside", {0, 100, 0, 100}, {40, 60, 40, 60}, true},
        {"a single point reached", {5, 5, 5, 5}, {0, 5, 0, 5}, true},
        {"a single point missed", {5, 5, 5, 5}, {0, 4.99f, 0, 5}, false},
        {"a nan edge", {nan, nan, 0, 10}, {-1000, 1000, -1000, 1000}, false},
    };
    // Edges count as touching, so boxes that share only an edge or a corner overlap. A nan edge
    // fails every comparison and never overlaps, whichever argument it is in.
    for (const auto &c : cases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(Collision, ZeroRadiusEnemyIsAPointThatABulletCanReach)
{
    enemy e(300, 300, 0, 0, 0, "x");
    // A bullet at x 290 with size 10 reaches x 300, the enemy's single point; one unit to the left
    // stops at 299 and misses.
    EXPECT_TRUE(overlaps(bulletBox(bullet(true, 290, 300, 1, 10, 10, 0, 0)), enemyBox(e)));
    EXPECT_FALSE(overlaps(bulletBox(bullet(true, 289, 300, 1, 10, 10, 0, 0)), enemyBox(e)));
}

TEST(OffScreen, BulletLimitsAreInclusiveAndOnlyVertical)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        float x, y;
        bool out;
    } cases[] = {{400, -50, true},      {400, 1010, true},   {400, -49.9f, false},
                 {400, 1009.9f, false}, {-5000, 500, false}, {5000, 500, false},
                 {nan, 500, false},     {400, nan, false},   {400, -INFINITY, true}};
    // Only y counts, and the limits themselves are out: −50 and 1010, that is 960 + 50. A nan y is
    // never out, while −infinity is.
    for (auto c : cases)
        EXPECT_EQ(bulletOut(bullet(false, c.x, c.y, 1, 20, 20, 0, 0), 960), c.out) << c.x << ", " << c.y;
}

TEST(OffScreen, EnemyLimitsAreStrict)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        float x, y;
        bool out;
    } cases[] = {{400, -25, false},   {400, -25.5f, true}, {-25, 400, false},   {-25.01f, 400, true}, {825, 400, false},
                 {825.5f, 400, true}, {400, 985, false},   {400, 985.5f, true}, {nan, nan, false}};
    // Here the limits are strict: exactly −25, 825 and 985 stay, and anything past them is out.
    // nan on both axes stays forever.
    for (auto c : cases) EXPECT_EQ(enemyOut(enemy(c.x, c.y, 40, 0, 0, "x"), 800, 960), c.out) << c.x << ", " << c.y;
}
