// The records' parts on their own: where a replay stands and which best it makes, the
// order of the checks, a replay checked in stretches between the player's frames, the
// shots a run fires, and the cache of checks.
#include "../../support/shell_support.h"
#include "shell/records/asideCheck.h"
#include "shell/records/playedTry.h"
#include "shell/records/recordBook.h"
#include "shell/records/recordKeeping.h"
#include "shell/records/recordsCache.h"
#include "shell/replay/recorder.h"
#include "shell/run/practice.h"

namespace fs = std::filesystem;

namespace {

keptReplay claim(const std::string &hash, recordKind kind, int score, replayCheck check = replayCheck::unchecked)
{
    keptReplay replay;
    replay.hash = hash;
    replay.stageSha = "now";
    replay.kind = std::move(kind);
    replay.score = score;
    replay.check = check;
    return replay;
}

} // namespace

TEST(RecordBook, AReplayStandsAgainstItsStageAsItIsNow)
{
    recordBook book;
    book.setStage("s", "now");
    book.setStage("unreadable", "");
    keptReplay earlier = claim("e", {"s"}, 10, replayCheck::reached);
    earlier.stageSha = "before";
    keptReplay untouchable = claim("u", {"s"}, 10, replayCheck::reached);
    untouchable.untouchable = true;
    const struct {
        keptReplay replay;
        replayStanding want;
    } cases[] = {
        {claim("r", {"s"}, 10, replayCheck::reached), replayStanding::record},
        {claim("p", {"s", 60, 60}, 10, replayCheck::reached), replayStanding::record},
        {claim("c", {"s"}, 10), replayStanding::unchecked},
        {claim("w", {"s"}, 10, replayCheck::wentItsOwnWay), replayStanding::wentItsOwnWay},
        {claim("k", {"s"}, 10, replayCheck::notTheGamesKeys), replayStanding::wentItsOwnWay},
        {earlier, replayStanding::earlierVersion},
        {untouchable, replayStanding::untouchable},
        {claim("n", {"gone"}, 10, replayCheck::reached), replayStanding::noSuchStage},
        {claim("x", {"unreadable"}, 10, replayCheck::reached), replayStanding::noSuchStage},
    };
    for (const auto &c : cases) EXPECT_EQ(book.standing(c.replay), c.want) << c.replay.hash;
}

// Checked from the highest claim down, for the whole stages before the moments: a best
// is known once no claim above it is left, and most replays are never checked.
TEST(RecordBook, ABestIsKnownOnceNoHigherClaimIsLeftToCheck)
{
    recordBook book;
    book.setStage("a", "now");
    book.setStage("b", "now");
    const recordKind a{"a"}, b{"b"}, later{"a", 600, 60};
    for (keptReplay replay : {claim("a-low", a, 20), claim("a-high", a, 90), claim("a-faked", a, 900),
                              claim("b-one", b, 40), claim("later", later, 70)})
        book.add(replay);
    EXPECT_FALSE(book.add(claim("a-high", a, 90)));

    std::vector<std::string> checked;
    std::map<std::string, replayCheck> outcomes = {{"a-faked", replayCheck::wentItsOwnWay}};
    while (const keptReplay *next = book.nextToCheck()) {
        ASSERT_LT(checked.size(), 10u);
        checked.push_back(next->hash);
        EXPECT_FALSE(book.best(next->kind).known) << next->hash;
        auto outcome = outcomes.find(next->hash);
        book.noteCheck(next->hash, outcome == outcomes.end() ? replayCheck::reached : outcome->second, {});
    }
    EXPECT_EQ(checked, (std::vector<std::string>{"a-faked", "a-high", "b-one", "later"}));
    EXPECT_EQ(book.best(a), (bestScore{true, 90}));
    EXPECT_EQ(book.best(later), (bestScore{true, 70}));
    EXPECT_EQ(book.best(recordKind{"a", 600, 0}), (bestScore{true, std::nullopt}));
    EXPECT_EQ(book.standing(book.replays().at("a-low")), replayStanding::unchecked);

    // The stage's file changes: its replays are runs of an earlier version, and its best
    // is none until a run of the file as it is now.
    book.setStage("a", "edited");
    EXPECT_EQ(book.best(a), (bestScore{true, std::nullopt}));
    EXPECT_EQ(book.standingsOf("a"), (std::map<replayStanding, int>{{replayStanding::earlierVersion, 4}}));
    keptReplay edited = claim("a-edited", a, 5);
    edited.stageSha = "edited";
    book.add(edited);
    EXPECT_EQ(book.nextToCheck()->hash, "a-edited");
}

