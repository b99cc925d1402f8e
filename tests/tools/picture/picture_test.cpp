// Frames, sheets and bands drawn from small traces, checked at known pixels: where a
// sprite lands at half pixels, how a texture repeats and scales, tints and blending,
// shapes, lines of text and their widths, and which frames make up a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../../headers/rules.h"
#include "../../../shell/present/textWidth.h"
#include "../../support/scratchFolder.h"
#include "contactSheet.h"
#include "dangerBand.h"
#include "frameShot.h"
#include "gameFont.h"
#include "traceFrames.h"

static bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

static std::ostream &operator<<(std::ostream &out, Color c)
{
    return out << "(" << int(c.r) << " " << int(c.g) << " " << int(c.b) << " " << int(c.a) << ")";
}

namespace {

namespace fs = std::filesystem;

Color at(const Image &image, int x, int y) { return GetImageColor(image, x, y); }

// Texel (x, y) of the 4 x 4 test texture: every texel different.
Color texel(int x, int y)
{
    return {static_cast<unsigned char>(40 * x + 10), static_cast<unsigned char>(40 * y + 10), 0, 255};
}

const std::string head = "InitWindow 64 48 \"t\"\nLoadFontEx \"resources/font.ttf\" 36 512\nSetTargetFPS 60\n";
const std::string background =
    "DrawTexturePro \"resources/stageBackground.png\" 0 0 1 1 0 0 0 0 0 0 0 255 255 255 255\n";

class picture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTraceLogLevel(LOG_NONE);
        dir = testing_support::scratchFolder("vornak-picture-test");
        fs::create_directories(dir / "resources");
        previous = fs::current_path();
        fs::current_path(dir);
        Image checker = GenImageColor(4, 4, BLANK);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) ImageDrawPixel(&checker, x, y, texel(x, y));
        ExportImage(checker, "resources/checker.png");
        UnloadImage(checker);
        Image white = GenImageColor(2, 2, Color(WHITE));
        ExportImage(white, "resources/white.png");
        ExportImage(white, "resources/stageBackground.png");
        UnloadImage(white);
        fs::copy_file(VORNAK_TEST_FONT, "resources/font.ttf");
    }
    void TearDown() override
    {
        fs::current_path(previous);
        fs::remove_all(dir);
    }

    // Frame 0 of a trace whose one frame makes these calls, on a black 64 x 48 canvas.
    Image frame(const std::string &calls)
    {
        std::istringstream in(head + "frame 0\nBeginDrawing\nClearBackground 0 0 0 255\n" + calls +
                              "EndDrawing\nCloseWindow\n");
        frameRenderer renderer;
        frameShot shot(0);
        readFrames(in, renderer, {&shot});
        return ImageCopy(shot.image());
    }

    std::string sprite(const std::string &texture, const std::string &rects,
                       const std::string &tint = "255 255 255 255")
    {
        return "DrawTexturePro \"resources/" + texture + "\" " + rects + " " + tint + "\n";
    }

    fs::path dir, previous;
};

const Color black = {0, 0, 0, 255};

} // namespace

// The window fills the pixels whose centres lie in the quad: at x 10.5 the first
// column is 10, at 10.6 it is 11.
TEST_F(picture, SpritesLandWhereTheWindowPutsThem)
{
    Image half = frame(sprite("checker.png", "0 0 4 4 10.5 20 4 4 0 0 0"));
    EXPECT_EQ(at(half, 10, 20), texel(0, 0));
    EXPECT_EQ(at(half, 13, 23), texel(3, 3));
    EXPECT_EQ(at(half, 14, 20), black);
    EXPECT_EQ(at(half, 9, 20), black);
    Image past = frame(sprite("checker.png", "0 0 4 4 10.6 20 4 4 0 0 0"));
    EXPECT_EQ(at(past, 10, 20), black);
    EXPECT_EQ(at(past, 11, 20), texel(0, 0));
    // The origin is taken off the destination: centred on (20, 20).
    Image centred = frame(sprite("checker.png", "0 0 4 4 20 20 4 4 2 2 0"));
    EXPECT_EQ(at(centred, 18, 18), texel(0, 0));
    EXPECT_EQ(at(centred, 21, 21), texel(3, 3));
    // Partly off the canvas: the rest shows.
    Image clipped = frame(sprite("checker.png", "0 0 4 4 -2 -1 4 4 0 0 0"));
    EXPECT_EQ(at(clipped, 0, 0), texel(2, 1));
    UnloadImage(half);
    UnloadImage(past);
    UnloadImage(centred);
    UnloadImage(clipped);
}

