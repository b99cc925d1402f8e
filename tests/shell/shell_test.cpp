// The layer around the game, headless and through the trace: a stage started from
// the command line, a start at a later moment, R, the pause and the author view.
#include "../support/shell_support.h"
#include "shell/present/overlay.h"
#include "shell/run/fileNames.h"
#include "shell/run/moment.h"
#include "shell/run/practice.h"

TEST_F(Shell, StageStartsStraightInGameplayAndTheTitleFollowsADeath)
{
    writeFile("stageData/a.lvl", "Sniper/100/100/10/0/0\n");
    // A bullet falling onto the ship's heart.
    writeFile("stageData/b.lvl", "Bullet/404/700/4/0/10\n");
    // The key script gives a frame and the key pressed in it, so Z goes down in frame 15, once the
    // score screen is up; f holds one list of drawn calls per frame.
    frames f = run({"--stage", "b", "--frames", "20"}, "15 Z\n");
    ASSERT_EQ(status, 0);
    // The select sound plays even though no title choice was made, because the start from the
    // command line goes through the same start as a pick on the title.
    EXPECT_TRUE(contains(lines, "PlaySound \"resources/select.wav\""));
    EXPECT_TRUE(anyStartsWith(f[0], "DrawTexturePro \"resources/stageBackground.png\""));
    EXPECT_FALSE(anyStartsWith(f[0], "DrawTextEx \"Vornak\""));
    // Death, the score screen, then Z back to the title with b highlighted.
    EXPECT_TRUE(anyStartsWith(f[14], "DrawTextEx \"NICE ONE!!!!!!\""));
    EXPECT_TRUE(contains(f[16], "DrawTextEx \"b\" 10 150 15 3 230 41 55 255"));
}

TEST_F(Shell, FromHandsOverTheStagesOwnMomentWithScoreFeedAndGrazesCleared)
{
    // Enemies fire at the still ship; a still bullet sits in its graze box.
    writeFile("stageData/s.lvl", "Bullet/380/785/4/0/0\nDirect/200/100/30/0.5/0.25\nSleep/40\n"
                                 "Shotgunner/600/50/30/0/0.5\nSleep/200\nBullet/100/0/10/1/3\nSleep/100\n");
    // --untouchable keeps the ship alive up to frame 120 while the enemies fire at it, so both
    // runs reach the same stage state.
    frames whole = run({"--stage", "s", "--untouchable", "--frames", "130"});
    frames from = run({"--stage", "s", "--from", "2", "--frames", "10"});
    ASSERT_EQ(status, 0);
    // --from 2 is two seconds of 60 frames, so frame k of the later start should draw the stage
    // sprites of frame 120 + k of the whole run.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(stageSprites(from[k]), stageSprites(whole[120 + k])) << "frame " << k;
    // At the hand-over the score is 0; the still bullet grazes again in the first frame.
    EXPECT_TRUE(contains(from[0], "PlaySound \"resources/graze.wav\""));
    EXPECT_TRUE(anyStartsWith(from[0], "DrawTextEx \"Score: 000000005\""));
    // Exactly one graze line means the feed entries from before the hand-over were dropped, not
    // carried into the later start.
    EXPECT_EQ(std::count_if(from[0].begin(), from[0].end(),
                            [](const std::string &l) { return l.rfind("DrawTextEx \"- Graze\"", 0) == 0; }),
              1);
}

TEST_F(Shell, APracticeStartsBannerSaysTheMomentAsItWasWritten)
{
    writeFile("stageData/s.lvl", "Sleep/20000\nBullet/100/0/10/0/1\n");
    const struct {
        const char *from, *banner;
    } cases[] = {{"1:30", "Practice from 1:30.00"}, {"90", "Practice from 1:30.00"},
                 {"95.5", "Practice from 1:35.50"}, {"0:01", "Practice from 0:01.00"},
                 {"0.02", "Practice from 0:00.01"}, {"0", "The stage from its start"}};
    // The banner is built from the frame count rather than the text, so "90" and "1:30" read the
    // same. "0.02" is 1.2 frames, which gives 1 frame and shows as 0:00.01. --frames 0 is enough
    // because the banner is set at the start.
    for (const auto &c : cases) {
        run({"--stage", "s", "--from", c.from, "--frames", "0"});
        ASSERT_EQ(status, 0) << c.from;
        EXPECT_EQ(startBannerText(), c.banner) << c.from;
    }
}

TEST_F(Shell, FromPastTheEndStartsAtTheStagesLastLine)
{
    writeFile("stageData/s.lvl", "Sleep/20\nBullet/100/0/10/0/1\nSleep/20\nBullet/200/0/10/0/1\n");
    frames f = run({"--stage", "s", "--from", "9:00", "--frames", "1"});
    ASSERT_EQ(status, 0);
    // Empty stage data shows that every line, down to the last Bullet, was read before the first
    // drawn frame.
    EXPECT_TRUE(game.stageData.empty());
    // The last line is read in frame 21; both bullets are there, one frame on.
    EXPECT_EQ(game.frame, 22);
    EXPECT_EQ(stageSprites(f[0]).size(), 2u);
}

