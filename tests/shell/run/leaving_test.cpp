// The way out of a run and what the layer says of a stage: T in a pause back to the
// title, a stage that has ended, a title entry whose file does not open, and F1's
// status line fitted to the window.
#include "../../support/shell_support.h"
#include "shell/author/statusLines.h"
#include "shell/replay/recorder.h"
#include "shell/run/leaving.h"
#include "stageFormat/utf8.h"

namespace {

// The text of each line of F1's status line in a frame, in order.
std::vector<std::string> statusTexts(const std::vector<std::string> &frame)
{
    std::vector<std::string> texts;
    for (const std::string &line : frame) {
        std::size_t close = line.rfind('"');
        if (line.rfind("DrawTextEx \"", 0) != 0 || line.compare(close, 4, "\" 6 ") != 0) continue;
        texts.push_back(line.substr(12, close - 12));
    }
    return texts;
}

std::string joined(const std::vector<std::string> &texts)
{
    std::string all;
    for (const std::string &t : texts) all += (all.empty() ? "" : " ") + t;
    return all;
}

} // namespace

TEST_F(Shell, TInAPauseGoesBackToTheTitleWithTheStageHighlightedAndKeepsTheRun)
{
    writeFile("stageData/a.lvl", "Sleep/600\n");
    writeFile("stageData/b.lvl", "Bullet/100/0/10/0/1\nSleep/600\n");
    frames f = run({"--stage", "b", "--frames", "8"}, "1 T\n3 P\n5 T\n");
    ASSERT_EQ(status, 0);
    // T in a running stage does nothing; in the pause the screen names it.
    EXPECT_TRUE(anyStartsWith(f[2], "DrawTexturePro \"resources/stageBackground.png\""));
    EXPECT_TRUE(contains(f[4], "DrawTextEx \"P to go on, R to start again\" 225 470 15 3 245 245 245 255"));
    EXPECT_TRUE(anyStartsWith(f[4], "DrawTextEx \"T to go back to the title\""));
    EXPECT_FALSE(anyStartsWith(f[4], std::string("DrawTextEx \"") + stageEndedText));
    // The title, b highlighted, as after a death; the run up to the pause is kept.
    EXPECT_TRUE(anyStartsWith(f[5], "DrawTextEx \"Vornak\""));
    EXPECT_TRUE(contains(f[5], "DrawTextEx \"b\" 10 150 15 3 230 41 55 255"));
    EXPECT_TRUE(contains(lines, "PlaySound \"resources/select.wav\""));
    EXPECT_EQ(lastRun().stage, "b");
    EXPECT_EQ(lastRun().frames, 3);
    EXPECT_TRUE(game.titleScreen);
    EXPECT_TRUE(game.bullets.empty());
}

TEST_F(Shell, AStageThatHasEndedSaysSoAndTLeavesIt)
{
    writeFile("stageData/s.lvl", "Sleep/4\n");
    frames f = run({"--stage", "s", "--frames", "9"}, "0 F1\n4 P\n5 P\n7 T\n");
    ASSERT_EQ(status, 0);
    // Still reading its wait in frame 1; read to its end, with nothing left, from frame 2.
    EXPECT_EQ(joined(statusTexts(f[0])).find(stageEndedText), std::string::npos);
    std::vector<std::string> ended = statusTexts(f[3]);
    EXPECT_TRUE(contains(ended, stageEndedText)) << joined(ended);
    EXPECT_NE(joined(ended).find("check: 0 errors, 1 warning; s.lvl:1: the stage spawns nothing"), std::string::npos)
        << joined(ended);
    EXPECT_TRUE(anyStartsWith(f[4], std::string("DrawTextEx \"") + stageEndedText));
    EXPECT_FALSE(anyStartsWith(f[6], "DrawTextEx \"Vornak\""));
    EXPECT_TRUE(anyStartsWith(f[7], "DrawTextEx \"Vornak\""));
}