TEST_F(picture, TexturesRepeatAndScaleByTheNearestTexel)
{
    Image repeated = frame(sprite("checker.png", "0 0 8 4 0 0 8 4 0 0 0"));
    EXPECT_EQ(at(repeated, 4, 0), texel(0, 0));
    EXPECT_EQ(at(repeated, 7, 2), texel(3, 2));
    Image doubled = frame(sprite("checker.png", "0 0 4 4 0 0 8 8 0 0 0"));
    EXPECT_EQ(at(doubled, 1, 1), texel(0, 0));
    EXPECT_EQ(at(doubled, 2, 7), texel(1, 3));
    Image part = frame(sprite("checker.png", "2 1 2 2 0 0 2 2 0 0 0"));
    EXPECT_EQ(at(part, 0, 0), texel(2, 1));
    EXPECT_EQ(at(part, 1, 1), texel(3, 2));
    Image flipped = frame(sprite("checker.png", "0 0 -4 4 0 0 4 4 0 0 0"));
    EXPECT_EQ(at(flipped, 0, 0), texel(3, 0));
    // A quarter turn about the destination's corner: the top row runs down.
    Image turned = frame(sprite("checker.png", "0 0 4 4 30 10 4 4 0 0 90"));
    EXPECT_EQ(at(turned, 29, 10), texel(0, 0));
    EXPECT_EQ(at(turned, 29, 13), texel(3, 0));
    for (Image *i : {&repeated, &doubled, &part, &flipped, &turned}) UnloadImage(*i);
}

TEST_F(picture, TintsMultiplyAndAlphaBlends)
{
    Image tinted = frame(sprite("white.png", "0 0 2 2 0 0 2 2 0 0 0", "253 249 0 255") +
                         sprite("white.png", "0 0 2 2 10 0 2 2 0 0 0", "255 0 0 128"));
    EXPECT_EQ(at(tinted, 0, 0), (Color{253, 249, 0, 255}));
    Color half = at(tinted, 10, 0);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    UnloadImage(tinted);
}

// An empty texture, one that does not load, nan or an empty quad: nothing shows,
// nothing fails.
TEST_F(picture, WhatCannotBeDrawnIsLeftOut)
{
    // Files that are no texture to load: a PNG header that claims 2^30 x 2^30 pixels,
    // a picture in another format, a folder.
    std::ofstream("resources/huge.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x40\0\0\0\x40\0\0\0\x08\x06\0\0\0", 29);
    Image white = GenImageColor(4, 4, Color(WHITE));
    ExportImage(white, "resources/white.bmp");
    UnloadImage(white);
    fs::create_directories("resources/folder.png");
    const std::string calls[] = {
        "LoadTexture \"resources/huge.png\" 1073741824 1073741824\n" +
            sprite("huge.png", "0 0 1073741824 1073741824 0 0 1073741824 1073741824 0 0 0"),
        sprite("white.bmp", "0 0 4 4 0 0 4 4 0 0 0"),
        sprite("folder.png", "0 0 4 4 0 0 4 4 0 0 0"),
        "DrawTexturePro \"\" 0 0 4 4 0 0 4 4 0 0 0 255 255 255 255\n",
        sprite("missing.png", "0 0 4 4 0 0 4 4 0 0 0"),
        sprite("checker.png", "0 0 4 4 nan 0 4 4 0 0 0"),
        sprite("checker.png", "0 0 4 4 0 0 0 4 0 0 0"),
        sprite("checker.png", "0 0 4 4 0 0 inf 4 0 0 0"),
        sprite("checker.png", "0 0 4 4 -1e+30 0 1e+30 4 0 0 0"),
        "DrawPoly 1 2 3 \"x\"\n",
        "DrawRectangle 0 0 -5 5 255 255 255 255\n",
        "DrawCircle 0 0 nan 255 255 255 255\n",
    };
    for (const std::string &call : calls) {
        Image image = frame(call);
        EXPECT_EQ(at(image, 0, 0), black) << call;
        EXPECT_EQ(at(image, 2, 2), black) << call;
        UnloadImage(image);
    }
}