TEST_F(Shell, RReadsTheFileAgainAndStartsAtTheSameMoment)
{
    writeFile("stageData/s.lvl", "Sleep/60\nBullet/100/0/10/0/1\nSleep/600\n");
    startUp();
    // The run starts at frame 60, the moment just before the Bullet line is read.
    startRun({"s", 60});
    standin::holdKey(5, 5, KEY_R);
    for (int i = 0; i < 5; ++i) {
        standin::nextFrame();
        shellFrame();
    }
    // Five frames on from 60; the bullet was read at the start moment and is still alive.
    EXPECT_EQ(game.frame, 65);
    ASSERT_EQ(game.bullets.size(), 1u);
    writeFile("stageData/s.lvl", "Sleep/60\nBullet/600/0/10/0/1\nSleep/600\n");
    // The file and the ship are both changed before the frame in which R is held, so that frame
    // has to undo one change and pick up the other.
    game.character.posX = 100;
    standin::nextFrame();
    shellFrame();
    // 61 is the start moment of 60 plus the one frame just run, so R went back to the same moment
    // rather than frame 0.
    EXPECT_EQ(game.frame, 61);
    EXPECT_EQ(game.character.posX, 400);
    ASSERT_EQ(game.bullets.size(), 1u);
    // The bullet's new x of 600 shows that R read the file again instead of keeping the stage it
    // had.
    EXPECT_EQ(game.bullets[0].posX, 600);
}

TEST_F(Shell, APausedRunWithItsHeldFramesTakenOutIsTheUnpausedRun)
{
    writeFile("stageData/s.lvl", "Direct/200/100/30/0.5/0.25\nSleep/30\nShotgunner/600/50/30/0/0.5\n"
                                 "Sleep/50\nBullet/380/0/10/0/4\n");
    std::string plain = "0-40 LEFT\n20-60 Z\n45-70 RIGHT LEFT_SHIFT\n";
    frames unpaused = run({"--stage", "s", "--frames", "100"}, plain);
    // P at 30 holds frames 30-39, P at 40 goes on; the window leaves focus at 60 and
    // P at 75 goes on, so 60-74 are held. The keys of the game's frames move with it.
    std::string paused = "0-29 LEFT\n40-50 LEFT\n20-29 Z\n40-59 Z\n75-85 Z\n55-59 RIGHT LEFT_SHIFT\n"
                         "75-95 RIGHT LEFT_SHIFT\n30 P\n40 P\n60-65 UNFOCUSED\n75 P\n";
    frames held = run({"--stage", "s", "--frames", "125"}, paused);
    ASSERT_EQ(status, 0);
    for (int k : {30, 39, 60, 74}) EXPECT_TRUE(anyStartsWith(held[k], "DrawTextEx \"Paused\"")) << k;
    // The later range is erased first so that the indices 30 to 40 of the earlier range still
    // point at the same frames.
    held.erase(held.begin() + 60, held.begin() + 75);
    held.erase(held.begin() + 30, held.begin() + 40);
    EXPECT_EQ(firstDifference(held, unpaused), "");
}

TEST_F(Shell, MStillMutesInAPause)
{
    writeFile("stageData/s.lvl", "Sleep/600\n");
    run({"--stage", "s", "--frames", "6"}, "1 P\n3 M\n");
    EXPECT_TRUE(game.muted);
    // Muting shows in the trace as the audio device being closed.
    EXPECT_TRUE(contains(lines, "CloseAudioDevice"));
}