// For a list of every replay's figures (the page's), the replays no best needed are
// checked after the bests: each of a stage as it is now, and none of another version,
// of no stage, or untouchable.
TEST(RecordBook, EveryReplayOfAStageAsItIsNowIsCheckedAfterTheBests)
{
    recordBook book;
    book.setStage("a", "now");
    keptReplay earlier = claim("earlier", {"a"}, 50);
    earlier.stageSha = "before";
    keptReplay untouchable = claim("untouchable", {"a"}, 60);
    untouchable.untouchable = true;
    for (keptReplay replay : {claim("high", {"a"}, 90), claim("low", {"a"}, 20), claim("moment", {"a", 600, 60}, 30),
                              claim("gone", {"gone"}, 99), earlier, untouchable})
        book.add(replay);
    std::vector<std::string> checked;
    while (const keptReplay *next = book.nextToCheck()) {
        checked.push_back(next->hash);
        book.noteCheck(next->hash, replayCheck::reached, {});
    }
    EXPECT_EQ(checked, (std::vector<std::string>{"high", "moment"}));
    while (const keptReplay *next = book.nextUnchecked()) {
        ASSERT_LT(checked.size(), 10u);
        checked.push_back(next->hash);
        book.noteCheck(next->hash, replayCheck::wentItsOwnWay, {});
    }
    EXPECT_EQ(checked, (std::vector<std::string>{"high", "moment", "low"}));
    EXPECT_EQ(book.best({"a"}), (bestScore{true, 90}));
}

// The game keeps playing the player's frames while a replay is checked between them, a
// frame at a time: its frames are the ones it plays without the check, and the check
// reaches what it reaches at once.
TEST_F(Shell, AReplayCheckedBetweenFramesLeavesThePlayersGameAsItWas)
{
    const char *const stage = "Direct/200/100/30/0.5/0.25\nSleep/30\nShotgunner/600/50/30/0/0.5\nSleep/50\n"
                              "Bullet/380/0/10/0/4\nSleep/4000\n";
    writeFile("stageData/s.lvl", stage);
    // M in the checked run's frame 19 and in the player's 20: each has a press of its own.
    run({"--stage", "s", "--record", "--frames", "100"}, "0-40 Z\n10-30 LEFT\n31-50 RIGHT\n19 M\n21 M\n");
    replay recorded = lastRun();
    ASSERT_GT(recorded.frames, 60);

    auto play = [&](bool checking) {
        game = GameState{};
        standin::reset();
        standin::traceToMemory();
        resetShell();
        startUp();
        startRun({"s", 30});
        standin::holdKey(0, 50, KEY_Z);
        standin::holdKey(20, 20, KEY_M);
        asideCheck check(recorded, loadStage("s"));
        int stretches = 0;
        for (int frame = 0; frame < 120; ++frame) {
            standin::nextFrame();
            shellFrame();
            if (checking && !check.runFor(workBudget::of(std::chrono::seconds(0)))) ++stretches;
        }
        if (checking) {
            EXPECT_TRUE(check.asRecorded());
            EXPECT_EQ(stretches, recorded.frames - 1);
        }
        return splitFrames(standin::tracedLines());
    };
    frames alone = play(false), beside = play(true);
    EXPECT_EQ(firstDifference(beside, alone), "");
    EXPECT_TRUE(game.muted);

    asideCheck atOnce(recorded, loadStage("s"));
    ASSERT_TRUE(atOnce.runFor(workBudget::unbounded()));
    EXPECT_EQ(atOnce.outcome().score, recorded.score);
    EXPECT_EQ(atOnce.outcome().frames, recorded.frames);
}