TEST_F(picture, RectanglesAndCircles)
{
    Image image = frame("DrawRectangle 2 3 5 4 255 255 255 255\n"
                        "DrawRectangle 20 0 4 4 255 0 0 128\n"
                        "DrawRectangleLines 30 10 6 6 0 255 0 255\n"
                        "DrawCircle 50 30 5 0 0 255 255\n");
    EXPECT_EQ(at(image, 2, 3), Color(WHITE));
    EXPECT_EQ(at(image, 6, 6), Color(WHITE));
    EXPECT_EQ(at(image, 7, 6), black);
    EXPECT_EQ(at(image, 6, 7), black);
    EXPECT_NEAR(at(image, 21, 1).r, 128, 2);
    EXPECT_EQ(at(image, 30, 10), (Color{0, 255, 0, 255}));
    EXPECT_EQ(at(image, 35, 15), (Color{0, 255, 0, 255}));
    EXPECT_EQ(at(image, 32, 12), black);
    EXPECT_EQ(at(image, 50, 30), (Color{0, 0, 255, 255}));
    EXPECT_EQ(at(image, 53, 30), (Color{0, 0, 255, 255}));
    EXPECT_EQ(at(image, 50, 37), black);
    UnloadImage(image);
}

// The second line of a text starts the text's size plus two pixels lower, as the
// window's DrawTextEx puts it, and takes the text's colour.
TEST_F(picture, LinesOfTextAreSpacedAsTheWindowSpacesThem)
{
    auto firstInkRow = [](const Image &image, int from) {
        for (int y = from; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (at(image, x, y).r > 0) return y;
        return -1;
    };
    Image image = frame("DrawTextEx \"I\\nI\" 4 0 18 3 253 249 0 255\n");
    int first = firstInkRow(image, 0);
    ASSERT_GE(first, 0);
    int gapEnd = first;
    while (gapEnd < image.height && firstInkRow(image, gapEnd) == gapEnd) ++gapEnd;
    EXPECT_EQ(firstInkRow(image, gapEnd) - first, 18 + 2);
    bool yellow = false;
    for (int x = 0; x < image.width; ++x) yellow = yellow || at(image, x, first + 2) == Color{253, 249, 0, 255};
    EXPECT_TRUE(yellow);
    UnloadImage(image);
}

// The game's font sets a line as the layer reckons its width (textWidth.h): every glyph,
// Latin or Cyrillic, advances half the size it is drawn at, with the game's spacing.
TEST(gameFontWidth, IsHalfTheSizeAGlyphWithTheGamesSpacing)
{
    SetTraceLogLevel(LOG_NONE);
    gameFont font;
    ASSERT_TRUE(font.load(VORNAK_TEST_FONT, gameFontSize, fontCodepointCount));
    const struct {
        const char *text;
        float size;
    } cases[] = {{"best 000000115", 15}, {"closest call: 8 px, at 0:00.01", 20}, {"Ww!i", 33}, {"Ворнак", 15}};
    for (const auto &c : cases) {
        std::vector<gameFont::placedGlyph> glyphs;
        EXPECT_FLOAT_EQ(font.layout(c.text, {0, 0}, c.size, textSpacing, glyphs), textWidth(c.text, c.size)) << c.text;
    }
}

// A font of a size past any game's is not rasterised (its atlas would take a
// gigabyte at 512): its texts are left out, as when the font does not load.
TEST_F(picture, AFontPastTheLargestSizeIsLeftOut)
{
    const std::string trace = "InitWindow 64 48 \"t\"\nLoadFontEx \"resources/font.ttf\" 512 512\nframe 0\n"
                              "BeginDrawing\nDrawTextEx \"I\" 4 0 18 3 253 249 0 255\nEndDrawing\nCloseWindow\n";
    std::istringstream in(trace);
    frameRenderer renderer;
    frameShot shot(0);
    readFrames(in, renderer, {&shot});
    EXPECT_EQ(renderer.font(), nullptr);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(at(shot.image(), x, 8), black) << x;
}

namespace {

// A trace of a title frame with its highlighted item, `count` gameplay frames that
// clear to red = their index, a death frame, then more gameplay (another run).
std::string runTrace(int count, const std::string &extra = "")
{
    std::string trace = head;
    long long n = 0;
    auto frame = [&](const std::string &calls) {
        trace += "frame " + std::to_string(n++) + "\nBeginDrawing\n" + calls + "EndDrawing\n";
    };
    frame("ClearBackground 0 0 0 255\nDrawTextEx \"other\" 10 150 15 3 245 245 245 255\n"
          "DrawTextEx \"my stage\" 10 130 15 3 230 41 55 255\n");
    for (int i = 0; i < count; ++i)
        frame("ClearBackground " + std::to_string(i % 256) + " 0 0 255\n" + background + (i == 0 ? extra : ""));
    frame("ClearBackground 0 0 0 255\nDrawTextEx \"NICE ONE!!!!!!\" 10 10 35 3 253 249 0 255\n");
    frame("ClearBackground 0 0 0 255\n" + background);
    return trace + "CloseWindow\n";
}

} // namespace

TEST_F(picture, TheRunIsTheFirstRowOfGameplayFrames)
{
    std::istringstream in(runTrace(5));
    frameRenderer renderer;
    traceSummary summary = readFrames(in, renderer, {});
    EXPECT_EQ(summary.frames, 8);
    EXPECT_EQ(summary.gameplayFrames, 5);
    EXPECT_EQ(summary.stageName, "my stage");
    EXPECT_EQ(clockText(125 * 60 + 59, 60), "2:05");
}

TEST_F(picture, FramesComeInOrderInAWindowOfSensibleSize)
{
    struct {
        std::string trace;
        long long line;
    } cases[] = {
        {"InitWindow 64 48 \"t\"\nframe 1\nCloseWindow\n", 2},
        {"InitWindow 64 48 \"t\"\nframe 0\nframe 0\nCloseWindow\n", 3},
        {"InitWindow 100000 48 \"t\"\nCloseWindow\n", 1},
        {"InitWindow 64 0 \"t\"\nCloseWindow\n", 1},
        {"InitWindow 64 48 \"t\"\nframe 0\nInitWindow 64 48 \"t\"\nCloseWindow\n", 3},
    };
    for (const auto &c : cases) {
        std::istringstream in(c.trace);
        frameRenderer renderer;
        try {
            readFrames(in, renderer, {});
            ADD_FAILURE() << "accepted: " << c.trace;
        } catch (const traceError &e) {
            EXPECT_EQ(e.line, c.line) << c.trace << e.what();
        }
    }
}

// Every two seconds of the run: frames 0, 120 and 240 of 300, in one row.
TEST_F(picture, TheSheetTakesAFrameEveryFewSeconds)
{
    std::istringstream in(runTrace(300));
    frameRenderer renderer;
    contactSheet sheet(2);
    traceSummary summary = readFrames(in, renderer, {&sheet});
    Image image = sheet.compose(summary, "my stage", renderer);
    const int w = 64 / contactSheet::scaleDown, gap = 8, top = 64;
    EXPECT_EQ(image.width, gap + 3 * (w + gap));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at(image, gap + i * (w + gap) + w / 2, top + 2).r, 120 * i, 1) << i;
    UnloadImage(image);
}

