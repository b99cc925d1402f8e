// The hostile-bullet pass: death, graze, and a pass that goes on after a death.
#include "../support/support.h"
#include "gameplay/gameplay.h"

using testing_support::indexOf;
using testing_support::linesStartingWith;

// Puts the ship at (400, 800) after entering gameplay with assets, so every position below is
// measured against that point.
class Hostile : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        enterGameplayWithAssets();
        game.character.posX = 400;
        game.character.posY = 800;
    }
    // Makes a hostile bullet (first argument false) of the given square size with zero momentum,
    // so it stays where it was placed across any number of passes.
    static bullet still(float x, float y, float size = 10) { return bullet(false, x, y, 1, size, size, 0, 0); }
};

TEST_F(Hostile, GrazeAndDeathByPosition)
{
    struct {
        const char *what;
        float x, y;
        bool dead;
        int score;
    } cases[] = {
        {"box 375-395 misses the hurt box, reaches the graze box", 385, 800, false, 5},
        {"box 380-400 touches the hurt box at x 400", 390, 800, true, 5},
        {"just outside the graze box on the left", 369.5f, 800, false, 0},
        {"touching the graze box's left edge", 370, 800, false, 5},
        {"touching the graze box's bottom edge", 404, 838, false, 5},
        {"touching the hurt box's bottom edge", 404, 818, true, 5},
        {"far away", 100, 100, false, 0},
    };
    // Each case resets dead and score first, because a death or graze left over from the previous
    // case would otherwise carry into this one.
    for (auto c : cases) {
        game.dead = false;
        game.score = 0;
        game.bullets = {still(c.x, c.y)};
        hostileBulletPass();
        EXPECT_EQ(game.dead, c.dead) << c.what;
        EXPECT_EQ(game.score, c.score) << c.what;
    }
}

// A momentum of 1 moves the bullet down one unit a pass, so it stays near the ship for all 30
// passes; the grazed flag must keep it to one score of 5, one feed line and one sound.
TEST_F(Hostile, ABulletGrazesOnceThoughItStaysClose)
{
    game.bullets = {bullet(false, 380, 760, 1, 10, 10, 0, 1)};
    for (int i = 0; i < 30; ++i) hostileBulletPass();
    EXPECT_FALSE(game.dead);
    EXPECT_EQ(game.score, 5);
    EXPECT_EQ(game.comboVector.size(), 1u);
    EXPECT_EQ(linesStartingWith("PlaySound \"resources/graze.wav\"").size(), 1u);
}

// Both bullets reach the graze box in the same pass, so each adds 5 and each gets its own grazed
// flag.
TEST_F(Hostile, TwoGrazesInOneFrameInListOrder)
{
    game.bullets = {still(385, 800), still(420, 790)};
    hostileBulletPass();
    EXPECT_EQ(game.score, 10);
    ASSERT_EQ(game.comboVector.size(), 2u);
    EXPECT_TRUE(game.bullets[0].grazed && game.bullets[1].grazed);
}

// With grazed already set, the bullet adds no score, yet it still kills, and the death sound is
// the last thing traced.
TEST_F(Hostile, AGrazedBulletCanStillKill)
{
    bullet b = still(390, 800);
    b.grazed = true;
    game.bullets = {b};
    hostileBulletPass();
    EXPECT_TRUE(game.dead);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(trace().back(), "PlaySound \"resources/dead.wav\"");
}

TEST_F(Hostile, ThePassGoesOnAfterADeath)
{
    // The first two bullets overlap the hurt box, the third only grazes, and the fourth is far
    // away.
    game.bullets = {still(400, 800), still(402, 802), still(385, 800), still(100, 100)};
    hostileBulletPass();
    EXPECT_TRUE(game.dead);
    EXPECT_EQ(linesStartingWith("PlaySound \"resources/dead.wav\"").size(), 2u);
    EXPECT_EQ(game.score, 15); // all three near the ship graze
    // All four bullets are still drawn, so the death does not stop the walk.
    EXPECT_EQ(linesStartingWith("DrawTexturePro").size(), 4u);
    EXPECT_EQ(game.bullets.size(), 4u); // the bullets that killed stay
    // Death before graze for each bullet.
    EXPECT_EQ(trace()[1], "PlaySound \"resources/dead.wav\"");
    // For the first bullet, the death sound comes before its graze sound.
    EXPECT_EQ(trace()[2], "PlaySound \"resources/graze.wav\"");
}

TEST_F(Hostile, MovesDrawsAndRemovesInOneWalk)
{
    game.bullets = {bullet(false, 100, 1005, 1, 10, 10, 0, 5), // moves to 1010, stays until the next pass
                    bullet(false, 100, 1010, 1, 10, 10, 0, 5), // out: removed unmoved
                    bullet(false, 5000, 300, 1, 10, 10, 3, 0), // sideways off screen: stays
                    bullet(true, 100, -60, 1, 20, 20, 0, 10),  // player shot, out: removed
                    bullet(true, 100, 300, 1, 20, 20, 0, 10)}; // player shot: untouched
    // Removal is checked before the move: the bullet at 1005 moves to 1010 and stays, while the
    // one already at 1010 goes unmoved. The sideways one at x 5000 only moves, to 5003. Player
    // shots are neither moved nor drawn here.
    hostileBulletPass();
    ASSERT_EQ(game.bullets.size(), 3u);
    EXPECT_EQ(game.bullets[0].posY, 1010);
    EXPECT_EQ(game.bullets[1].posX, 5003);
    EXPECT_EQ(game.bullets[2].posY, 300);
    EXPECT_EQ(linesStartingWith("DrawTexturePro").size(), 2u);
    // The enemy shot is drawn at its new position at its 10 by 10 size, with the origin at its
    // centre (5, 5).
    EXPECT_EQ(trace()[0], "DrawTexturePro \"resources/enemyShot.png\" 0 0 10 10 100 1010 10 10 5 5 0 255 255 255 255");
    hostileBulletPass();
    // The bullet that reached 1010 in the first pass is removed in this second pass.
    EXPECT_EQ(game.bullets.size(), 2u);
}

TEST_F(Hostile, DeathFrameStillDrawsTheScoreAndFeedThenTheDeathScreenShows)
{
    game.bullets = {still(390, 800)};
    runFrame();
    EXPECT_TRUE(game.dead);
    EXPECT_NE(indexOf("DrawTextEx \"Score: 000000005\" 10 10 20 3 253 249 0 255"), -1);
    EXPECT_NE(indexOf("DrawTextEx \"- Graze\" 10 40 20 3 255 161 0 255"), -1);
    // Searching from this trace index limits the checks below to the frame after the death.
    std::size_t from = trace().size();
    runFrame();
    EXPECT_NE(indexOf("DrawTextEx \"NICE ONE!!!!!!\" 10 10 35 3 253 249 0 255", from), -1);
    EXPECT_EQ(indexOf("DrawTextEx \"Score: 000000005\" 10 10 20 3 253 249 0 255", from), -1);
}
