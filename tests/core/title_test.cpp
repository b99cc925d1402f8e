// The title screen: its texts, the menu highlight and the selection.
#include "../support/support.h"

using testing_support::indexOf;
using testing_support::linesStartingWith;
using testing_support::writeFile;

class Title : public GameTest {
protected:
    // Gives each named stage one Sniper line, starts the game, and clears the trace so that the
    // test sees only its own frames.
    void start(std::vector<std::string> names)
    {
        for (auto &n : names) writeFile("stageData/" + n + ".lvl", "Sniper/100/100/10/0/0\n");
        startGame();
        standin::clearTrace();
    }
};

TEST_F(Title, DrawsTitleHintAndMenu)
{
    // The menu lists entries at y = 130 + 20 × index. The highlighted entry is 230 41 55 and the
    // others are 245 245 245. A non-ASCII name keeps its place after stage2.
    start({"stage1", "stage2", "Ёлка"});
    runFrame();
    std::vector<std::string> expected = {
        "frame 0",
        "BeginDrawing",
        "ClearBackground 0 0 0 255",
        "DrawTextEx \"Vornak\" 10 10 35 3 253 249 0 255",
        "DrawTextEx \"try cloning stage1 in stageData and\\nediting it in notepad\\nMute (press m to toggle): Off\" "
        "10 60 15 3 253 249 0 255",
        "DrawTextEx \"stage1\" 10 130 15 3 230 41 55 255",
        "DrawTextEx \"stage2\" 10 150 15 3 245 245 245 255",
        "DrawTextEx \"Ёлка\" 10 170 15 3 245 245 245 255",
        "EndDrawing",
    };
    EXPECT_EQ(trace(), expected);
}

TEST_F(Title, HighlightMovesWithinTheList)
{
    start({"a", "b", "c"});
    struct {
        const char *what;
        std::vector<int> keys;
        int before, after;
    } cases[] = {
        {"down", {KEY_DOWN}, 0, 1},
        {"down at the last", {KEY_DOWN}, 2, 2},
        {"up", {KEY_UP}, 2, 1},
        {"up at the first", {KEY_UP}, 0, 0},
        {"down and up with room below: down only", {KEY_DOWN, KEY_UP}, 1, 2},
        {"down and up at the last: up", {KEY_DOWN, KEY_UP}, 2, 1},
    };
    // Advances by two per case, because each case runs one press frame and one empty frame.
    long long frame = 0;
    for (const auto &c : cases) {
        game.titleScroll = c.before;
        for (int k : c.keys) standin::holdKey(frame, frame, k);
        runFrame();
        runFrame(); // a frame with nothing held, so the next press is new
        frame += 2;
        EXPECT_EQ(game.titleScroll, c.after) << c.what;
    }
}

TEST_F(Title, MoveShowsInTheSameFrame)
{
    start({"a", "b"});
    standin::holdKey(0, 0, KEY_DOWN);
    runFrame();
    EXPECT_NE(indexOf("DrawTextEx \"b\" 10 150 15 3 230 41 55 255"), -1);
    EXPECT_NE(indexOf("DrawTextEx \"a\" 10 130 15 3 245 245 245 255"), -1);
}

TEST_F(Title, DownAndZTogetherLoadTheNewlyHighlightedStage)
{
    writeFile("stageData/a.lvl", "Sniper/1/1/1/0/0\n");
    writeFile("stageData/b.lvl", "Bullet/1/1/1/0/0\nBullet/2/2/2/0/0\n");
    startGame();
    // Down and Z in the same frame: the move is applied before the selection, so stage b, with its
    // two lines, is loaded.
    standin::holdKey(0, 0, KEY_DOWN);
    standin::holdKey(0, 0, KEY_Z);
    standin::clearTrace();
    runFrame();
    EXPECT_FALSE(game.titleScreen);
    EXPECT_EQ(game.titleScroll, 1);
    EXPECT_EQ(game.stageData.size(), 2u);
    // The title is still drawn in the selecting frame; gameplay starts in the next.
    EXPECT_NE(indexOf("DrawTextEx \"Vornak\" 10 10 35 3 253 249 0 255"), -1);
    EXPECT_EQ(linesStartingWith("PlaySound").size(), 1u);
    runFrame();
    // In the first gameplay frame the clock reads 1 and both Bullet lines have spawned.
    EXPECT_EQ(game.secondFrame, 1);
    EXPECT_EQ(game.bullets.size(), 2u);
}

TEST_F(Title, MInTheSameFrameShowsTheNewMuteState)
{
    start({"a"});
    standin::holdKey(0, 0, KEY_M);
    runFrame();
    // The hint reads On in the very frame that M is pressed, so the toggle runs before the title
    // is drawn.
    EXPECT_NE(linesStartingWith("DrawTextEx \"try cloning")[0].find("toggle): On\""), std::string::npos);
    EXPECT_TRUE(game.muted);
}

TEST_F(Title, ZWithNoStagesDoesNothing)
{
    startGame();
    standin::holdKey(0, 0, KEY_Z);
    standin::clearTrace();
    runFrame();
    EXPECT_TRUE(game.titleScreen);
    EXPECT_TRUE(linesStartingWith("PlaySound").empty());
    EXPECT_EQ(trace().size(), 6u); // frame, begin, clear, title, hint, end
}

TEST_F(Title, MissingStageFileStartsARunWhereNothingSpawns)
{
    // The only file has no .lvl extension. Z still leaves the title, which with no stages it would
    // not, and after 30 frames nothing has spawned.
    writeFile("stageData/notes.txt", "Sniper/1/1/1/0/0\n");
    startGame();
    standin::holdKey(0, 0, KEY_Z);
    runFrames(30);
    EXPECT_FALSE(game.titleScreen);
    EXPECT_TRUE(game.enemies.empty());
}

TEST_F(Title, StageIsReadAgainOnEachSelection)
{
    writeFile("stageData/a.lvl", "Sniper/1/1/1/0/0\n");
    startGame();
    standin::holdKey(0, 0, KEY_Z);
    runFrame();
    EXPECT_EQ(game.stageData.front().text, "Sniper/1/1/1/0/0");
    // Rewriting the file between selections must show in stageData, so the file is read on each
    // selection.
    writeFile("stageData/a.lvl", "Bullet/1/1/1/0/0\n");
    game.titleScreen = true;
    // Frame 1 has no Z held, so Z on frame 2 is a new press that selects again.
    standin::holdKey(2, 2, KEY_Z);
    runFrames(2);
    EXPECT_EQ(game.stageData.front().text, "Bullet/1/1/1/0/0");
}
