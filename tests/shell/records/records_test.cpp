// The player's records through the headless runner: a folder of replays made with
// --record, a few planted beside them, the title's bests and the death screen's lines
// in the trace; --verify's figures; and the trace of a run with no replays/ folder.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

#include "../../support/shell_support.h"
#include "shell/present/fitScale.h"
#include "shell/present/textWidth.h"
#include "shell/records/recordKeeping.h"
#include "shell/records/recordsView.h"
#include "shell/run/practice.h"

namespace fs = std::filesystem;

namespace {

// Two drifters over the ship for two shots to kill, two bullets standing in its graze
// box, 8 and 12 pixels from its heart, and one falling onto the heart, which grazes it
// first: Z held from the start kills both, and the run ends in frame 80 (81 frames).
const char *const twoKillsThreeGrazes = "Sniper/392/500/20/0/0\nSniper/392/300/20/0/0\n"
                                        "Bullet/420/804/4/0/0\nBullet/384/804/4/0/0\nBullet/404/6/4/0/10\n";
// What Z held from the start scores (two kills, three grazes), one shot (one kill), none.
const char *const bothKills = "0-200 Z\n";
const char *const oneKill = "0-5 Z\n";
const int firstDeathScreen = 81;

std::string readAll(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> texts(const std::vector<std::string> &frame)
{
    std::vector<std::string> out;
    for (const std::string &line : frame)
        if (line.rfind("DrawTextEx ", 0) == 0) out.push_back(line);
    return out;
}

std::vector<std::string> startingWith(const std::vector<std::string> &frame, const std::string &prefix)
{
    std::vector<std::string> out;
    for (const std::string &line : frame)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

std::vector<std::string> sortedLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::set<fs::path> replayFiles()
{
    std::set<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it("replays", error); !error && it != fs::directory_iterator(); it.increment(error))
        found.insert(it->path());
    return found;
}

} // namespace

class Records : public Shell {
protected:
    // One run with --record; the replay it wrote.
    fs::path record(std::vector<std::string> args, const std::string &keys, int frames)
    {
        std::set<fs::path> before = replayFiles();
        args.insert(args.end(), {"--record", "--frames", std::to_string(frames)});
        run(args, keys);
        for (const fs::path &path : replayFiles())
            if (!before.count(path)) return path;
        ADD_FAILURE() << "no replay written";
        return {};
    }

    // The title's first frame.
    std::vector<std::string> title() { return run({"--frames", "1"}).at(0); }

    // --verify with --json or not: what it printed on standard output.
    std::string verify(const fs::path &replay, bool json = false)
    {
        std::vector<std::string> args = {"--verify", replay.string()};
        if (json) args.push_back("--json");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        run(args);
        stderrText = testing::internal::GetCapturedStderr();
        return testing::internal::GetCapturedStdout();
    }

