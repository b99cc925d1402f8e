// The player-shot pass: removals, movement, the alternating sprite and kills.
#include "../support/support.h"
#include "gameplay/gameplay.h"

using testing_support::linesStartingWith;

// Enters gameplay with assets, so shot draws trace their sprite names.
class Shots : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        enterGameplayWithAssets();
    }
    // Makes a player shot of size 20; each pass moves it 10 up, as the positions below show.
    static bullet shot(float x, float y) { return bullet(true, x, y, 1, 20, 20, 0, 10); }
};

TEST_F(Shots, KillExample)
{
    // The ship's x lies on multiples of 4, so the shot arrives at (396, 150): its box
    // 376-416 by 130-170 overlaps the enemy's 400-440 by 100-140.
    game.enemies.emplace_back(400, 100, 40, 0, 0, "Sniper");
    game.bullets.push_back(shot(396, 160));
    // The shot and the enemy are both removed, and the kill adds 50, one "- Kill" line and one
    // damage sound.
    playerShotPass();
    EXPECT_TRUE(game.enemies.empty());
    EXPECT_TRUE(game.bullets.empty());
    EXPECT_EQ(game.score, 50);
    ASSERT_EQ(game.comboVector.size(), 1u);
    EXPECT_EQ(game.comboVector[0].comboText, "- Kill");
    EXPECT_EQ(linesStartingWith("PlaySound \"resources/damage.wav\"").size(), 1u);
}

TEST_F(Shots, ShotTouchingOnlyTheEdgeKills)
{
    game.enemies.emplace_back(400, 100, 40, 0, 0, "Sniper");
    // At x 380 the shot's box spans 360 to 400 and touches the enemy's left edge; at 379.5 it ends
    // at 399.5 and misses.
    game.bullets.push_back(shot(380, 160)); // box right edge at 400 after the move
    playerShotPass();
    EXPECT_TRUE(game.enemies.empty());
    game.enemies.emplace_back(400, 100, 40, 0, 0, "Sniper");
    game.bullets.push_back(shot(379.5f, 160));
    playerShotPass();
    EXPECT_EQ(game.enemies.size(), 1u);
}

TEST_F(Shots, AShotKillsOnlyTheEarlierOfTwoEnemiesItTouches)
{
    game.enemies.emplace_back(400, 100, 40, 0, 0, "First");
    game.enemies.emplace_back(410, 100, 40, 0, 0, "Second");
    // After the move, each shot's box (400 to 440 by 100 to 140) overlaps both enemies; each shot
    // kills at most one, taking the first in list order.
    game.bullets.push_back(shot(420, 130));
    game.bullets.push_back(shot(420, 130));
    game.bullets.push_back(shot(420, 130));
    playerShotPass();
    // The second shot kills the second enemy; the third finds nothing and flies on.
    EXPECT_TRUE(game.enemies.empty());
    ASSERT_EQ(game.bullets.size(), 1u);
    EXPECT_EQ(game.score, 100);
    EXPECT_EQ(game.comboVector.size(), 2u);
    EXPECT_EQ(linesStartingWith("PlaySound").size(), 2u);

    game.enemies.emplace_back(400, 100, 40, 0, 0, "First");
    game.enemies.emplace_back(410, 100, 40, 0, 0, "Second");
    game.bullets = {shot(420, 130)};
    playerShotPass();
    // With a single shot, only the first enemy in the list dies.
    ASSERT_EQ(game.enemies.size(), 1u);
    EXPECT_EQ(game.enemies[0].enemyType, "Second");
}

TEST_F(Shots, RemovalsKeepTheOrderAndVisitEveryBulletOnce)
{
    game.bullets.push_back(shot(100, -50));                            // out: removed
    game.bullets.push_back(shot(200, 500));                            // moves to 490
    // The player-shot pass also removes an out-of-range hostile bullet, but it does not move it or
    // count its lifetime.
    game.bullets.push_back(bullet(false, 300, 1010, 1, 10, 10, 0, 5)); // hostile, out: removed here
    game.bullets.push_back(bullet(false, 300, 500, 1, 10, 10, 0, 5));  // hostile: untouched
    game.bullets.push_back(shot(400, 300));                            // moves to 290
    playerShotPass();
    ASSERT_EQ(game.bullets.size(), 3u);
    EXPECT_EQ(game.bullets[0].posY, 490);
    // The moved shot's lifetime goes up by 1, while the hostile bullet stays at 0.
    EXPECT_EQ(game.bullets[0].lifetime, 1);
    EXPECT_EQ(game.bullets[1].posY, 500);
    EXPECT_EQ(game.bullets[1].lifetime, 0);
    EXPECT_EQ(game.bullets[2].posY, 290);
    auto draws = linesStartingWith("DrawTexturePro");
    ASSERT_EQ(draws.size(), 2u);
    // Only the two surviving shots are drawn, in list order, at their moved positions.
    EXPECT_NE(draws[0].find(" 200 490 20 20 "), std::string::npos);
    EXPECT_NE(draws[1].find(" 400 290 20 20 "), std::string::npos);
}

TEST_F(Shots, ManyKillsInOnePassRemoveExactlyTheirEnemies)
{
    for (int i = 0; i < 50; ++i)
        game.enemies.emplace_back(static_cast<float>(i * 100), 100, 10, 0, 0, std::to_string(i));
    // Shots under the even enemies only.
    for (int i = 0; i < 50; i += 2) game.bullets.push_back(shot(static_cast<float>(i * 100 + 5), 125));
    playerShotPass();
    ASSERT_EQ(game.enemies.size(), 25u);
    // The survivors are the odd-numbered enemies, still in order, so each removal took exactly its
    // own enemy; 25 kills give 1250.
    for (std::size_t i = 0; i < game.enemies.size(); ++i)
        EXPECT_EQ(game.enemies[i].enemyType, std::to_string(2 * i + 1));
    EXPECT_EQ(game.score, 25 * 50);
}

TEST_F(Shots, SpriteAlternatesWithTheSecondClock)
{
    struct {
        int clock;
        const char *sprite;
    } cases[] = {{1, "playerShot"},  {9, "playerShot"},   {10, "playerShot2"}, {20, "playerShot2"},
                 {21, "playerShot"}, {29, "playerShot"},  {30, "playerShot2"}, {40, "playerShot2"},
                 {41, "playerShot"}, {50, "playerShot2"}, {60, "playerShot2"}};
    for (auto c : cases) {
        game.secondFrame = c.clock;
        game.bullets = {shot(100, 500)};
        std::size_t from = trace().size();
        playerShotPass();
        auto draws = linesStartingWith("DrawTexturePro", from);
        ASSERT_EQ(draws.size(), 1u);
        // rfind with a start of 0 checks that the draw line begins with this texture name.
        EXPECT_EQ(draws[0].rfind("DrawTexturePro \"resources/" + std::string(c.sprite) + ".png\"", 0), 0u)
            << "clock " << c.clock;
    }
}

TEST_F(Shots, EnemiesAreHitWhereTheyStandBeforeTheirMove)
{
    // Spawned this frame beyond the limits: still there to be hit in this pass.
    game.enemies.emplace_back(400, -30, 40, 0, 50, "Sniper");
    // The shot moves to -20, so its box (-40 to 0) meets the enemy at -30 before the enemy's
    // 50-unit move.
    game.bullets.push_back(shot(410, -10));
    playerShotPass();
    EXPECT_TRUE(game.enemies.empty());
    EXPECT_EQ(game.score, 50);
}
