// Bad input through the whole game: missing assets, stage directories and files that
// are not what they should be, odd file names, huge files and lines, NUL bytes, and
// numbers that do not read or read as nan, inf or extremes. Each case starts the game
// as its main does, picks the stage with Z on the title screen where there is one,
// plays some frames and checks what the player would see happen.
#include <cmath>
#include <fstream>
#include <functional>

#include "../support/fake_assets.h"
#include "../support/support.h"

namespace fs = std::filesystem;
using testing_support::linesStartingWith;
using testing_support::pngHeader;
using testing_support::writeFile;

namespace {

enum class kind { texture, sound, font };

struct asset {
    const char *path;
    kind type;
};

const asset assets[] = {
    {"resources/playerIdle.png", kind::texture},  {"resources/playerLeft.png", kind::texture},
    {"resources/playerRight.png", kind::texture}, {"resources/playerShot.png", kind::texture},
    {"resources/playerShot2.png", kind::texture}, {"resources/enemyIdle.png", kind::texture},
    {"resources/enemyShot.png", kind::texture},   {"resources/stageBackground.png", kind::texture},
    {"resources/shoot.wav", kind::sound},         {"resources/graze.wav", kind::sound},
    {"resources/select.wav", kind::sound},        {"resources/dead.wav", kind::sound},
    {"resources/damage.wav", kind::sound},        {"resources/MagicDecimal.ttf", kind::font},
};

// A string literal with its NUL bytes, all but the terminating one.
template <std::size_t N> std::string bytes(const char (&text)[N]) { return std::string(text, N - 1); }

std::string quoted(const std::string &path) { return "\"" + path + "\""; }

std::size_t count(const std::string &prefix) { return linesStartingWith(prefix).size(); }

std::size_t hostileBullets()
{
    std::size_t n = 0;
    for (const bullet &b : game.bullets) n += !b.playerBullet;
    return n;
}

} // namespace

class BadInput : public GameTest {
protected:
    // A new case in the same test: empty working directory, fresh game and stand-in.
    void freshCase()
    {
        for (const auto &e : fs::directory_iterator(".")) fs::remove_all(e.path());
        game = GameState{};
        standin::reset();
        standin::traceToMemory();
    }

    // Start-up, Z on frame 0 (held for `zFrames` frames in all), then `frames` more.
    void selectAndPlay(int frames, int zFrames = 1)
    {
        startGame();
        standin::holdKey(0, zFrames - 1, KEY_Z);
        runFrames(1 + frames);
    }

    // Every stand-in asset, then the missing one (or "all") taken away again.
    void writeAllAssetsBut(const std::string &missing)
    {
        fake_assets::writeTexturesAndFont();
        fake_assets::writeSounds();
        if (missing == "all")
            fs::remove_all("resources");
        else if (!missing.empty())
            fs::remove(missing);
    }

    // A short run that uses every asset: the ship moves left and right, shoots an enemy
    // (kill), a bullet passes beside it (graze), and a later one hits it (death).
    void playEveryAsset()
    {
        writeFile("stageData/s.lvl", "Sniper/400/600/40/0/0\n"
                                     "Bullet/425/600/2/0/10\n"
                                     "Sleep/80\n"
                                     "Bullet/404/600/2/0/10\n");
        startGame();
        standin::holdKey(0, 40, KEY_Z);
        standin::holdKey(3, 4, KEY_LEFT);
        standin::holdKey(5, 6, KEY_RIGHT);
        runFrames(80);
    }
};