// A shot is counted fired when it hits in its first frame, and when it flies off the
// field; a hit is a kill.
TEST_F(Shell, EveryShotFiredIsCountedAndEveryKillIsAHit)
{
    const struct {
        const char *stage;
        const char *keys;
        int fired, hit;
    } cases[] = {
        {"Sleep/600\n", "0-119 Z\n", 30, 0},                       // all off the top, or on their way
        {"Sniper/392/760/20/0/0\nSleep/600\n", "0-59 Z\n", 15, 1}, // the first hits at once
        {"Sniper/392/500/20/0/0\nSniper/392/300/20/0/0\nSleep/600\n", "0-59 Z\n", 15, 2},
        {"Sniper/392/500/20/0/0\nSniper/380/500/20/0/0\nSleep/600\n", "2-4 Z\n", 1, 1}, // one shot, one kill
        // Two steps down, and the first shot leaves the top in frame 87, as the shot fired
        // then hits a drifter that has just come in over the ship.
        {"Sleep/174\nSniper/392/780/20/0/0\nSleep/600\n", "0-1 DOWN\n0-119 Z\n", 30, 1},
    };
    for (const auto &c : cases) {
        writeFile("stageData/s.lvl", c.stage);
        run({"--stage", "s", "--frames", "120"}, c.keys);
        EXPECT_EQ(tryFigures().shotsFired, c.fired) << c.stage;
        EXPECT_EQ(tryFigures().shotsHit, c.hit) << c.stage;
        EXPECT_EQ(tryFigures().kills, c.hit) << c.stage;
        EXPECT_EQ(tryFigures().frames, 120) << c.stage;
    }
}

TEST_F(Shell, TheCacheKeepsTheChecksOfThisVersionAlone)
{
    checkOutcome reached{115, 81, {81, 2, 3, 20, 2, closeCall{2.5f, 1}}};
    std::map<std::string, cachedCheck> checks = {{"aa", {replayCheck::reached, reached}},
                                                 {"bb", {replayCheck::wentItsOwnWay, {65, 81, {81, 1, 3, 1, 1, {}}}}}};
    fs::create_directories("replays");
    ASSERT_TRUE(writeRecordsCache(recordsCacheFile(), checks));
    std::map<std::string, cachedCheck> back = readRecordsCache(recordsCacheFile());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back["aa"].check, replayCheck::reached);
    EXPECT_EQ(back["aa"].reached.figures, reached.figures);
    EXPECT_EQ(back["bb"].reached.score, 65);

    std::ifstream file(recordsCacheFile());
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string other = text;
    other.replace(other.find("\"version\": \""), 12, "\"version\": \"0.0.0-");
    for (const std::string &stale : {other, text.substr(0, text.size() / 2), std::string("[1, 2]"), std::string()}) {
        writeFile(recordsCacheFile(), stale);
        EXPECT_TRUE(readRecordsCache(recordsCacheFile()).empty()) << stale;
    }
}

// The window's pace keeps a cache of the checks it made; a game started again finds
// them there, and one whose cache has gone makes the same again.
TEST_F(Shell, TheWindowsPaceWritesTheChecksItMadeAndReadsThemBack)
{
    writeFile("stageData/s.lvl", "Bullet/404/700/4/0/10\n");
    run({"--stage", "s", "--record", "--frames", "40"});
    run({"--stage", "s", "--record", "--frames", "40"}, "0-3 LEFT\n");
    auto start = [] {
        game = GameState{};
        standin::reset();
        resetShell();
        startUp();
        startRecords(recordPace::paced);
    };
    start();
    for (int frame = 0; frame < 1000 && !shownBest({"s"}).known; ++frame) recordsBetweenFrames();
    bestScore best = shownBest({"s"});
    stopRecords();
    ASSERT_TRUE(best.known);
    std::map<std::string, cachedCheck> cached = readRecordsCache(recordsCacheFile());
    ASSERT_FALSE(cached.empty());
    start();
    EXPECT_EQ(shownBest({"s"}), best);
    stopRecords();
    fs::remove(recordsCacheFile());
    start();
    for (int frame = 0; frame < 1000 && !shownBest({"s"}).known; ++frame) recordsBetweenFrames();
    EXPECT_EQ(shownBest({"s"}), best);
    stopRecords();
    EXPECT_EQ(readRecordsCache(recordsCacheFile()).size(), cached.size());
}
