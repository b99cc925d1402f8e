// The death screen and the restart, and a whole run from the title to a death and back.
#include "../support/support.h"

using testing_support::indexOf;
using testing_support::linesStartingWith;
using testing_support::writeFile;

class Death : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        writeFile("stageData/a.lvl", "Sniper/1/1/1/0/0\n");
        writeFile("stageData/b.lvl", "Bullet/404/700/10/0/10\n"); // falls onto the ship
        enterGameplayWithAssets();
        game.titleScreen = true;
    }
};

TEST_F(Death, ShowsTheHeadlineAndTheScore)
{
    game.titleScreen = false;
    game.dead = true;
    game.score = 1234;
    runFrame();
    std::vector<std::string> expected = {"frame 0",
                                         "BeginDrawing",
                                         "ClearBackground 0 0 0 255",
                                         "DrawTextEx \"NICE ONE!!!!!!\" 10 10 35 3 253 249 0 255",
                                         "DrawTextEx \"score: 000001234\" 10 60 15 3 253 249 0 255",
                                         "EndDrawing"};
    EXPECT_EQ(trace(), expected);
}

// Title: Down then Z picks b; the bullet kills the ship; Z on the death screen.
TEST_F(Death, RestartPutsTheRunBackAndTheTitleHighlightsTheStagePlayedLast)
{
    standin::holdKey(0, 0, KEY_DOWN);
    standin::holdKey(1, 1, KEY_Z);
    runFrames(2);
    ASSERT_FALSE(game.titleScreen);
    int frames = 0;
    while (!game.dead && frames++ < 100) runFrame();
    ASSERT_TRUE(game.dead);
    EXPECT_FALSE(game.bullets.empty());

    long long next = 2 + frames;
    standin::holdKey(next, next, KEY_Z); // the first death-screen frame
    runFrame();
    EXPECT_TRUE(game.titleScreen);
    EXPECT_FALSE(game.dead);
    EXPECT_EQ(game.character.posX, 400);
    EXPECT_EQ(game.character.posY, 800);
    EXPECT_EQ(game.score, 0);
    EXPECT_TRUE(game.bullets.empty() && game.enemies.empty() && game.comboVector.empty());
    EXPECT_EQ(game.secondFrame, 0);
    EXPECT_EQ(game.frame, 0);
    EXPECT_EQ(game.backgroundScroll, 960);
    EXPECT_EQ(game.titleScroll, 1);

    std::size_t from = trace().size();
    runFrame();
    EXPECT_NE(indexOf("DrawTextEx \"b\" 10 150 15 3 230 41 55 255", from), -1);
}

TEST_F(Death, HeldZDoesNotRestartAndTheRestartingPressDoesNotSelect)
{
    standin::holdKey(0, 0, KEY_DOWN);
    standin::holdKey(1, 30, KEY_Z); // fire all the way through the death
    runFrames(2);
    while (!game.dead && standin::framesRun() < 25) runFrame();
    ASSERT_TRUE(game.dead);
    while (standin::framesRun() <= 30) runFrame();
    EXPECT_TRUE(game.dead);
    EXPECT_FALSE(game.titleScreen);

    standin::holdKey(32, 34, KEY_Z); // released in frame 31, then pressed anew and held
    runFrame();
    runFrame();
    ASSERT_TRUE(game.titleScreen);
    runFrames(2);
    EXPECT_TRUE(game.titleScreen);                                                 // the held press does not select
    EXPECT_EQ(linesStartingWith("PlaySound \"resources/select.wav\"").size(), 2u); // stage, restart
}

TEST_F(Death, NextRunStartsClean)
{
    game.titleScreen = false;
    game.dead = true;
    game.score = 40;
    game.comboVector = {combo("- Kill")};
    game.enemies = {enemy(1, 1, 1, 0, 0, "x")};
    standin::holdKey(0, 0, KEY_Z);
    standin::holdKey(2, 2, KEY_Z);
    runFrames(3); // restart, title, select
    ASSERT_FALSE(game.titleScreen);
    runFrame();
    EXPECT_EQ(game.secondFrame, 1);
    EXPECT_EQ(game.score, 0);
    EXPECT_NE(indexOf("DrawTextEx \"Score: 000000000\" 10 10 20 3 253 249 0 255"), -1);
}

// The whole road, twice from scratch: the same trace both times.
static std::vector<std::string> wholeRun()
{
    game = GameState{};
    standin::reset();
    standin::traceToMemory();
    standin::holdKey(3, 3, KEY_DOWN);
    standin::holdKey(5, 5, KEY_Z);
    standin::holdKey(6, 400, KEY_Z);
    standin::holdKey(40, 60, KEY_LEFT);
    standin::holdKey(450, 450, KEY_Z);
    standin::holdKey(452, 452, KEY_UP);
    standin::setFrameLimit(460);
    gameMain();
    return standin::tracedLines();
}

TEST_F(Death, WholeRunFromTitleToDeathAndBackIsRepeatable)
{
    writeFile("stageData/b.lvl", "Sleep/40\nDirect/400/-20/40/0/1\nShotgunner/200/-20/30/0/1\nSleep/400\n"
                                 "Bullet/404/0/10/0/4\n");
    std::vector<std::string> first = wholeRun();
    EXPECT_TRUE(game.titleScreen);
    EXPECT_EQ(game.titleScroll, 0); // Up on the title after the restart
    std::vector<std::string> second = wholeRun();
    EXPECT_EQ(first, second);
    long dead = indexOf("PlaySound \"resources/dead.wav\"");
    long headline = indexOf("DrawTextEx \"NICE ONE!!!!!!\" 10 10 35 3 253 249 0 255");
    EXPECT_NE(dead, -1);
    EXPECT_GT(headline, dead);
    EXPECT_EQ(first.back(), "CloseWindow");
}