// However large the window, the sheet's and the band's pictures stay within the
// pixels of the game's own window's: fewer frames of a larger one are kept, and a
// full sheet asks for no more frames to be drawn.
TEST_F(picture, ALargeWindowGetsFewerFramesOnTheSheetAndTheBand)
{
    Image small = GenImageColor(8, 8, BLACK);
    contactSheet sheet(1.0 / 60);
    dangerBand band;
    int drawn = 0;
    for (long long n = 0; n < 4000; ++n) {
        frameStart start = {n, n, false, 60, 8192, 8192};
        drawn += sheet.beginFrame(start);
        band.beginFrame(start);
        frameEnd end = {n, n, true, false};
        sheet.endFrame(end, &small);
        band.endFrame(end, nullptr);
    }
    UnloadImage(small);
    const std::size_t thumbnails = contactSheet::mostPixels / (2048 * 2048), rows = dangerBand::mostPixels / 8192;
    EXPECT_EQ(sheet.kept(), thumbnails);
    EXPECT_EQ(drawn, static_cast<int>(thumbnails));
    EXPECT_EQ(sheet.leftOut(), 4000 - static_cast<long long>(thumbnails));
    EXPECT_EQ(band.kept(), rows);
    EXPECT_EQ(band.leftOut(), 4000 - static_cast<long long>(rows));
}

