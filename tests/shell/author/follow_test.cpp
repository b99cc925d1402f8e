// The author's layer: the file followed as it is saved, a stage file from anywhere,
// a start from a line, and the line of the thing under the pointer.
#include <cmath>
#include <map>
#include <thread>

#include "../../support/scratchFolder.h"
#include "../../support/shell_support.h"
#include "shell/author/fileWatch.h"
#include "shell/author/follow.h"
#include "shell/author/followedFile.h"
#include "shell/author/pointedLine.h"
#include "shell/replay/playback.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay.h"
#include "shell/replay/sha256.h"
#include "shell/run/fromLine.h"
#include "shell/run/practice.h"
#include "shell/run/stageFile.h"
#include "stageFormat/stageCheck.h"

namespace {

// The trace without the lines that tell of the save, which R does not draw.
frames withoutNotice(frames f)
{
    for (auto &frame : f)
        std::erase_if(frame, [](const std::string &l) { return l.find(" changed: started again at ") != l.npos; });
    return f;
}

const char *const before = "Sleep/60\nBullet/100/0/10/0/1\nDirect/300/80/30/0.5/0.25\nSleep/600\n";
const char *const after = "Sleep/60\nBullet/600/0/10/0/1\nShotgunner/200/90/30/0/0.5\nSleep/600\n";

} // namespace

// Each way an editor saves, looked at as the game looks: the new text counts only
// once it has stood still for a look; a file that has gone is told once.
TEST(FileWatch, ASaveCountsOnceItHasStoodStill)
{
    namespace fs = std::filesystem;
    fs::path folder = testing_support::scratchFolder("vornak-watch");
    fs::path file = folder / "s.lvl";
    using news = fileWatch::news;
    struct saveCase {
        const char *name;
        void (*save)(const fs::path &);
    } cases[] = {
        {"in place", [](const fs::path &f) { writeFile(f, "Sleep/2\n"); }},
        {"by rename",
         [](const fs::path &f) {
             writeFile(f.string() + ".tmp", "Sleep/3\n");
             fs::rename(f.string() + ".tmp", f);
         }},
        {"delete then write",
         [](const fs::path &f) {
             fs::remove(f);
             writeFile(f, "Sleep/4\n");
         }},
        // The same size and, on a coarse clock, the same time: the rename alone tells it.
        {"rename of the same size",
         [](const fs::path &f) {
             writeFile(f.string() + ".tmp", "Sleep/5\n");
             fs::last_write_time(f.string() + ".tmp", fs::last_write_time(f));
             fs::rename(f.string() + ".tmp", f);
         }},
    };
    for (const saveCase &c : cases) {
        writeFile(file, "Sleep/1\n");
        fileWatch watch(file);
        EXPECT_EQ(watch.look(), news::none) << c.name;
        c.save(file);
        EXPECT_EQ(watch.look(), news::none) << c.name << ": counted before it stood still";
        EXPECT_EQ(watch.look(), news::changed) << c.name;
        EXPECT_EQ(watch.look(), news::none) << c.name << ": counted twice";
    }
    // Half written, then whole: only the whole one counts.
    fileWatch watch(file);
    writeFile(file, "Sleep/");
    EXPECT_EQ(watch.look(), news::none);
    writeFile(file, "Sleep/60\n");
    EXPECT_EQ(watch.look(), news::none);
    EXPECT_EQ(watch.look(), news::changed);
    // Missing for a look, as a save that deletes first leaves it: nothing is said.
    fs::remove(file);
    EXPECT_EQ(watch.look(), news::none);
    writeFile(file, "Sleep/61\n");
    EXPECT_EQ(watch.look(), news::none);
    EXPECT_EQ(watch.look(), news::changed);
    // Gone: said once it has stayed away, and once only; back again it is a change.
    fs::remove(file);
    EXPECT_EQ(watch.look(), news::none);
    EXPECT_EQ(watch.look(), news::gone);
    EXPECT_EQ(watch.look(), news::none);
    writeFile(file, "Sleep/70\n");
    EXPECT_EQ(watch.look(), news::none);
    EXPECT_EQ(watch.look(), news::changed);
    fs::remove_all(folder);
}