    std::string stderrText;
};

TEST_F(Records, TheTitleShowsTheBestOfEachStageThatItsReplaysReach)
{
    for (const char *stage : {"a-played", "b-practised", "c-changed", "d-never"})
        writeFile(std::string("stageData/") + stage + ".lvl", twoKillsThreeGrazes);
    record({"--stage", "a-played"}, bothKills, 200);
    fs::path none = record({"--stage", "a-played"}, "", 200);
    record({"--stage", "a-played"}, oneKill, 200);
    // A practice start and an untouchable ship are no records of the stage; nor is a
    // run of a stage whose file has changed since.
    record({"--stage", "b-practised", "--from", "0.02"}, bothKills, 200);
    record({"--stage", "b-practised", "--untouchable"}, bothKills, 300);
    record({"--stage", "c-changed"}, bothKills, 200);
    writeFile("stageData/c-changed.lvl", std::string(twoKillsThreeGrazes) + "# harder soon\n");
    // A header that claims more than its keys reach, and files that are no replays.
    std::string faked = readAll(none);
    faked.replace(faked.find("# score: 15\n"), 12, "# score: 500\n");
    writeFile("replays/a-played_faked_score-500.keys", faked);
    std::string header = faked.substr(0, faked.find("0-"));
    header.replace(header.find("# score: 500\n"), 13, "# score: 900\n");
    writeFile("replays/bad-key.keys", header + "0-3 SPACE\n");
    writeFile("replays/paused.keys", header + "0-3 P\n");
    writeFile("replays/cut-short.keys", "# Vornak replay\n# stage: \"a-played\"\n# score: 900\n");
    writeFile("replays/noise.keys", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    writeFile("replays/notes.txt", "# Vornak replay\n# stage: \"a-played\"\n# score: 900\n# frames: 1\n");
    fs::create_directories("replays/folder.keys");
    ASSERT_EQ(mkfifo("replays/pipe.keys", 0600), 0);

    // Each file of replays/ that is no replay is passed over with one line that names it;
    // a pipe is never waited on.
    testing::internal::CaptureStderr();
    std::vector<std::string> first = title();
    std::string passed = testing::internal::GetCapturedStderr();
    std::vector<std::string> said = sortedLines(passed);
    const std::string over = "vornak: records: passed over replays/";
    EXPECT_EQ(said, (std::vector<std::string>{
                        over + "cut-short.keys: not a whole replay (its stage, score or frames line is missing)",
                        over + "folder.keys: not a file of a replay's size",
                        over + "noise.keys: not a replay (it does not start with \"# Vornak replay\")",
                        over + "pipe.keys: not a file of a replay's size"}));

    // Beside the names, two glyphs past the longest, in each row's colour.
    std::vector<std::string> shown = startingWith(first, "DrawTextEx \"best ");
    EXPECT_EQ(shown, (std::vector<std::string>{"DrawTextEx \"best 000000115\" 159 130 15 3 230 41 55 255"}));

    // Played again on the changed stage, its run is a record of the stage as it is now.
    record({"--stage", "c-changed"}, oneKill, 200);
    shown = startingWith(title(), "DrawTextEx \"best ");
    EXPECT_EQ(shown, (std::vector<std::string>{"DrawTextEx \"best 000000115\" 159 130 15 3 230 41 55 255",
                                               "DrawTextEx \"best 000000065\" 159 170 15 3 245 245 245 255"}));
}

TEST_F(Records, TheDeathScreenSetsTheRunAgainstTheBestAndGivesItsFigures)
{
    writeFile("stageData/s.lvl", twoKillsThreeGrazes);
    record({"--stage", "s"}, oneKill, 200);
    // A better run: the best before it, and a new best; Z on the death screen goes to a
    // title that has it.
    frames f = run({"--stage", "s", "--record", "--frames", "95"}, "0-85 Z\n90 Z\n");
    std::vector<std::string> death = texts(f[firstDeathScreen]);
    EXPECT_EQ(death, (std::vector<std::string>{
                         "DrawTextEx \"NICE ONE!!!!!!\" 10 10 35 3 253 249 0 255",
                         "DrawTextEx \"score: 000000115\" 10 60 15 3 253 249 0 255",
                         "DrawTextEx \"best: 000000065\" 10 85 15 3 253 249 0 255",
                         "DrawTextEx \"a new best!\" 10 105 15 3 255 161 0 255",
                         "DrawTextEx \"time survived: 0:01.35\" 10 140 20 3 245 245 245 255",
                         "DrawTextEx \"kills: 2\" 10 166 20 3 245 245 245 255",
                         "DrawTextEx \"grazes: 3\" 10 192 20 3 245 245 245 255",
                         "DrawTextEx \"shots: 20 fired, 2 hit\" 10 218 20 3 245 245 245 255",
                         "DrawTextEx \"closest call: 8 px, at 0:00.01\" 10 244 20 3 245 245 245 255",
                     }));
    EXPECT_EQ(texts(f[90]), death);
    EXPECT_TRUE(contains(f[91], "DrawTextEx \"best 000000115\" 44 130 15 3 230 41 55 255"));
    EXPECT_FALSE(anyStartsWith(f[91], "DrawTextEx \"time survived"));

    // A worse run is up against that best, and is no new best.
    f = run({"--stage", "s", "--frames", "85"});
    EXPECT_TRUE(contains(f[firstDeathScreen], "DrawTextEx \"best: 000000115\" 10 85 15 3 253 249 0 255"));
    EXPECT_FALSE(anyStartsWith(f[firstDeathScreen], "DrawTextEx \"a new best!\""));
    EXPECT_TRUE(anyStartsWith(f[firstDeathScreen], "DrawTextEx \"kills: 0\""));
    // Nor is a run that is not kept as a replay, whatever it scores.
    writeFile("stageData/s.lvl", std::string(twoKillsThreeGrazes) + "# changed\n");
    f = run({"--stage", "s", "--frames", "85"}, bothKills);
    EXPECT_FALSE(anyStartsWith(f[firstDeathScreen], "DrawTextEx \"best"));
    EXPECT_FALSE(anyStartsWith(f[firstDeathScreen], "DrawTextEx \"a new best!\""));
}

// The stage files are looked at again as a run ends and as the title comes back: a
// stage saved during a run makes the records before it, and that run, an earlier
// version's.
TEST_F(Records, AStageSavedDuringTheGameStartsItsRecordsAgain)
{
    writeFile("stageData/s.lvl", twoKillsThreeGrazes);
    writeFile("harder.lvl", std::string(twoKillsThreeGrazes) + "# harder soon\n");
    record({"--stage", "s"}, bothKills, 200);
    frames f =
        run({"--stage", "s", "--record", "--no-follow", "--save-at", "5:harder.lvl", "--frames", "95"}, "90 Z\n");
    EXPECT_TRUE(anyStartsWith(f[firstDeathScreen], "DrawTextEx \"kills: 0\""));
    EXPECT_FALSE(anyStartsWith(f[firstDeathScreen], "DrawTextEx \"best"));
    EXPECT_FALSE(anyStartsWith(f[firstDeathScreen], "DrawTextEx \"a new best!\""));
    EXPECT_TRUE(contains(f[firstDeathScreen], "DrawTextEx \"a run of an earlier version\" 10 105 15 3 255 161 0 255"));
    EXPECT_TRUE(anyStartsWith(f[91], "DrawTextEx \"s\""));
    EXPECT_FALSE(anyStartsWith(f[91], "DrawTextEx \"best"));

    // Another stage, saved while s is played: the title that comes back has it as it is.
    writeFile("stageData/t.lvl", twoKillsThreeGrazes);
    record({"--stage", "t"}, oneKill, 200);
    game = GameState{};
    standin::reset();
    resetShell();
    startUp();
    startRecords(recordPace::unbounded);
    EXPECT_EQ(shownBest({"t"}), (bestScore{true, 65}));
    startRun({"s", 0});
    writeFile("stageData/t.lvl", "Sleep/60\n");
    standin::holdKey(3, 3, KEY_P);
    standin::holdKey(5, 5, KEY_T);
    for (int frame = 0; frame < 6; ++frame) {
        standin::nextFrame();
        shellFrame();
    }
    ASSERT_TRUE(game.titleScreen);
    EXPECT_EQ(shownBest({"t"}), (bestScore{true, std::nullopt}));
    stopRecords();
}

// A practice start is a record of its moment: set against the best from there, never
// shown on the title, and apart from the whole stage's.
TEST_F(Records, APracticeStartIsARecordOfItsMomentAlone)
{
    // A bullet that grazes, then hits, a ship standing still, long after a start at 0:01
    // and its second of grace.
    writeFile("stageData/p.lvl", "Sleep/240\nBullet/404/6/4/0/10\n");
    fs::create_directories("replays");
    std::vector<std::string> from = {"--stage", "p", "--from", "1", "--record", "--frames", "200"};
    frames f = run(from);
    std::size_t death = 0;
    while (death < f.size() && !anyStartsWith(f[death], "DrawTextEx \"NICE ONE")) ++death;
    ASSERT_LT(death, f.size());
    EXPECT_TRUE(anyStartsWith(f[death], "DrawTextEx \"a new best!\""));
    EXPECT_FALSE(anyStartsWith(f[death], "DrawTextEx \"best"));
    f = run(from);
    EXPECT_TRUE(contains(f[death], "DrawTextEx \"best from 0:01.00: 000000005\" 10 85 15 3 253 249 0 255"));
    EXPECT_FALSE(anyStartsWith(f[death], "DrawTextEx \"a new best!\""));
    EXPECT_FALSE(anyStartsWith(title(), "DrawTextEx \"best"));
    // The whole stage has no record yet: its first run is its first best.
    f = run({"--stage", "p", "--record", "--frames", "240"});
    std::vector<std::string> whole = f.back();
    for (std::size_t k = 0; k < f.size(); ++k)
        if (anyStartsWith(f[k], "DrawTextEx \"NICE ONE")) whole = f[k];
    EXPECT_TRUE(anyStartsWith(whole, "DrawTextEx \"a new best!\""));
    EXPECT_FALSE(anyStartsWith(whole, "DrawTextEx \"best"));
}

// With no replays/ folder as the game starts (or a file of that name) the title and the
// death screen draw what the game draws, and nothing of the records, even once the run
// has written the folder, in a window of any size.
TEST_F(Records, WithNoReplaysFolderTheScreensAreTheGamesAlone)
{
    writeFile("stageData/s.lvl", twoKillsThreeGrazes);
    std::vector<std::string> args = {"--frames", "100"};
    std::string keys = "0 Z\n2-85 Z\n90 Z\n";
    frames none = run(args, keys);
    ASSERT_TRUE(anyStartsWith(none[firstDeathScreen + 1], "DrawTextEx \"NICE ONE"));
    EXPECT_EQ(texts(none[firstDeathScreen + 1]),
              (std::vector<std::string>{"DrawTextEx \"NICE ONE!!!!!!\" 10 10 35 3 253 249 0 255",
                                        "DrawTextEx \"score: 000000115\" 10 60 15 3 253 249 0 255"}));
    EXPECT_EQ(texts(none[0]).size(), 3u);
    std::vector<std::string> plain = lines;

    args.push_back("--record");
    run(args, keys);
    EXPECT_EQ(lines, plain);
    // Nor does a small window's layout change them.
    std::vector<std::string> small = args;
    small.insert(small.end(), {"--window", "300x360"});
    fs::remove_all("replays");
    run(small, keys);
    EXPECT_EQ(lines, plain);
    fs::remove_all("replays");
    writeFile("replays", "a file where the folder would be");
    testing::internal::CaptureStderr();
    run(args, keys);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines, plain);
}

TEST_F(Records, VerifyGivesTheFiguresOfTheRunAfterItsVerdict)
{
    writeFile("stageData/s.lvl", twoKillsThreeGrazes);
    fs::path replay = record({"--stage", "s"}, bothKills, 200);
    std::string said = verify(replay);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said, replay.string() + ": score 115 in 81 frames, as recorded\n"
                                      "time survived: 0:01.35\nkills: 2\ngrazes: 3\nshots: 20 fired, 2 hit\n"
                                      "closest call: 8 px, at 0:00.01\n");