TEST_F(BadInput, EveryAssetMissingInTurnAndAllOfThemGameRunsOn)
{
    // With every asset in place, every one of them is used in the run.
    writeAllAssetsBut("");
    playEveryAsset();
    ASSERT_TRUE(game.dead);
    ASSERT_EQ(game.score, 60); // one kill, two grazes
    const std::vector<std::string> baseline = trace();
    auto baselineCount = [&](const std::string &prefix) {
        std::size_t n = 0;
        for (const std::string &line : baseline) n += line.rfind(prefix, 0) == 0;
        return n;
    };
    for (const asset &a : assets) {
        std::string use = a.type == kind::texture ? "DrawTexturePro " : a.type == kind::sound ? "PlaySound " : "";
        if (!use.empty()) {
            EXPECT_GT(baselineCount(use + quoted(a.path)), 0u) << a.path;
        }
    }
    EXPECT_EQ(baselineCount("DrawTexturePro \"\""), 0u);

    std::vector<std::string> missingCases;
    for (const asset &a : assets) missingCases.push_back(a.path);
    missingCases.push_back("all");
    for (const std::string &missing : missingCases) {
        freshCase();
        writeAllAssetsBut(missing);
        playEveryAsset();
        SCOPED_TRACE("missing: " + missing);
        EXPECT_TRUE(game.dead);
        EXPECT_EQ(game.score, 60);
        EXPECT_EQ(count("DrawTexturePro "), baselineCount("DrawTexturePro "));
        EXPECT_EQ(count("PlaySound "), baselineCount("PlaySound "));
        EXPECT_EQ(count("DrawTextEx "), baselineCount("DrawTextEx "));

        std::size_t emptyDraws = 0, emptyPlays = 0, emptyVolumes = 0;
        for (const asset &a : assets) {
            bool gone = missing == "all" || missing == a.path;
            if (a.type == kind::texture) {
                EXPECT_EQ(count("LoadTexture " + quoted(a.path) + " 0 0"), gone ? 1u : 0u) << a.path;
                EXPECT_EQ(count("DrawTexturePro " + quoted(a.path)),
                          gone ? 0u : baselineCount("DrawTexturePro " + quoted(a.path)))
                    << a.path;
                if (gone) emptyDraws += baselineCount("DrawTexturePro " + quoted(a.path));
            } else if (a.type == kind::sound) {
                EXPECT_EQ(count("LoadSound " + quoted(a.path)), 1u) << a.path;
                EXPECT_EQ(count("PlaySound " + quoted(a.path)),
                          gone ? 0u : baselineCount("PlaySound " + quoted(a.path)))
                    << a.path;
                if (gone) emptyPlays += baselineCount("PlaySound " + quoted(a.path));
                if (gone) ++emptyVolumes;
            } else {
                EXPECT_EQ(game.textFont.baseSize, gone ? 0 : 36);
                EXPECT_EQ(game.textFont.glyphCount, gone ? 0 : 512);
            }
        }
        // What a missing asset would have drawn or played goes to raylib with no file.
        EXPECT_EQ(count("DrawTexturePro \"\""), emptyDraws);
        EXPECT_EQ(count("PlaySound \"\""), emptyPlays);
        EXPECT_EQ(count("SetSoundVolume \"\""), emptyVolumes);
    }
    // A missing background is drawn at no size at all.
    EXPECT_GT(count("DrawTexturePro \"\" 0 0 0 0 0 "), 0u);
}