TEST_F(Shell, AStageWhoseFileDoesNotOpenSaysSoOnStandardErrorAndInF1)
{
    writeFile("stageData/mystage.txt", "Direct/400/-20/46/0/2\n");
    const std::string missing =
        "stageData/mystage.lvl does not exist (the title lists it from 'mystage.txt'), so the stage is empty";
    testing::internal::CaptureStderr();
    frames f = run({"--stage", "mystage", "--frames", "2"}, "0 F1\n");
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(said, "vornak: " + missing + "\n");
    std::string status = joined(statusTexts(f[0]));
    EXPECT_NE(status.find("check: " + missing), std::string::npos) << status;
    EXPECT_EQ(status.find("clean"), std::string::npos) << status;
    // Picked on the title, the same.
    testing::internal::CaptureStderr();
    run({"--frames", "3"}, "0 Z\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vornak: " + missing + "\n");
}

TEST_F(Shell, TheStatusLineFitsTheWindowAndCountsInWords)
{
    writeFile("stageData/s.lvl", "Bulet/-20/100/10/2/0\nDirect/x/1/1/1/1\nSleep/600\n");
    frames f = run({"--stage", "s", "--frames", "1"}, "0 F1\n");
    std::vector<std::string> texts = statusTexts(f[0]);
    ASSERT_GE(texts.size(), 3u);
    for (const std::string &text : texts) EXPECT_LE(utf8Characters(text), statusColumns) << text;
    std::string check = joined(std::vector<std::string>(texts.begin() + 1, texts.end()));
    EXPECT_EQ(check, "check: 1 error, 1 warning; s.lvl:1: did you mean 'Bullet'? the type 'Bulet' is not one the "
                     "game knows, so this line makes an enemy that only drifts, and that your shots can hit, not a "
                     "bullet");
    // The box holds every line: 20 pixels a line and 4 more, from the foot of the field.
    int height = 4 + 20 * static_cast<int>(texts.size());
    EXPECT_TRUE(contains(f[0], "DrawRectangle 0 " + std::to_string(960 - height) + " 800 " + std::to_string(height) +
                                   " 0 0 0 190"));
}

TEST(StatusLines, WrapAtSpacesAndShortenPastTheirLines)
{
    using lines = std::vector<std::string>;
    const struct {
        std::string text;
        std::size_t columns, most;
        lines want;
    } cases[] = {
        {"check: clean", 70, 5, {"check: clean"}},
        {"aa bb cc dd", 5, 5, {"aa bb", "cc dd"}},
        {"aa bb cc dd", 4, 5, {"aa", "bb", "cc", "dd"}},
        {"abcdefgh", 3, 5, {"abc", "def", "gh"}},
        {"aa bb cc dd ee ff", 5, 2, {"aa bb", "cc..."}},
        {"этап этап этап", 9, 5, {"этап этап", "этап"}},
        {"", 5, 5, {}},
    };
    for (const auto &c : cases) EXPECT_EQ(wrapped(c.text, c.columns, c.most), c.want) << c.text;
    EXPECT_EQ(fitted({"0:00.05  frame 3  ", "next line 4"}, 70, 3), lines{"0:00.05  frame 3  next line 4"});
    EXPECT_EQ(fitted({"0:00.05  frame 3  ", "next line 4"}, 20, 3), (lines{"0:00.05  frame 3", "next line 4"}));
    EXPECT_EQ(fitted({"ab ", "cd efgh ij"}, 5, 5), (lines{"ab", "cd", "efgh", "ij"}));
    EXPECT_EQ(fitted({"ab ", "cd efgh ij"}, 5, 3), (lines{"ab", "cd", "ef..."}));
    EXPECT_EQ(counted(1, "warning", "warnings"), "1 warning");
    EXPECT_EQ(counted(0, "error", "errors"), "0 errors");
    EXPECT_EQ(counted(2, "error", "errors"), "2 errors");
}
