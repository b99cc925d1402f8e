// The ship: movement with its per-key clamps, the focus circles and the fire cadence.
#include "../support/support.h"
#include "gameplay/gameplay.h"

using testing_support::indexOf;
using testing_support::linesStartingWith;

// Enters gameplay with assets, so the ship draws trace its sprite names.
class Player : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        enterGameplayWithAssets();
    }
};

TEST_F(Player, EachKeyMovesAndIsClampedOnItsOwn)
{
    struct {
        const char *what;
        int x, y;
        std::vector<int> keys;
        int endX, endY;
        const char *sprite;
    } cases[] = {
        {"nothing", 400, 800, {}, 400, 800, "playerIdle"},
        {"left", 400, 800, {KEY_LEFT}, 392, 800, "playerLeft"},
        {"right", 400, 800, {KEY_RIGHT}, 408, 800, "playerRight"},
        {"up", 400, 800, {KEY_UP}, 400, 792, "playerIdle"},
        {"down", 400, 800, {KEY_DOWN}, 400, 808, "playerIdle"},
        {"focused left", 400, 800, {KEY_LEFT_SHIFT, KEY_LEFT}, 396, 800, "playerLeft"},
        {"diagonal at full speed on each axis", 400, 800, {KEY_UP, KEY_RIGHT}, 408, 792, "playerRight"},
        {"left at 4 stops at 0", 4, 800, {KEY_LEFT}, 0, 800, "playerLeft"},
        {"right at 796 stops at 800", 796, 800, {KEY_RIGHT}, 800, 800, "playerRight"},
        {"up at 4 stops at 0", 400, 4, {KEY_UP}, 400, 0, "playerIdle"},
        {"down at 956 stops at 960", 400, 956, {KEY_DOWN}, 400, 960, "playerIdle"},
        {"both horizontal in the middle", 400, 800, {KEY_LEFT, KEY_RIGHT}, 400, 800, "playerRight"},
        {"both horizontal at 4", 4, 800, {KEY_LEFT, KEY_RIGHT}, 8, 800, "playerRight"},
        {"both vertical at 4", 400, 4, {KEY_UP, KEY_DOWN}, 400, 8, "playerIdle"},
        {"both horizontal at 0 focused", 0, 800, {KEY_LEFT, KEY_RIGHT, KEY_LEFT_SHIFT}, 4, 800, "playerRight"},
    };
    // Each case holds its keys only in its own frame, so no key carries into the next case.
    long long frame = 0;
    for (const auto &c : cases) {
        game.character.posX = c.x;
        game.character.posY = c.y;
        for (int k : c.keys) standin::holdKey(frame, frame, k);
        std::size_t from = trace().size();
        runFrame();
        ++frame;
        EXPECT_EQ(game.character.posX, c.endX) << c.what;
        EXPECT_EQ(game.character.posY, c.endY) << c.what;
        std::string drawn = "DrawTexturePro \"resources/" + std::string(c.sprite) + ".png\" 0 0 64 96 " +
                            std::to_string(c.endX) + " " + std::to_string(c.endY) + " 64 96 32 48 0 255 255 255 255";
        EXPECT_NE(indexOf(drawn, from), -1) << c.what;
    }
}

TEST_F(Player, FocusDrawsTheTwoCirclesOverTheShip)
{
    standin::holdKey(0, 0, KEY_LEFT_SHIFT);
    runFrame();
    long ship = indexOf("DrawTexturePro \"resources/playerIdle.png\" 0 0 64 96 400 800 64 96 32 48 0 255 255 255 255");
    long red = indexOf("DrawCircle 400 800 8 230 41 55 255");
    long light = indexOf("DrawCircle 400 800 3 245 245 245 255");
    EXPECT_NE(ship, -1);
    // The red circle of radius 8 and the light one of radius 3 are traced directly after the ship,
    // so they lie over it.
    EXPECT_EQ(red, ship + 1);
    EXPECT_EQ(light, red + 1);
    runFrame();
    // Shift is held only in frame 0, so the second frame draws no circle.
    EXPECT_TRUE(linesStartingWith("DrawCircle", static_cast<std::size_t>(light) + 1).empty());
}

TEST_F(Player, ZFiresOnEveryFourthValueOfTheClock)
{
    // Z is held for frame indices 0 to 59, which are gameplay frames 1 to 60.
    standin::holdKey(0, 59, KEY_Z);
    std::vector<int> shotFrames;
    for (int f = 1; f <= 60; ++f) {
        std::size_t from = trace().size();
        runFrame();
        if (!linesStartingWith("PlaySound \"resources/shoot.wav\"", from).empty()) shotFrames.push_back(f);
    }
    std::vector<int> expected;
    // A shot fires whenever the clock is a multiple of 4: frames 4, 8 and so on to 60, where the
    // clock wraps to 0. That is 15 shots.
    for (int f = 4; f <= 60; f += 4) expected.push_back(f);
    EXPECT_EQ(shotFrames, expected);
}

TEST_F(Player, ZHeldOverThreeFramesBetweenMultiplesOfFourFiresNothing)
{
    runFrames(4);                  // the clock reads 4 in the last of these
    // The clock never reaches a multiple of 4 while Z is held, so nothing fires.
    standin::holdKey(4, 6, KEY_Z); // values 5, 6 and 7
    runFrames(3);
    EXPECT_TRUE(linesStartingWith("PlaySound").empty());
    EXPECT_TRUE(game.bullets.empty());
}

TEST_F(Player, AShotRisesFromAboveTheShipAndLeavesInItsFourthFrame)
{
    // The ship's reference point lies on multiples of 4; at y 8 the shot starts at -12.
    game.character.posY = 8;
    // The first frame takes the clock to 4, so Z fires in that frame.
    game.secondFrame = 3;
    standin::holdKey(0, 0, KEY_Z);
    std::vector<float> heights;
    for (int f = 1; f <= 4; ++f) {
        runFrame();
        if (!game.bullets.empty()) heights.push_back(game.bullets[0].posY);
    }
    // The shot rises 10 a frame from -12 and is recorded at -22, -32 and -42; in frame 4 it is
    // drawn at -52 and removed by the end of that frame.
    EXPECT_EQ(heights, (std::vector<float>{-22, -32, -42}));
    EXPECT_TRUE(game.bullets.empty());
    EXPECT_NE(indexOf("DrawTexturePro \"resources/playerShot.png\" 0 0 20 20 400 -52 20 20 10 10 0 255 255 255 255"),
              -1);
}