TEST_F(BadInput, StageDirectoriesAndFilesThatAreNotWhatTheyShouldBe)
{
    const std::string spawn = "Sniper/100/100/10/0/0\n";
    const std::string longName(246, 'a');
    const std::string longestName(251, 'b'); // 255 bytes with ".lvl", the longest a name can be
    auto link = [](const char *target) {
        return [=] {
            fs::create_directories("stageData");
            fs::create_symlink(target, "stageData/s.lvl");
        };
    };
    struct {
        const char *what;
        std::function<void()> setUp;
        std::vector<std::string> stages;
        std::string shown;   // the first menu line as the trace writes it
        std::size_t queue;   // entries right after the selection
        std::size_t enemies; // after some gameplay frames
    } cases[] = {
        {"no stageData", [] {}, {}, "", 0, 0},
        {"empty stageData", [] { fs::create_directories("stageData"); }, {}, "", 0, 0},
        {"stageData is a file", [&] { writeFile("stageData", spawn); }, {}, "", 0, 0},
        {"stageData holds only a subdirectory", [&] { writeFile("stageData/waves/a.lvl", spawn); }, {"w"}, "w", 0, 0},
        {"the stage file is a directory", [&] { writeFile("stageData/s.lvl/a.lvl", spawn); }, {"s"}, "s", 0, 0},
        {"the stage file is a dangling link", link("nowhere.lvl"), {"s"}, "s", 0, 0},
        {"the stage file is a link to itself", link("s.lvl"), {"s"}, "s", 0, 0},
        {"the stage file opens but fails on reading", link("/proc/self/mem"), {"s"}, "s", 0, 0},
        {"a name too short to lose four bytes", [&] { writeFile("stageData/abc", spawn); }, {""}, "", 0, 0},
        {"a name that is not UTF-8",
         [&] { writeFile("stageData/\xff\xfe\x80.lvl", spawn); },
         {"\xff\xfe\x80"},
         "\xff\xfe\x80",
         1,
         1},
        {"a name with a line feed and a tab",
         [&] { writeFile("stageData/a\nb\tc.lvl", spawn); },
         {"a\nb\tc"},
         "a\\nb\\tc",
         1,
         1},
        {"a 250-byte name", [&] { writeFile("stageData/" + longName + ".lvl", spawn); }, {longName}, longName, 1, 1},
        {"a 255-byte name",
         [&] { writeFile("stageData/" + longestName + ".lvl", spawn); },
         {longestName},
         longestName,
         1,
         1},
    };
    for (const auto &c : cases) {
        freshCase();
        SCOPED_TRACE(c.what);
        c.setUp();
        startGame();
        EXPECT_EQ(game.stages, c.stages);
        standin::holdKey(0, 0, KEY_Z);
        runFrame();
        // With no stages Z does nothing; with one it starts it, whatever the file is.
        bool starts = !c.stages.empty();
        EXPECT_EQ(game.titleScreen, !starts);
        EXPECT_EQ(count("PlaySound "), starts ? 1u : 0u);
        EXPECT_EQ(game.stageData.size(), c.queue);
        if (starts) {
            EXPECT_EQ(count("DrawTextEx \"" + c.shown + "\" 10 130 15 3 230 41 55 255"), 1u);
        }
        runFrames(30);
        EXPECT_EQ(game.titleScreen, !starts);
        EXPECT_EQ(game.enemies.size(), c.enemies);
        EXPECT_TRUE(game.bullets.empty());
        EXPECT_TRUE(game.stageData.empty());
    }
}

TEST_F(BadInput, UnreadableStageFileGivesAnEmptyQueue)
{
    writeFile("stageData/s.lvl", "Sniper/100/100/10/0/0\n");
    fs::permissions("stageData/s.lvl", fs::perms::none);
    if (std::ifstream("stageData/s.lvl").get() != EOF)
        GTEST_SKIP() << "this user reads files whatever their mode (root): chmod 000 does not stop reading";
    selectAndPlay(30);
    EXPECT_FALSE(game.titleScreen);
    EXPECT_TRUE(game.stageData.empty());
    EXPECT_TRUE(game.enemies.empty());
}

// 100 lines of a 1 MiB comment, each followed by 100 spawn entries of enemies far off
// the screen, and a last long wait: 10,001 entries. Each enemy leaves on the frame it
// comes out, without being drawn.
TEST_F(BadInput, HundredMegabyteStageLoadsWhole)
{
    const std::string comment = "#" + std::string((1 << 20) - 2, 'x') + "\n";
    std::string spawns;
    for (int i = 0; i < 100; ++i) spawns += "Sniper/9000/9000/10/0/0\n";
    {
        fs::create_directories("stageData");
        std::ofstream file("stageData/big.lvl", std::ios::binary);
        for (int i = 0; i < 100; ++i) file << comment << spawns;
        file << "Sleep/2000000000\n";
    }
    ASSERT_GE(fs::file_size("stageData/big.lvl"), 100u << 20);
    startGame();
    standin::holdKey(0, 0, KEY_Z);
    runFrame();
    ASSERT_FALSE(game.titleScreen);
    ASSERT_EQ(game.stageData.size(), 10001u);
    EXPECT_EQ(game.stageData.front().text, "Sniper/9000/9000/10/0/0");
    EXPECT_EQ(game.stageData.back().text, "Sleep");
    EXPECT_EQ(game.stageData.back().units, 2000000000);
    runFrames(10);
    EXPECT_EQ(game.stageData.size(), 10001u - 20);
    EXPECT_TRUE(game.enemies.empty());
    EXPECT_EQ(count("DrawTexturePro \"\" 0 0 10 10"), 0u);
}