// A save at frame N is R at frame N with the new text: the same frames, the notice aside.
TEST_F(Shell, ASaveAtAFrameIsRAtThatFrameWithTheNewFile)
{
    for (int frame : {1, 30, 45}) {
        writeFile("new.lvl", after);
        writeFile("stageData/s.lvl", before);
        frames saved =
            run({"--stage", "s", "--from", "0.5", "--frames", "90", "--save-at", std::to_string(frame) + ":new.lvl"});
        ASSERT_EQ(status, 0);
        EXPECT_TRUE(anyStartsWith(saved[frame], "DrawTextEx \"s.lvl changed: started again at 0:00\"")) << frame;
        std::string sha = lastRun().stageSha;
        writeFile("stageData/s.lvl", before);
        frames r = run({"--stage", "s", "--from", "0.5", "--frames", "90", "--no-follow", "--save-at",
                        std::to_string(frame) + ":new.lvl"},
                       std::to_string(frame) + " R\n");
        EXPECT_EQ(firstDifference(withoutNotice(saved), r), "") << "saved at frame " << frame;
        // The replay kept to the end is the new try's, with the new file's SHA-256.
        EXPECT_EQ(lastRun().stageSha, sha);
        EXPECT_EQ(sha, fileSha("new.lvl"));
    }
}

// The runner looks every few frames, as the window does, and waits for the file to stand still.
TEST_F(Shell, AFileChangedOnDiskStartsTheTryAgainWithinTwoLooks)
{
    resetShell();
    writeFile("stageData/s.lvl", before);
    startUp();
    startRun({"s", 0});
    startRecording(*currentStart());
    for (int i = 0; i < 25; ++i) {
        standin::nextFrame();
        shellFrame();
    }
    writeFile("stageData/s.lvl", after);
    int frames = 0;
    while (game.frame > 1 && frames < 3 * framesBetweenLooks) {
        standin::nextFrame();
        shellFrame();
        ++frames;
    }
    EXPECT_LE(frames, 2 * framesBetweenLooks);
    EXPECT_EQ(followNote(), "s.lvl changed: started again at 0:00");
    // Gone: the run goes on, said once.
    std::filesystem::remove("stageData/s.lvl");
    for (int i = 0; i < 3 * framesBetweenLooks; ++i) {
        standin::nextFrame();
        shellFrame();
    }
    EXPECT_EQ(followNote(), "s.lvl is gone: playing on");
    EXPECT_GT(game.frame, 2 * framesBetweenLooks);
    EXPECT_FALSE(game.titleScreen);
}

TEST_F(Shell, AStageFileFromAnywherePlaysAsTheSameStageInStageData)
{
    writeFile("stageData/s.lvl", before);
    writeFile("elsewhere/deep/s.lvl", before);
    frames inFolder = run({"--stage", "s", "--frames", "80"}, "10-70 Z\n");
    std::string sha = lastRun().stageSha;
    frames anywhere = run({"--stage-file", "elsewhere/deep/s.lvl", "--frames", "80"}, "10-70 Z\n");
    ASSERT_EQ(status, 0);
    EXPECT_EQ(firstDifference(inFolder, anywhere), "");
    EXPECT_EQ(lastRun().stage, "s");
    EXPECT_EQ(lastRun().stageSha, sha);
    // R and a save read the file from where it is.
    writeFile("new.lvl", after);
    frames saved = run({"--stage-file", "elsewhere/deep/s.lvl", "--frames", "80", "--save-at", "20:new.lvl"});
    writeFile("stageData/s.lvl", before);
    frames r = run({"--stage", "s", "--frames", "80", "--no-follow", "--save-at", "20:new.lvl"}, "20 R\n");
    EXPECT_EQ(firstDifference(withoutNotice(saved), r), "");
    EXPECT_EQ(readLines("elsewhere/deep/s.lvl").size(), 4u);
    EXPECT_TRUE(playedCopy().empty()) << "the scratch folder is left behind";
}

