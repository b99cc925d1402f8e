// The plot of a playtest's difficulty, written as a PNG and read back: its size by
// the stage's length, its bars where their seconds are and as tall as their
// difficulty, the hardest seconds and the hit marked, and the verdict it is titled with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../../headers/rules.h"
#include "../../support/scratchFolder.h"
#include "difficultyPlot.h"

static bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

static std::ostream &operator<<(std::ostream &out, Color c)
{
    return out << "(" << int(c.r) << " " << int(c.g) << " " << int(c.b) << " " << int(c.a) << ")";
}

namespace {

namespace fs = std::filesystem;
using namespace difficultyPlot;

playtestSummary fixture(const std::string &name)
{
    std::ifstream in(std::string(VORNAK_FIXTURES "/playtest/") + name, std::ios::binary);
    return readPlaytest(in);
}

// The plot written to a PNG and loaded back, as a player's viewer would see it.
class difficultyPlotFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTraceLogLevel(LOG_NONE);
        dir = testing_support::scratchFolder("vornak-difficulty-plot-test");
        renderer.useFont(VORNAK_TEST_FONT, gameFontSize, fontCodepointCount);
    }
    void TearDown() override
    {
        if (image.data != nullptr) UnloadImage(image);
        fs::remove_all(dir);
    }

    const Image &plotOf(const playtestSummary &playtest)
    {
        std::string png = (dir / "plot.png").string();
        Image drawn = compose(playtest, playtest.stage, renderer);
        EXPECT_TRUE(ExportImage(drawn, png.c_str()));
        UnloadImage(drawn);
        if (image.data != nullptr) UnloadImage(image);
        image = LoadImage(png.c_str());
        return image;
    }

    Color at(int x, int y) const { return GetImageColor(image, x, y); }

    fs::path dir;
    frameRenderer renderer;
    Image image{};
};

int distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

} // namespace

// spike.json: 20 seconds, stretched over the narrowest plot at 36 pixels a second,
// second 12 at 100, second 11 at 40, second 19 at 5, seconds 0 to 4 at 0.
TEST_F(difficultyPlotFile, BarsStandWhereTheirSecondsAreAsTallAsTheirDifficulty)
{
    playtestSummary spike = fixture("spike.json");
    const Image &plot = plotOf(spike);
    ASSERT_EQ(plot.width, 800);
    ASSERT_EQ(plot.height, 344);
    const int secondWidth = 36;
    auto middle = [&](int second) { return plotLeft + second * secondWidth + secondWidth / 2; };

    EXPECT_EQ(at(middle(12), plotBottom - 1), hot);
    EXPECT_EQ(at(middle(12), plotTop + 1), hot);
    EXPECT_EQ(at(middle(0), plotBottom - 1), background);
    EXPECT_EQ(at(middle(3), plotBottom - 30), background);
    // 40 is 80 pixels: the bar's top row is 80 above the axis.
    EXPECT_NE(at(middle(11), plotBottom - 80), background);
    EXPECT_EQ(at(middle(11), plotBottom - 81), background);
    // Side by side, two bars keep a column apart.
    EXPECT_EQ(at(plotLeft + 13 * secondWidth - 1, plotBottom - 1), background);
    EXPECT_EQ(at(plotLeft + 13 * secondWidth, plotBottom - 1), at(middle(13), plotBottom - 1));
    Color low = at(middle(19), plotBottom - 1);
    EXPECT_LT(distance(low, calm), distance(low, hot)) << low;
}

// The hardest second has a mark over its bar and its time over the mark; the
// moment every route was hit (frame 1149, second 19.15) is a dashed line.
TEST_F(difficultyPlotFile, TheHardestSecondsAndTheHitAreMarked)
{
    plotOf(fixture("spike.json"));
    const int barMiddle = plotLeft + 12 * 36 + 18, hitColumn = plotLeft + 1149 * 36 / 60;
    EXPECT_EQ(at(barMiddle, plotTop - 4), Color(RAYWHITE));
    int inked = 0;
    for (int y = plotTop - 28; y < plotTop - 6; ++y)
        for (int x = barMiddle - 30; x < barMiddle + 30; ++x) inked += at(x, y).r > 128;
    EXPECT_GT(inked, 20);
    EXPECT_EQ(at(hitColumn, plotTop), Color(RAYWHITE));
    EXPECT_EQ(at(hitColumn, plotTop + 4), background);
}

// A stage past ten minutes keeps the widest plot: each column shows the hardest of
// its seconds, so that one hard second in two hours of calm still shows.
TEST_F(difficultyPlotFile, ALongStageIsSqueezedWithoutLosingItsHardestSecond)
{
    playtestSummary hours;
    hours.stage = "two hours";
    hours.cleared = true;
    hours.seconds.assign(7200, 0);
    hours.seconds[3601] = 100;
    const Image &plot = plotOf(hours);
    ASSERT_EQ(plot.width, plotLeft + mostPlotWidth + plotRight);
    EXPECT_EQ(at(plotLeft + 3601 / 2, plotBottom - 1), hot);
    EXPECT_EQ(at(plotLeft + 3400 / 2, plotBottom - 1), background);
}

TEST(DifficultyPlot, ItsWidthFollowsTheStagesLengthWithinBounds)
{
    const struct {
        std::size_t seconds;
        int width;
    } cases[] = {{0, 800}, {20, 800}, {120, 800}, {200, 56 + 200 * 6 + 24}, {600, 3680}, {mostSeconds, 3680}};
    for (const auto &c : cases) EXPECT_EQ(widthFor(c.seconds), c.width) << c.seconds << " seconds";
}

TEST(DifficultyPlot, TheTitleIsThePlaytestsVerdict)
{
    playtestSummary cleared, stopped, hit, hitAtOnce;
    cleared.cleared = true;
    cleared.reaction = 10;
    stopped.stopped = true;
    stopped.time = "1:02.50";
    hit.hitFrame = 7316;
    hit.hitTime = "2:01.93";
    const struct {
        const playtestSummary &playtest;
        std::string title;
    } cases[] = {
        {cleared, "stage1: cleared by a player who reacts in 10 frames"},
        {stopped, "stage1: stopped at 1:02.50, before the end"},
        {hit, "stage1: not cleared: every route is hit at 2:01.93"},
        {hitAtOnce, "stage1: not cleared: every route is hit"},
    };
    for (const auto &c : cases) EXPECT_EQ(title(c.playtest, "stage1"), c.title);
}