TEST_F(BadInput, LongLinesNulBytesAndHugeWaits)
{
    const std::string mib(1 << 20, 'x');
    const std::string typeName(1 << 20, 'D');
    struct {
        const char *what;
        std::string stage;
        std::size_t queue;   // entries right after the selection
        std::size_t enemies; // after 20 gameplay frames
        std::size_t bullets;
        std::function<void()> more;
    } cases[] = {
        {"a 1 MiB tail after the sixth field", "Sniper/100/100/10/0/0/" + mib + "\n", 1, 1, 0,
         [] {
             EXPECT_EQ(game.enemies[0].posX, 100);
             EXPECT_EQ(game.enemies[0].radius, 10);
         }},
        {"a 1 MiB type name", typeName + "/400/100/10/0/1\n", 1, 1, 0,
         [&] {
             EXPECT_EQ(game.enemies[0].enemyType, typeName);
             EXPECT_EQ(game.enemies[0].posY, 120);
         }},
        {"a 1 MiB comment", "#" + mib + "\nSniper/100/100/10/0/0\n", 1, 1, 0, [] {}},
        {"a 1 MiB line of slashes", std::string(1 << 20, '/') + "\n", 1, 0, 0, [] {}},
        {"a wait at the end of 1 MiB", mib + "Sleep/50\nSniper/100/100/10/0/0\n", 2, 0, 0,
         [] { EXPECT_EQ(game.stageData.front().units, 50 - 40); }},
        {"a wait of a million digits", "Sleep/" + std::string(1 << 20, '9') + "\nSniper/100/100/10/0/0\n", 1, 1, 0,
         [] {}},
        {"a NUL byte in the type", bytes("Sniper\0/100/100/10/0/0\n"), 1, 1, 0,
         [] { EXPECT_EQ(game.enemies[0].enemyType, bytes("Sniper\0")); }},
        {"a NUL byte in a number ends it", bytes("Sniper/1\0002/100/10/0/0\n"), 1, 1, 0,
         [] { EXPECT_EQ(game.enemies[0].posX, 1); }},
        {"a NUL byte after Sleep/", bytes("Sleep/\0005\nBullet/100/100/10/0/0\n"), 1, 0, 1, [] {}},
        {"a line of NUL bytes", bytes("\0\0\0\n\0\n"), 2, 0, 0, [] {}},
        {"Sleep/2000000000 lines",
         [] {
             std::string text;
             for (int i = 0; i < 1000; ++i) text += "Sleep/2000000000\n";
             return text + "Sniper/100/100/10/0/0\n";
         }(),
         1001, 0, 0,
         [] {
             EXPECT_EQ(game.stageData.size(), 1001u);
             EXPECT_EQ(game.stageData.front().units, 2000000000 - 40);
         }},
    };
    for (const auto &c : cases) {
        freshCase();
        SCOPED_TRACE(c.what);
        writeFile("stageData/s.lvl", c.stage);
        startGame();
        standin::holdKey(0, 0, KEY_Z);
        runFrame();
        ASSERT_FALSE(game.titleScreen);
        EXPECT_EQ(game.stageData.size(), c.queue);
        runFrames(20);
        EXPECT_EQ(game.enemies.size(), c.enemies);
        EXPECT_EQ(game.bullets.size(), c.bullets);
        c.more();
    }
}

