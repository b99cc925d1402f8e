// The score line, the combo feed and the scrolling background.
#include "../support/support.h"
#include "gameplay/gameplay.h"

using testing_support::indexOf;
using testing_support::linesStartingWith;
using testing_support::pngHeader;
using testing_support::writeFile;

// Enters gameplay with assets, so the background and text draws trace real resource names.
class Hud : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        enterGameplayWithAssets();
    }
};

// The score is padded with zeros to nine digits; a ten-digit score prints in full and is not cut.
TEST_F(Hud, ScoreIsPaddedToNineDigits)
{
    struct {
        int score;
        const char *text;
    } cases[] = {{0, "Score: 000000000"},
                 {1234, "Score: 000001234"},
                 {123456789, "Score: 123456789"},
                 {1234567890, "Score: 1234567890"}};
    for (auto c : cases) {
        game.score = c.score;
        // Clearing the trace makes the score line the first traced draw.
        standin::clearTrace();
        drawScoreLine();
        EXPECT_EQ(trace().at(0), std::string("DrawTextEx \"") + c.text + "\" 10 10 20 3 253 249 0 255");
    }
}

TEST_F(Hud, ALineShowsFor101FramesAndTheRestMoveUp)
{
    // The kill line is at the top from frame 0; the graze line joins at frame 50.
    game.comboVector.emplace_back("- Kill");
    std::vector<int> drawnAtTop;
    for (int f = 0; f < 110; ++f) {
        if (f == 50) game.comboVector.emplace_back("- Graze");
        std::size_t from = trace().size();
        drawComboFeed();
        expireCombos();
        // The feed is drawn before it expires, so a line's last frame still shows.
        if (indexOf("DrawTextEx \"- Kill\" 10 40 20 3 230 41 55 255", from) != -1) drawnAtTop.push_back(f);
    }
    ASSERT_EQ(drawnAtTop.size(), 101u);
    EXPECT_EQ(drawnAtTop.front(), 0);
    EXPECT_EQ(drawnAtTop.back(), 100);
    // The graze line, below the kill until it expires, takes the top line after it.
    EXPECT_EQ(linesStartingWith("DrawTextEx \"- Graze\" 10 60 20 3 255 161 0 255").size(), 51u);
    EXPECT_EQ(linesStartingWith("DrawTextEx \"- Graze\" 10 40 20 3 255 161 0 255").size(), 9u);
}

TEST_F(Hud, LinesOfOneFrameExpireTogetherAndConsecutiveLinesConsecutively)
{
    game.comboVector = {combo("- Kill"), combo("- Graze")};
    // After 100 expiry steps both lines remain, so a line outlives its hundredth step.
    for (int f = 0; f < 100; ++f) expireCombos();
    EXPECT_EQ(game.comboVector.size(), 2u);
    game.comboVector.emplace_back("- Kill");
    expireCombos();
    ASSERT_EQ(game.comboVector.size(), 1u);
    // The 101st step removes both older lines together and leaves the new line with a lifetime of
    // 1.
    EXPECT_EQ(game.comboVector[0].lifetime, 1);
}

TEST_F(Hud, KillAndGrazeInOneFrameListTheKillFirst)
{
    game.character.posX = 400;
    game.character.posY = 800;
    game.enemies = {enemy(400, 100, 40, 0, 0, "Sniper")};
    game.bullets = {bullet(true, 410, 140, 1, 20, 20, 0, 10), bullet(false, 385, 800, 1, 10, 10, 0, 0)};
    // The shot kills the Sniper for 50 and the still bullet grazes the ship for 5, giving 55. The
    // kill's feed line is listed ahead of the graze's.
    runFrame();
    ASSERT_EQ(game.comboVector.size(), 2u);
    EXPECT_EQ(game.comboVector[0].comboText, "- Kill");
    EXPECT_EQ(game.comboVector[1].comboText, "- Graze");
    EXPECT_EQ(game.score, 55);
}

TEST_F(Hud, BackgroundScrollsUntilItsTopMeetsTheWindow)
{
    struct {
        int height;
        int frames;
        float scroll;
    } cases[] = {{1920, 1920, 1920}, {1920, 2000, 1920}, {1920, 60, 990}, {960, 600, 960}, {500, 120, 1020}};
    for (auto c : cases) {
        writeFile("resources/stageBackground.png", pngHeader(800, c.height));
        game.stageBackground = LoadTexture("resources/stageBackground.png");
        game.backgroundScroll = 960;
        game.secondFrame = 0;
        for (int f = 0; f < c.frames; ++f) {
            // Steps the clock as a gameplay frame does, so the background advances one unit every
            // two frames.
            game.secondFrame = (game.secondFrame + 1) % 60;
            advanceBackground();
        }
        EXPECT_EQ(game.backgroundScroll, c.scroll) << "picture " << c.height << " after " << c.frames;
    }
}

TEST_F(Hud, BackgroundAdvancesOnEvenValuesOfTheClockAtTheEndOfTheFrame)
{
    // The clock reads 1 at the end of the first gameplay frame, 0 at the end of the 60th.
    struct {
        int frames;
        float scroll;
    } cases[] = {{1, 960}, {2, 961}, {3, 961}, {4, 962}, {59, 989}, {60, 990}, {61, 990}, {62, 991}};
    int run = 0;
    for (auto c : cases) {
        // run carries over between cases, so each case only adds the frames it is missing.
        for (; run < c.frames; ++run) runFrame();
        EXPECT_EQ(game.backgroundScroll, c.scroll) << "after " << c.frames << " frames";
    }
}

TEST_F(Hud, BackgroundHangsFromItsScrollPosition)
{
    game.backgroundScroll = 1000;
    drawBackground();
    // The origin y equals the picture height (1920) and the destination y is the scroll (1000), so
    // the picture's bottom edge sits at y 1000.
    EXPECT_EQ(trace().at(0), "DrawTexturePro \"resources/stageBackground.png\" 0 0 800 1920 0 1000 800 1920 0 1920 0 "
                             "255 255 255 255");
}