// A bullet in the ship's rows marks its reach across; one far above does not; the
// ship's track is drawn over it.
TEST_F(picture, TheBandMarksBulletsInTheShipsRows)
{
    std::string trace = "InitWindow 200 48 \"t\"\n";
    auto frame = [&](int n, const std::string &calls) {
        trace += "frame " + std::to_string(n) + "\nBeginDrawing\nClearBackground 0 0 0 255\n" + background + calls +
                 "EndDrawing\n";
    };
    frame(0, sprite("enemyShot.png", "0 0 10 10 100 800 10 10 5 5 0"));
    frame(1, sprite("enemyShot.png", "0 0 10 10 100 500 10 10 5 5 0") +
                 sprite("playerIdle.png", "0 0 64 96 40 800 64 96 32 48 0"));
    frame(2, sprite("enemyShot.png", "0 0 10 10 30 828 10 10 5 5 0") +
                 sprite("enemyShot.png", "0 0 10 10 150 831 10 10 5 5 0"));
    trace += "CloseWindow\n";
    std::istringstream in(trace);
    frameRenderer renderer;
    dangerBand band;
    traceSummary summary = readFrames(in, renderer, {&band});
    Image image = band.compose(summary, renderer);
    ASSERT_EQ(image.height, 3);
    ASSERT_EQ(image.width, 200);
    const Color clear = {16, 16, 24, 255};
    // The game's box of a bullet reaches its size each way from its centre.
    EXPECT_EQ(at(image, 90, 0), dangerBand::bulletColor);
    EXPECT_EQ(at(image, 109, 0), dangerBand::bulletColor);
    EXPECT_NE(at(image, 111, 0), dangerBand::bulletColor);
    EXPECT_EQ(at(image, 100, 1), clear);
    EXPECT_EQ(at(image, 40, 1), dangerBand::shipColor);
    EXPECT_EQ(at(image, 20, 2), dangerBand::bulletColor);
    EXPECT_EQ(at(image, 39, 2), dangerBand::bulletColor);
    EXPECT_EQ(at(image, 40, 2), clear);
    EXPECT_EQ(at(image, 150, 2), clear); // its box starts at 821, below the graze reach
    UnloadImage(image);
}

// A run traced from a moment of the stage (vornak-headless --from) keeps the stage's
// time: the band's marks fall on the stage's tens of seconds, not the run's.
TEST_F(picture, TheBandOfARunFromAMomentMarksTheStagesTime)
{
    std::istringstream in(runTrace(700));
    frameRenderer renderer;
    dangerBand band;
    traceSummary summary = readFrames(in, renderer, {&band});
    const Color tick = {70, 70, 90, 255};
    const struct {
        long long from;
        std::vector<int> marked, clear;
    } cases[] = {{0, {0, 600}, {300}}, {300, {300}, {0, 600}}, {600, {0, 600}, {300}}, {95 * 60, {300}, {0, 600}}};
    for (const auto &c : cases) {
        Image image = band.compose(summary, renderer, c.from);
        int right = image.width - 1;
        for (int row : c.marked) EXPECT_EQ(at(image, right, row), tick) << "from " << c.from << ", row " << row;
        for (int row : c.clear) EXPECT_NE(at(image, right, row), tick) << "from " << c.from << ", row " << row;
        UnloadImage(image);
    }
}