// Each stage is played for 120 gameplay frames with no assets; `fire` holds Z all the
// way, so the ship's shots cross x = 400 from y = 780 up.
TEST_F(BadInput, NumbersThatDoNotReadOrReadAsExtremes)
{
    auto enemyAt = [](float x, float y) {
        return [=] {
            ASSERT_EQ(game.enemies.size(), 1u);
            EXPECT_EQ(game.enemies[0].posX, x);
            EXPECT_EQ(game.enemies[0].posY, y);
        };
    };
    auto allNan = [] {
        for (const bullet &b : game.bullets) EXPECT_TRUE(b.playerBullet || std::isnan(b.posX) || std::isnan(b.posY));
    };
    struct {
        const char *stage;
        bool fire;
        std::size_t enemies;
        std::size_t hostile; // hostile bullets left
        bool dead;
        int score;
        std::function<void()> more;
    } cases[] = {
        // A plain enemy in the line of fire, for comparison: shot down.
        {"Sniper/400/600/40/0/0", true, 0, 0, false, 50, [] {}},
        // nan positions: never out, drawn every frame, never hit.
        {"Sniper/nan/600/40/0/0", true, 1, 0, false, 0,
         [] {
             EXPECT_TRUE(std::isnan(game.enemies[0].posX));
             EXPECT_EQ(count("DrawTexturePro \"\" 0 0 40 40 nan 600 40 40 20 20 0"), 120u);
         }},
        {"Sniper/400/nan/40/0/0", true, 1, 0, false, 0, [] { EXPECT_TRUE(std::isnan(game.enemies[0].posY)); }},
        {"Sniper/400/600/40/nan/0", true, 1, 0, false, 0, [] { EXPECT_TRUE(std::isnan(game.enemies[0].posX)); }},
        // Infinite positions are beyond every limit: removed undrawn.
        {"Sniper/inf/100/40/0/0", false, 0, 0, false, 0, [] { EXPECT_EQ(count("DrawTexturePro \"\" 0 0 40 40"), 0u); }},
        {"Sniper/-Infinity/100/40/0/0", false, 0, 0, false, 0, [] {}},
        {"Sniper/400/100/40/inf/0", false, 0, 0, false, 0,
         [] { EXPECT_EQ(count("DrawTexturePro \"\" 0 0 40 40 400 100"), 1u); }},
        {"Bullet/400/100/10/0/1e38", false, 0, 0, false, 0, [] {}},
        // Decimals that do not fit a float, and whole numbers that do not fit 32 bits.
        {"Sniper/1e50/100/40/0/0", false, 0, 0, false, 0, [] {}},
        {"Sniper/400/1e-50/40/0/0", false, 0, 0, false, 0, [] {}},
        {"Sniper/400/100/40/-1e50/0", false, 0, 0, false, 0, [] {}},
        {"Sniper/400/100/99999999999/0/0", false, 0, 0, false, 0, [] {}},
        {"Sniper/400/100/2147483648/0/0", false, 0, 0, false, 0, [] {}},
        {"Bullet/400/100/-2147483649/0/0", false, 0, 0, false, 0, [] {}},
        // Lines that hold no numbers at all.
        {"&&&\n&\n/////\n&/\nSleep/x\nSleep/-1\nDirect\n", false, 0, 0, false, 0,
         [] { EXPECT_TRUE(game.stageData.empty()); }},
        // Other spellings of numbers.
        {"Sniper/-0/100/40/-0/0", false, 1, 0, false, 0, [] { EXPECT_TRUE(std::signbit(game.enemies[0].posX)); }},
        {"Sniper/0x10/0x1p3/40/0/0", false, 1, 0, false, 0, enemyAt(16, 8)},
        {"Sniper/400/100/2147483647/0/0", false, 1, 0, false, 0, [] { EXPECT_EQ(game.enemies[0].radius, 2147483647); }},
        // A negative size gives a box turned inside out: no shot ever touches it.
        {"Sniper/400/600/-2147483648/0/0", true, 1, 0, false, 0, [] {}},
        // A bullet of size 0 is a point: it falls through the hurt box and kills.
        {"Bullet/404/600/0/0/10", false, 0, 1, true, 5, [] {}},
        // A negative size never touches the small hurt box, but does graze.
        {"Bullet/404/600/-10/0/10", false, 0, 0, false, 5, [] {}},
        {"Bullet/404/600/-2147483648/0/10", false, 0, 0, false, 0, [] {}},
        // A bullet larger than the window kills on its first frame.
        {"Bullet/100/100/2147483647/0/0", false, 0, 1, true, 5, [] {}},
        // Firing enemies at nan: their shots are nan too, never out and harmless.
        {"Direct/nan/nan/40/0/0", false, 1, 10, false, 0, allNan},
        {"Direct/400/nan/40/0/0", false, 1, 10, false, 0, allNan},
        {"Shotgunner/nan/100/40/0/0", false, 1, 6, false, 0, allNan},
    };
    for (const auto &c : cases) {
        freshCase();
        SCOPED_TRACE(c.stage);
        writeFile("stageData/s.lvl", std::string(c.stage) + "\n");
        selectAndPlay(120, c.fire ? 121 : 1);
        EXPECT_EQ(game.enemies.size(), c.enemies);
        EXPECT_EQ(hostileBullets(), c.hostile);
        EXPECT_EQ(game.dead, c.dead);
        EXPECT_EQ(game.score, c.score);
        if (game.enemies.size() == c.enemies) c.more();
    }
}