TEST_F(Shell, StartOptionsRefuseWhatCannotGoTogether)
{
    writeFile("stageData/s.lvl", before);
    writeFile("s.lvl", before);
    const struct {
        std::vector<std::string> args;
        const char *says;
    } cases[] = {
        {{"--stage", "s", "--from", "1", "--from-line", "2"}, "--from-line goes without --from"},
        {{"--from-line", "2"}, "--from-line needs --stage NAME or --stage-file PATH"},
        {{"--stage", "s", "--from-line", "0"}, "--from-line needs a line number, 1 or more: 0"},
        {{"--stage", "s", "--from-line", "x2"}, "--from-line needs a line number, 1 or more: x2"},
        {{"--stage", "s", "--from-line", "000"}, "--from-line needs a line number, 1 or more: 000"},
        {{"--stage", "s", "--from-line", "1000000000000000000"},
         "--from-line takes a line number from 1 to 999999999: 1000000000000000000"},
        {{"--stage", "s", "--from-line", "1000000000"}, "--from-line takes a line number from 1 to 999999999"},
        {{"--stage", "s", "--stage-file", "s.lvl"}, "--stage-file goes without --stage"},
        {{"--stage-file", "nope.lvl"}, "--stage-file: no stage file nope.lvl"},
        {{"--stage-file", "stageData"}, "--stage-file: no stage file stageData"},
        {{"--stage", "s", "--save-at", "x:s.lvl"}, "--save-at needs FRAME:FILE"},
        {{"--stage", "s", "--pointer", "400"}, "--pointer needs X,Y on the playfield"},
        {{"--stage", "s", "--pointer", "-1,5"}, "--pointer needs X,Y on the playfield"},
        {{"--stage", "s", "--pointer", "4,5x"}, "--pointer needs X,Y on the playfield"},
        {{"--window", "500"}, "--window needs WIDTHxHEIGHT in pixels, such as 500x600: 500"},
        {{"--window", "0x600"}, "--window needs WIDTHxHEIGHT in pixels, such as 500x600: 0x600"},
        {{"--window", "500x-600"}, "--window needs WIDTHxHEIGHT in pixels, such as 500x600: 500x-600"},
        {{"--window", "20000x600"}, "--window needs WIDTHxHEIGHT in pixels, such as 500x600: 20000x600"},
        {{"--stage", "s", "--save-at", "3:missing.lvl"}, "--save-at: cannot read the file to save missing.lvl"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "1"});
        testing::internal::CaptureStderr();
        run(args);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.says;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

// Every line of a stage, timed or not: --from-line hands over what --from hands over
// at the timeline's frame of the line that starts.
TEST_F(Shell, FromLineIsFromAtTheTimelinesFrameForEveryLine)
{
    std::string text = "# a stage\nSleep/7\nBullet/100/0/10/0/1\n\nDirect/300/80/30/0.5/0.25\nBullet/120/0/10/0/1\n"
                       "Sleep/0\nSleep/33\n# late\nShotgunner/200/90/30/0/0.5\nBullet/140/0/10/1/1\nSleep/40\n# end\n";
    writeFile("stageData/s.lvl", text);
    std::vector<timelineRow> rows;
    checkStageFile("stageData/s.lvl", {}, [&](const timelineRow &row) { rows.push_back(row); });
    std::size_t lines = readLines("stageData/s.lvl").size();
    for (std::size_t line = 1; line <= lines + 1; ++line) {
        auto next = std::find_if(rows.begin(), rows.end(), [&](const timelineRow &r) { return r.line >= line; });
        testing::internal::CaptureStderr();
        frames byLine = run({"--stage", "s", "--from-line", std::to_string(line), "--frames", "3"});
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(status, 0) << err;
        if (next == rows.end()) {
            EXPECT_NE(err.find("reads its last line at"), std::string::npos) << "line " << line << ": " << err;
            continue;
        }
        std::string said = next->line == line ? ""
                                              : "line " + std::to_string(line) + " is not timed; starting at line " +
                                                    std::to_string(next->line);
        EXPECT_EQ(err.empty() ? "" : err.substr(err.find(": ") + 2, err.size() - err.find(": ") - 3), said);
        std::string moment = std::to_string(next->firstFrame / 60.0);
        frames byMoment = run({"--stage", "s", "--from", moment.substr(0, moment.find('.') + 7), "--frames", "3"});
        EXPECT_EQ(firstDifference(byLine, byMoment), "") << "line " << line;
        EXPECT_EQ(game.frame, next->firstFrame + 3) << "line " << line;
    }
}

// Held against the timeline: every thing on the field, moving or still, stage bullet
// or shot, gets the line it came from, and the author view shows the one pointed at.
TEST_F(Shell, TheLineOfEachThingIsTheOneItCameFrom)
{
    // Far apart, so that a shot's enemy is the one nearest where it started.
    // Two bullets alike read in the same frame are one to the eye and take the first's
    // line; alike a frame apart, each is told by its own.
    writeFile("stageData/s.lvl",
              "Bullet/100/0/10/0/1\nSleep/1\nBullet/100/0/10/0/1\nSleep/10\nDirect/100/100/30/0.5/0.25\n"
              "Shotgunner/650/60/30/0/0\nBullet/500/300/6/0/0\nSleep/30\n#\nBullet/100/0/10/0/1\n"
              "Sleep/200\nDrifter/400/0/20/0.1/0.3\nBullet/50/0/4/0.25/2.5\nSleep/400\n");
    std::vector<std::size_t> bulletLines = {1, 3, 7, 10, 13}, enemyLines = {5, 6, 12};
    resetShell();
    startUp();
    startRun({"s", 0});
    int shots = 0;
    for (int i = 0; i < 400 && !game.dead; ++i) {
        standin::nextFrame();
        shellFrame();
        game.dead = false;
        std::size_t stageBullet = 0;
        for (const bullet &b : game.bullets) {
            if (b.playerBullet) continue;
            pointedThing thing = lineOfBullet("stageData/s.lvl", b, game.frame);
            if (b.damage == 1) {
                // The stage's bullets stay in the order they were read; none has left yet.
                ASSERT_LT(stageBullet, bulletLines.size());
                EXPECT_EQ(thing.line, bulletLines[stageBullet++]) << "frame " << game.frame;
                EXPECT_FALSE(thing.shot);
                continue;
            }
            ++shots;
            float startX = b.posX - b.momentumX * static_cast<float>(b.lifetime);
            EXPECT_EQ(thing.line, startX < 375 ? 5u : 6u) << "frame " << game.frame << " shot at " << b.posX;
            EXPECT_TRUE(thing.shot);
        }
        for (std::size_t k = 0; k < game.enemies.size(); ++k)
            EXPECT_EQ(lineOfEnemy("stageData/s.lvl", game.enemies[k], game.frame).line, enemyLines[k]) << game.frame;
    }
    EXPECT_GT(shots, 20);
    // Through the runner: F1 with the pointer on the still bullet, and on nothing.
    frames f = run({"--stage", "s", "--frames", "30", "--pointer", "500,300"}, "0 F1\n");
    EXPECT_TRUE(contains(f[29], "DrawTextEx \"line 7: Bullet/500/300/6/0/0\" 6 898 15 3 245 245 245 255"));
    f = run({"--stage", "s", "--frames", "30", "--pointer", "700,700"}, "0 F1\n");
    EXPECT_FALSE(anyStartsWith(f[29], "DrawTextEx \"line "));
    // An enemy's picture is centred on its place, up and left of its box: it names the
    // enemy's line too.
    f = run({"--stage", "s", "--frames", "30", "--pointer", "640,46"}, "0 F1\n");
    EXPECT_TRUE(anyStartsWith(f[29], "DrawTextEx \"line 6: Shotgunner/650/60/30/0/0\" "));
}

// A replay is a record of one file: a save ends it, the new try keeps one with the new
// file's SHA-256, and each plays back on the file it was made on, never following it.
TEST_F(Shell, ASaveEndsTheReplayAndPlayingBackNeverFollows)
{
    namespace fs = std::filesystem;
    writeFile("drafts/s.lvl", before);
    writeFile("new.lvl", after);
    run({"--stage-file", "drafts/s.lvl", "--record", "--frames", "90", "--save-at", "30:new.lvl"}, "0-89 Z\n");
    ASSERT_EQ(status, 0);
    std::vector<fs::path> replays;
    for (const auto &entry : fs::directory_iterator("replays")) replays.push_back(entry.path());
    ASSERT_EQ(replays.size(), 2u);
    std::sort(replays.begin(), replays.end());
    std::vector<std::string> shas;
    for (const fs::path &path : replays) {
        replay read;
        std::string error;
        std::ifstream file(path, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(readReplay(text, path.string(), read, error)) << error;
        EXPECT_EQ(read.stage, "s");
        shas.push_back(read.stageSha);
    }
    std::string oldSha = sha256Hex(before), newSha = sha256Hex(after);
    EXPECT_TRUE((shas == std::vector<std::string>{oldSha, newSha} || shas == std::vector<std::string>{newSha, oldSha}));
    fs::path newer = shas[0] == newSha ? replays[0] : replays[1], older = shas[0] == newSha ? replays[1] : replays[0];
    testing::internal::CaptureStdout();
    run({"--verify", newer.string(), "--stage-file", "drafts/s.lvl"});
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << said;
    testing::internal::CaptureStdout();
    run({"--verify", older.string(), "--stage-file", "drafts/s.lvl"});
    said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("drafts/s.lvl has changed since the replay was made"), std::string::npos) << said;

    // Played back, a save changes nothing: the replay runs its 60 frames to the title.
    game = GameState{};
    standin::reset();
    resetShell();
    startUp();
    ASSERT_TRUE(startPlayback(newer.string(), "drafts/s.lvl"));
    int frame = 0;
    for (; frame < 200 && !game.titleScreen; ++frame) {
        if (frame == 5) writeFile("drafts/s.lvl", before);
        standin::nextFrame();
        shellFrame();
        if (game.titleScreen) break;
        ASSERT_EQ(game.frame, frame + 1) << "started again at frame " << frame;
    }
    EXPECT_EQ(frame, 59);
    EXPECT_EQ(followNote(), "");
}

// The author saves in the editor, so the game's window is out of focus: the new try
// plays there all the same, until the window has had the focus and lost it again.
TEST_F(Shell, ATryASaveStartedPlaysOutOfFocus)
{
    writeFile("new.lvl", after);
    const struct {
        const char *keys;
        int frame; // game.frame at the end
    } cases[] = {
        {"0-99 UNFOCUSED\n", 70},                  // frames 30 to 99
        {"0-59 UNFOCUSED\n70-99 UNFOCUSED\n", 40}, // 30 to 69: out of focus again at 70, it pauses
    };
    for (const auto &c : cases) {
        writeFile("stageData/s.lvl", before);
        run({"--stage", "s", "--frames", "100", "--save-at", "30:new.lvl"}, c.keys);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(game.frame, c.frame) << c.keys;
    }
}

// Every line of each shipped stage: a start from it runs forward to the frame before
// the one in which the game reads the line's first unit, as the game's own queue shows.
// Each stage's lines are shared among shards that run side by side: shard k takes every
// fromLineShards-th line, from the k-th.
constexpr int fromLineShards = 8;
class ShellFromLine : public Shell, public ::testing::WithParamInterface<std::tuple<const char *, int>> {};

TEST_P(ShellFromLine, StartsWhereTheGameReadsTheLineInAShippedStage)
{
    auto [name, shard] = GetParam();
    auto unitsLeft = [] {
        long long sum = 0;
        for (const entry &e : game.stageData) sum += e.units;
        return sum;
    };
    std::string file = std::string("stageData/") + name + ".lvl";
    std::filesystem::create_directories("stageData");
    std::filesystem::copy_file(std::string(VORNAK_SOURCE_DIR) + "/" + file, file,
                               std::filesystem::copy_options::overwrite_existing);
    // The units the game has read before each frame of one run through the stage.
    resetShell();
    game = GameState{};
    standin::reset();
    startUp();
    startRun({name, 0});
    long long total = unitsLeft();
    std::vector<long long> readBefore;
    for (; !game.stageData.empty(); skipForward(1)) readBefore.push_back(total - unitsLeft());
    readBefore.push_back(total);
    // The unit, from 1, with which each timed line starts.
    std::map<std::size_t, long long> firstUnit;
    long long units = 0;
    checkStageFile(file, {}, [&](const timelineRow &row) {
        firstUnit[row.line] = units + 1;
        units += row.verdict.units;
    });
    ASSERT_EQ(units, total) << name;
    std::size_t lines = readLines(file).size();
    for (std::size_t line = 1 + static_cast<std::size_t>(shard); line <= lines; line += fromLineShards) {
        shellOptions options;
        options.stage = name;
        std::string note;
        ASSERT_EQ(readFromLine(std::to_string(line), "", options, note), "");
        auto next = firstUnit.lower_bound(line);
        std::size_t from = static_cast<std::size_t>(options.fromFrame);
        if (next == firstUnit.end()) {
            EXPECT_GE(from, readBefore.size() - 1) << name << ": line " << line << " is past the end";
            continue;
        }
        EXPECT_EQ(note.empty(), next->first == line) << name << ": line " << line << ": " << note;
        ASSERT_LT(from + 1, readBefore.size()) << name << ": line " << line;
        // Not yet read before frame from + 1, and read in it.
        EXPECT_LT(readBefore[from], next->second) << name << ": line " << line;
        EXPECT_GE(readBefore[from + 1], next->second) << name << ": line " << line;
    }
    EXPECT_GT(firstUnit.size(), 100u) << name;
}
INSTANTIATE_TEST_SUITE_P(EveryLine, ShellFromLine,
                         ::testing::Combine(::testing::Values("stage1", "stage2-graze", "stage3-finale"),
                                            ::testing::Range(0, fromLineShards)),
                         [](const auto &info) {
                             std::string stage = std::get<0>(info.param);
                             std::erase(stage, '-');
                             return stage + "_" + std::to_string(std::get<1>(info.param));
                         });