TEST_F(Shell, AuthorViewDrawsTheTrueBoxesAndWhereTheStageStands)
{
    writeFile("stageData/s.lvl", "# a still bullet and a still enemy\nBullet/302.5/400/10/0/0\n"
                                 "Sniper/200.5/300/40/0/0\nSleep/600\n");
    frames f = run({"--stage", "s", "--frames", "5"}, "2 F1\n4 F1\n0-3 Z\n");
    EXPECT_FALSE(anyStartsWith(f[1], "DrawRectangleLinesEx"));
    const std::vector<std::string> &view = f[2];
    // A bullet's box is centred on it: 302.5 - 10 = 292.5 and 400 - 10 = 390 for a 20 wide box. An
    // enemy's box starts at its own position. The ship and its 8 by 8 heart get boxes of their own
    // colours.
    for (const char *line :
         {"DrawRectangleLinesEx 292.5 390 20 20 1 255 161 0 255",
          "DrawRectangleLinesEx 200.5 300 40 40 1 102 191 255 255", "DrawRectangleLinesEx 380 780 48 48 1 0 228 48 255",
          "DrawRectangleLinesEx 400 800 8 8 1 255 0 255 255"})
        EXPECT_TRUE(contains(view, line)) << line;
    // The first player shot, fired in the next frame: its box is 40 x 40 around it.
    EXPECT_TRUE(std::any_of(f[3].begin(), f[3].end(), [](const std::string &l) {
        return l.rfind("DrawRectangleLinesEx 380 ", 0) == 0 && l.find(" 40 40 1 255 255 255 255") != std::string::npos;
    }));
    // Frame 2 is 2/60 of a second, which shows as 0:00.03.
    EXPECT_TRUE(anyStartsWith(view, "DrawTextEx \"0:00.03  frame 2  enemies 1  bullets"));
    EXPECT_TRUE(std::any_of(view.begin(), view.end(),
                            [](const std::string &l) { return l.find("next line 4") != std::string::npos; }));
    // The overlay is drawn last, just before the frame ends.
    EXPECT_EQ(view.back(), "EndDrawing");
    // F1 again turns it off.
    EXPECT_FALSE(anyStartsWith(f[4], "DrawRectangleLinesEx"));
}

TEST_F(Shell, F12SavesAScreenshotNamedByStageAndFrame)
{
    writeFile("stageData/my stage.lvl", "Sleep/600\n");
    frames f = run({"--stage", "my stage", "--frames", "4"}, "2 F12\n");
    // The number is the game's frame, one ahead of the trace's index 2, padded to six digits. The
    // space in the stage name becomes an underscore.
    EXPECT_TRUE(contains(f[2], "TakeScreenshot \"screenshots/my_stage-000003.png\""));
    // The message shows from the next frame, so it is not in the picture.
    EXPECT_FALSE(anyStartsWith(f[2], "DrawTextEx \"saved "));
    EXPECT_TRUE(anyStartsWith(f[3], "DrawTextEx \"saved screenshots/my_stage-000003.png\""));
    EXPECT_TRUE(std::filesystem::is_directory("screenshots"));
}

TEST(Moments, ReadAsPlayersWriteThem)
{
    const struct {
        const char *text;
        int frames;
    } good[] = {{"0", 0},         {"95", 5700}, {"95.5", 5730},  {"1:35", 5700},
                {"1:35.5", 5730}, {"0:00", 0},  {"10:00", 36000}};
    for (const auto &c : good) {
        int frames = -1;
        std::string error;
        EXPECT_TRUE(parseMoment(c.text, frames, error)) << c.text << ": " << error;
        EXPECT_EQ(frames, c.frames) << c.text;
    }
    // After a colon the seconds need two digits below 60. Every refusal must leave a message in
    // error.
    for (const char *bad : {"", "-5", "abc", "1e3", "nan", "inf", "1:", ":30", "1:5", "1:60", "1:-5", "1.5:00", "1:3x",
                            "99999", "1..2", "."}) {
        int frames = 0;
        std::string error;
        EXPECT_FALSE(parseMoment(bad, frames, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_EQ(preciseClockText(5730), "1:35.50");
    // 6838 frames is 113.97 s; the plain clock drops the fraction, giving 1:53.
    EXPECT_EQ(clockText(6838), "1:53");
}

TEST(FileNames, AStageNameCannotLeaveItsFolder)
{
    const struct {
        const char *name, *safe;
    } cases[] = {{"stage1", "stage1"}, {"../../etc/x", "______etc_x"}, {"..", "__"}, {"", "_"}, {"a\\b:c", "a_b_c"},
                 {"этап", "этап"},     {"tab\there", "tab_here"}};
    // Each character that could leave the folder becomes '_', one for one, so "../../" gives six
    // underscores. An empty name becomes "_", and letters outside ASCII are kept.
    for (const auto &c : cases) EXPECT_EQ(safeFileName(c.name), c.safe) << c.name;
}

TEST_F(Shell, AuthorViewSaysWhatTheCheckerFindsInTheStage)
{
    writeFile("stageData/s.lvl", "Sleep/60\ndirect/100/100/30/0/0\nSleep/600\n");
    frames f = run({"--stage", "s", "--frames", "1"}, "0 F1\n");
    // A type in the wrong case is only a warning, and the checker offers the known spelling.
    EXPECT_TRUE(anyStartsWith(f[0], "DrawTextEx \"check: 0 errors, 1 warning; s.lvl:2: did you mean 'Direct'?"));
    writeFile("stageData/s.lvl", "Sleep/60\n");
    f = run({"--stage", "s", "--frames", "1"}, "0 F1\n");
    // A stage of one Sleep spawns nothing, which the checker also reports as a warning on its
    // first line.
    EXPECT_TRUE(anyStartsWith(f[0], "DrawTextEx \"check: 0 errors, 1 warning; s.lvl:1: "));
}
