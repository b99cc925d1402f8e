// Start-up, the frame dispatcher, the mute toggle and the second clock.
#include "../support/support.h"
#include "gameplay/gameplay.h"

using testing_support::indexOf;
using testing_support::linesStartingWith;
using testing_support::writeFile;

// Groups the start-up tests; all set-up comes from GameTest.
class StartUp : public GameTest {};

TEST_F(StartUp, CallsRaylibInTheGivenOrder)
{
    // Only playerIdle.png and shoot.wav are written, so the trace gives real sizes (64 96) and a
    // real name only for them: the other textures read as 0 0, and four of the SetSoundVolume
    // lines show an empty name.
    writeFile("resources/playerIdle.png", testing_support::pngHeader(64, 96));
    writeFile("resources/shoot.wav", "RIFF");
    writeFile("resources/MagicDecimal.ttf", "font");
    // The stage files are written b first and a second, and the check at the end expects {"a",
    // "b"}, so the list is sorted and the .lvl extension is dropped.
    writeFile("stageData/b.lvl", "");
    writeFile("stageData/a.lvl", "");
    // One frame lets gameMain run through a single frame and then shut down, so the trace ends
    // with CloseWindow.
    standin::setFrameLimit(1);
    EXPECT_EQ(gameMain(), 0);

    std::vector<std::string> expected = {
        "InitWindow 800 960 \"Vornak\"",
        "InitAudioDevice",
        "LoadTexture \"resources/playerIdle.png\" 64 96",
        "LoadTexture \"resources/playerLeft.png\" 0 0",
        "LoadTexture \"resources/playerRight.png\" 0 0",
        "LoadTexture \"resources/playerShot.png\" 0 0",
        "LoadTexture \"resources/playerShot2.png\" 0 0",
        "LoadTexture \"resources/enemyIdle.png\" 0 0",
        "LoadTexture \"resources/enemyShot.png\" 0 0",
        "LoadTexture \"resources/stageBackground.png\" 0 0",
        "LoadSound \"resources/shoot.wav\"",
        "LoadSound \"resources/graze.wav\"",
        "LoadSound \"resources/select.wav\"",
        "LoadSound \"resources/dead.wav\"",
        "LoadSound \"resources/damage.wav\"",
        "LoadFontEx \"resources/MagicDecimal.ttf\" 36 512",
        "SetSoundVolume \"resources/shoot.wav\" 0.200000003",
        "SetSoundVolume \"\" 0.100000001",
        "SetSoundVolume \"\" 0.300000012",
        "SetSoundVolume \"\" 0.300000012",
        "SetSoundVolume \"\" 0.200000003",
        "SetTargetFPS 60",
        "SetExitKey 0",
        "frame 0",
        "BeginDrawing",
        "ClearBackground 0 0 0 255",
    };
    // Asserting first keeps the slice below from reading past the end of a short trace.
    ASSERT_GE(trace().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(trace().begin(), trace().begin() + expected.size()), expected);
    EXPECT_EQ(trace().back(), "CloseWindow");
    EXPECT_EQ(game.stages, (std::vector<std::string>{"a", "b"}));
}

TEST_F(StartUp, FontTableHoldsBasicLatinAndCyrillic)
{
    startGame();
    const std::vector<int> &table = standin::fontCodepoints();
    ASSERT_EQ(table.size(), 512u);
    for (int i = 0; i < 512; ++i) {
        // Entries 0..94 hold 32..126 and entry 95 holds 0. Entries 96..350 hold 1024..1278, so
        // i=96 gives 1024 and i=350 gives 1278. Entries 351..511 are 0.
        int expected = i <= 94 ? 32 + i : (i >= 96 && i <= 350 ? 1024 + i - 96 : 0);
        EXPECT_EQ(table[i], expected) << "entry " << i;
    }
}

class Dispatcher : public GameTest {};

TEST_F(Dispatcher, HeldMTogglesOnceAndANewPressTogglesBack)
{
    startGame();
    // M held on frames 1-5 counts as one press and mutes. The free frames 6 and 7 make frame 8 a
    // new press, which unmutes, so after 10 frames muted is false again.
    standin::holdKey(1, 5, KEY_M);
    standin::holdKey(8, 8, KEY_M);
    standin::clearTrace();
    runFrames(10);
    EXPECT_FALSE(game.muted);
    EXPECT_EQ(linesStartingWith("CloseAudioDevice").size(), 1u);
    EXPECT_EQ(linesStartingWith("InitAudioDevice").size(), 1u);
    EXPECT_LT(indexOf("CloseAudioDevice"), indexOf("InitAudioDevice"));
}

TEST_F(Dispatcher, MuteToggleComesBeforeTheClear)
{
    startGame();
    // M on frame 0 must close audio between BeginDrawing and ClearBackground, as the first four
    // trace lines show.
    standin::holdKey(0, 0, KEY_M);
    standin::clearTrace();
    runFrame();
    EXPECT_TRUE(game.muted);
    std::vector<std::string> start(trace().begin(), trace().begin() + 4);
    EXPECT_EQ(start,
              (std::vector<std::string>{"frame 0", "BeginDrawing", "CloseAudioDevice", "ClearBackground 0 0 0 255"}));
}

TEST_F(Dispatcher, SecondClockCountsOneToSixtyDuringTheFrame)
{
    enterGameplay();
    // Z is held over frames 0..119, which covers all 120 gameplay frames run below.
    standin::holdKey(0, 119, KEY_Z);
    for (int i = 1; i <= 120; ++i) {
        runFrame();
        // The clock wraps at 60: after frame 59 it reads 59, after frame 60 it reads 0, and after
        // frame 61 it reads 1.
        EXPECT_EQ(game.secondFrame, i % 60) << "after gameplay frame " << i;
        EXPECT_EQ(game.frame, i);
    }
    // Z held: a shot on every fourth value of the clock, 15 a second.
    EXPECT_EQ(linesStartingWith("PlaySound").size(), 30u);
}

TEST_F(Dispatcher, EachScreenEndsTheFrameOnce)
{
    enterGameplay();
    struct {
        bool title, dead;
    } screens[] = {{true, false}, {false, true}, {false, false}, {true, true}};
    for (auto s : screens) {
        game.titleScreen = s.title;
        game.dead = s.dead;
        standin::clearTrace();
        runFrame();
        EXPECT_EQ(linesStartingWith("BeginDrawing").size(), 1u);
        EXPECT_EQ(linesStartingWith("EndDrawing").size(), 1u);
        EXPECT_EQ(trace().back(), "EndDrawing");
    }
}