    nlohmann::json json = nlohmann::json::parse(verify(replay, true));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(json["verdict"], "as recorded");
    EXPECT_EQ(json["score"], 115);
    EXPECT_EQ(json["frames"], 81);
    EXPECT_EQ(json["figures"], nlohmann::json::parse(R"({"frames": 81, "time": "0:01.35", "kills": 2, "grazes": 3,
        "shots": {"fired": 20, "hit": 2}, "closestCall": {"pixels": 8, "frame": 1, "time": "0:00.01"}})"));

    // Keys cut short: the figures of the run they make, after the verdict that says so.
    std::string text = readAll(replay);
    writeFile("short.keys", text.substr(0, text.find("0-80 Z")) + "0-5 Z\n");
    said = verify("short.keys");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said.substr(said.find('\n') + 1), "time survived: 0:01.35\nkills: 1\ngrazes: 3\nshots: 1 fired, 1 hit\n"
                                                "closest call: 8 px, at 0:00.01\n");
    json = nlohmann::json::parse(verify("short.keys", true));
    EXPECT_EQ(json["verdict"], "went its own way");
    EXPECT_EQ(json["recorded"]["score"], 115);
    EXPECT_EQ(json["score"], 65);

    // Not played: the verdict alone, and no figures in its JSON.
    writeFile("stageData/s.lvl", "Sleep/60\n");
    EXPECT_EQ(verify(replay), replay.string() + ": s.lvl has changed since the replay was made\n");
    json = nlohmann::json::parse(verify(replay, true));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(json["verdict"], "stage changed");
    EXPECT_FALSE(json.contains("figures"));
    // No replay at all: JSON that says so, and the one line on standard error.
    json = nlohmann::json::parse(verify("stageData/s.lvl", true));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(json["verdict"], "not a replay");
    EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
}

namespace {

// A text as the trace draws it, and the box it takes: its lines one under another, each
// as wide as the game's font sets it (textWidth.h).
struct textBox {
    std::string text;
    float x = 0, y = 0, w = 0, h = 0, size = 0;
};

constexpr float lineSpacing = 2; // raylib's, between the lines of one text

std::vector<textBox> textBoxes(const std::vector<std::string> &frame)
{
    std::vector<textBox> out;
    for (const std::string &line : frame) {
        if (line.rfind("DrawTextEx \"", 0) != 0) continue;
        std::size_t close = line.rfind('"');
        textBox box;
        box.text = line.substr(12, close - 12);
        std::istringstream(line.substr(close + 1)) >> box.x >> box.y >> box.size;
        int rows = 0;
        for (std::size_t at = 0, next = 0; next != std::string::npos; at = next + 2, ++rows) {
            next = box.text.find("\\n", at);
            box.w = std::max(box.w, textWidth(box.text.substr(at, next - at), box.size));
        }
        box.h = static_cast<float>(rows) * box.size + static_cast<float>(rows - 1) * lineSpacing;
        out.push_back(box);
    }
    return out;
}

// Each text with where it is drawn and at what size.
std::vector<std::string> placed(const std::vector<textBox> &boxes)
{
    std::vector<std::string> out;
    for (const textBox &box : boxes)
        out.push_back(box.text + " at " + std::to_string(box.x) + ", " + std::to_string(box.y) + ", " +
                      std::to_string(box.size));
    return out;
}

bool overlap(const textBox &a, const textBox &b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The records' texts of a frame: those that the same frame without the records lacks.
std::vector<textBox> without(const std::vector<textBox> &all, const std::vector<textBox> &games)
{
    std::vector<textBox> out;
    for (const textBox &box : all)
        if (std::none_of(games.begin(), games.end(), [&](const textBox &g) {
                return g.text == box.text && g.x == box.x && g.y == box.y && g.size == box.size;
            }))
            out.push_back(box);
    return out;
}

} // namespace

// The records' text at window sizes from a 4K screen's down to a quarter of a laptop's:
// wholly on the playfield, clear of the game's own text and of each other, and at least
// the smallest size on screen wherever the window is no smaller than it keeps itself; at
// the playfield's own size and larger, as they always were.
TEST_F(Records, TheirTextIsReadableAtEveryWindowSize)
{
    // A stage whose name leaves room for a best at every size, one whose name leaves room
    // only while the best is at its smallest, and one whose name leaves none.
    const std::string roomy = "s", tight = std::string(55, 'm'), full = std::string(60, 'w');
    for (const std::string &stage : {roomy, tight, full}) {
        writeFile("stageData/" + stage + ".lvl", twoKillsThreeGrazes);
        record({"--stage", stage}, oneKill, 200);
    }
    // A run's death screen, its replay taken out again and its stage's file put back, so
    // that each size sees the same records.
    auto deathScreen = [&](std::vector<std::string> args, const std::string &keys,
                           const std::vector<std::string> &window) {
        std::set<fs::path> before = replayFiles();
        args.insert(args.end(), {"--record", "--frames", "90"});
        args.insert(args.end(), window.begin(), window.end());
        frames f = run(args, keys);
        for (const fs::path &path : replayFiles())
            if (!before.count(path)) fs::remove(path);
        writeFile("stageData/" + roomy + ".lvl", twoKillsThreeGrazes);
        for (const std::vector<std::string> &frame : f)
            if (anyStartsWith(frame, "DrawTextEx \"NICE ONE")) return frame;
        ADD_FAILURE() << "no death screen";
        return std::vector<std::string>{};
    };
    // The death screen with every line: a practice start's best (the longest label), a
    // new best, and the figures; and a run of the stage saved during it, with the line
    // of an earlier version in the place of a new best.
    record({"--stage", roomy, "--from", "0.02"}, oneKill, 200);
    auto deathAt = [&](const std::vector<std::string> &window) {
        return deathScreen({"--stage", roomy, "--from", "0.02"}, bothKills, window);
    };
    writeFile("harder.lvl", std::string(twoKillsThreeGrazes) + "# harder soon\n");
    auto changedAt = [&](const std::vector<std::string> &window) {
        return deathScreen({"--stage", roomy, "--no-follow", "--save-at", "5:harder.lvl"}, "", window);
    };
    auto titleAt = [&](const std::vector<std::string> &window) {
        std::vector<std::string> args = {"--frames", "1"};
        args.insert(args.end(), window.begin(), window.end());
        return run(args).at(0);
    };
    std::vector<textBox> titleAtOwnSize = textBoxes(titleAt({})), deathAtOwnSize = textBoxes(deathAt({}));
    // The game's own texts: the same screens with no replays/ folder as they start.
    fs::rename("replays", "kept");
    std::vector<textBox> titleGames = textBoxes(titleAt({})), deathGames = textBoxes(deathAt({}));
    fs::remove_all("replays");
    std::vector<textBox> changedGames = textBoxes(changedAt({}));
    fs::remove_all("replays");
    fs::rename("kept", "replays");
    std::vector<textBox> bests = without(titleAtOwnSize, titleGames);
    ASSERT_EQ(bests.size(), 2u);
    ASSERT_EQ(without(deathAtOwnSize, deathGames).size(), 7u);
    ASSERT_EQ(without(textBoxes(changedAt({})), changedGames).at(0).text, earlierVersionText);

    for (const char *size : {"3840x2160", "1600x1920", "800x960", "1000x600", "640x768", "500x600", "480x576",
                             "2000x500", "400x480", "300x360", "240x288"}) {
        SCOPED_TRACE(size);
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(size, "%dx%d", &w, &h), 2);
        float scale = fitScale(static_cast<float>(w), static_cast<float>(h), fieldWidth, fieldHeight);
        std::vector<textBox> title = textBoxes(titleAt({"--window", size}));
        std::vector<textBox> death = textBoxes(deathAt({"--window", size}));
        std::vector<textBox> titleRecords = without(title, titleGames), deathRecords = without(death, deathGames);
        std::vector<textBox> changedRecords = without(textBoxes(changedAt({"--window", size})), changedGames);
        EXPECT_EQ(title.size() - titleRecords.size(), titleGames.size()) << "the game's title is its own";
        EXPECT_EQ(death.size() - deathRecords.size(), deathGames.size()) << "the game's death screen is its own";
        EXPECT_EQ(titleRecords.size(), 2u) << "the roomy and the tight names' bests, never the full one's";
        EXPECT_EQ(deathRecords.size(), 7u) << "the best, a new best and five figures";
        EXPECT_EQ(changedRecords.size(), 6u) << "the earlier version's line and five figures";
        // The death screen has room for its lines at their smallest size on screen in any
        // window of the table; the title's rows, down to the window's own least size.
        struct screen {
            const std::vector<textBox> &records, &games;
            bool alwaysReadable;
        };
        for (const screen &on : {screen{titleRecords, titleGames, false}, screen{deathRecords, deathGames, true},
                                 screen{changedRecords, changedGames, true}}) {
            for (std::size_t i = 0; i < on.records.size(); ++i) {
                const textBox &box = on.records[i];
                SCOPED_TRACE(box.text);
                EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= fieldWidth && box.y + box.h <= fieldHeight)
                    << "cut off";
                for (const textBox &game : on.games) EXPECT_FALSE(overlap(box, game)) << "over " << game.text;
                for (std::size_t j = i + 1; j < on.records.size(); ++j)
                    EXPECT_FALSE(overlap(box, on.records[j])) << "over " << on.records[j].text;
                if (on.alwaysReadable || scale >= smallestReadableScale()) {
                    EXPECT_GE(box.size * scale, smallestShownSize) << "too small on screen";
                }
            }
        }
        if (scale >= 1) {
            EXPECT_EQ(placed(title), placed(titleAtOwnSize)) << "drawn as at the playfield's own size";
            EXPECT_EQ(placed(death), placed(deathAtOwnSize)) << "drawn as at the playfield's own size";
        }
    }
}
