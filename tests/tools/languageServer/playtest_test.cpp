// playtest_test.cpp: the playtester's verdict in a live session: a save of a stage
// runs vornak-playtest (the real one on the playtest fixtures, or a stand-in that does
// what a case needs) and its verdict comes as a lens on the first line and findings
// of information, with nothing sent by the client meanwhile; a new save, a close,
// shutdown and exit end the run going; a change drops the findings until the next
// save; a run without a verdict shows nothing, and the server goes on.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../../support/scratchFolder.h"
#include "serverSession.h"

namespace fs = std::filesystem;

namespace {

// Client capabilities that accept workspace/codeLens/refresh; the verdict test expects two
// refreshes with them and none without.
const json refreshingClient = {{"workspace", {{"codeLens", {{"refreshSupport", true}}}}}};

// A stage for the stand-in, whose report names its line 2.
const std::string smallStage = "# a bullet\nBullet/100/-20/10/0/3\nSleep/4\n";
const std::string clearedReport =
    R"({"cleared":true,"hardest":[{"difficulty":40,"lines":[2],"second":0,"time":"0:00"}],)"
    R"("hit":null,"reaction":10,"stopped":false})";

std::string readFile(const fs::path &file)
{
    // Read in binary mode so line ends, lone CRs included, come back byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path &file, const std::string &text) { std::ofstream(file, std::ios::binary) << text; }

// Whether `holds` comes true within a minute, looked at every few milliseconds.
bool becomes(const std::function<bool()> &holds)
{
    // One minute in all, polled every 5 ms; a false result means the condition never held in that
    // time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Signal 0 only checks that the pid exists, and a zombie still exists, so this turns true only
// once the process has ended and been waited for; ESRCH is the "no such process" answer.
bool reaped(int pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

json openedAt(const std::string &uri, const std::string &text)
{
    // Opens at version 1; the change test sends versions 2 and 3 after it.
    return notification("textDocument/didOpen",
                        {{"textDocument", {{"uri", uri}, {"languageId", "vornak"}, {"version", 1}, {"text", text}}}});
}

json savedAt(const std::string &uri)
{
    return notification("textDocument/didSave", {{"textDocument", {{"uri", uri}}}});
}

json lensesOf(liveSession &live, int id, const std::string &uri)
{
    return live.ask(id, "textDocument/codeLens", {{"textDocument", {{"uri", uri}}}})["result"];
}

// What a stand-in's run recorded: its pid, its route's file, and the whole record.
struct runRecord {
    // Zero when the run's record never appeared within the minute; the tests assert on that to
    // tell "never started" apart.
    int pid = 0;
    std::string replay, text;
};

// A folder of the test's own with a stage file in it, and a stand-in playtester there:
// each run takes the first free number N (from 0), records "PID ARGUMENTS" in
// runs/N/record, then runs the shell text `act`, with $n its number, $replay the
// route's file and $folder the folder.
struct stageFolder {
    // Members are initialised in declaration order, so `folder` must stay first: `file`, `uri` and
    // `standIn` are built from it.
    fs::path folder = testing_support::scratchFolder("vornak-lens");
    fs::path file = folder / "my stage.lvl";
    // The space in the file name is written as %20, so the server has to decode the URI to reach
    // "my stage.lvl" on disk, the path the lens argument is compared against.
    std::string uri = "file://" + (folder / "my%20stage.lvl").string();
    fs::path standIn = folder / "playtest";

    explicit stageFolder(const std::string &text) { writeFile(file, text); }
    ~stageFolder()
    {
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::error_code error;
        fs::remove_all(folder, error);
    }
    void act(const std::string &shell)
    {
        // Each run claims runs/N with mkdir, which fails if the folder exists, so runs started
        // together still get distinct numbers.
        fs::create_directory(folder / "runs");
        writeFile(folder / "report", clearedReport);
        // The script writes its record to .record and then renames it, so a reader that sees
        // "record" sees it complete; $$ is the script's pid, and `exec sleep infinity` keeps that
        // pid, so a recorded pid is the process to kill. wait_for tries 12000 times 10 ms apart,
        // at least 120 s, longer than becomes' minute, then exits 3.
        writeFile(standIn, "#!/bin/sh\nfolder='" + folder.string() + "'\n" + R"(n=0
while ! mkdir "$folder/runs/$n" 2> /dev/null; do n=$((n + 1)); done
echo "$$ $*" > "$folder/runs/$n/.record" && mv "$folder/runs/$n/.record" "$folder/runs/$n/record"
while [ "$#" -gt 0 ]; do [ "$1" = --replay ] && replay=$2; shift; done
# wait_for TEST: waits for what the test sets up, and gives up past the test's own minute.
wait_for() { i=0; until eval "$1"; do i=$((i + 1)); [ "$i" -lt 12000 ] || exit 3; sleep 0.01; done; }
)" + shell + "\n");
        // owner_all replaces the permissions and makes the script executable by the test's user.
        fs::permissions(standIn, fs::perms::owner_all);
    }
    // The record of run `n` once it has started; a pid of 0 if it never does.
    runRecord run(int n) const
    {
        fs::path record = folder / "runs" / std::to_string(n) / "record";
        runRecord found;
        // The rename in the script means existence implies a finished record, so reading right
        // after is enough.
        if (!becomes([&] { return fs::exists(record); })) return found;
        found.text = readFile(record);
        std::istringstream words(found.text);
        std::string word;
        // The first word is the pid; the rest are the arguments, of which only the word after
        // --replay is kept.
        words >> found.pid;
        while (words >> word)
            if (word == "--replay") words >> found.replay;
        return found;
    }

    // Sends the file's current text from disk, so the document and the file agree at open.
    json opened() const { return openedAt(uri, text()); }
    json saved() const { return savedAt(uri); }
    json lenses(liveSession &live, int id) const { return lensesOf(live, id, uri); }
    std::string text() const { return readFile(file); }
};

json sessionWith(json playtester, json capabilities = json::object())
{
    // initializationOptions.playtest takes the playtester as given: a path, false or null in these
    // tests.
    return {{"capabilities", std::move(capabilities)},
            {"initializationOptions", {{"playtest", std::move(playtester)}}}};
}

// Replies carry no "method", so the empty default keeps them from matching.
bool isMethod(const json &message, const char *method) { return message.value("method", "") == method; }

json nextPublished(liveSession &live, std::size_t &from)
{
    // The tests pass the same `from` to successive calls to reach the publishes that follow.
    return live.waitFor([](const json &m) { return isMethod(m, "textDocument/publishDiagnostics"); }, from)["params"];
}

// The playtester's findings of published params, each as (code, line from 1).
std::vector<std::pair<std::string, std::size_t>> playtestMarks(const json &params)
{
    std::vector<std::pair<std::string, std::size_t>> found;
    for (const json &mark : params["diagnostics"])
        if (mark["source"] == "vornak-playtest") {
            // Severity 3 is Information in the protocol.
            EXPECT_EQ(mark["severity"], 3) << mark;
            // Protocol lines count from 0; adding 1 matches the report's "lines":[2] and lineOf's
            // numbering.
            found.emplace_back(mark["code"], mark["range"]["start"]["line"].get<std::size_t>() + 1);
        }
    return found;
}

// The lens on the first line with its title, or null.
json verdictLens(const json &lenses)
{
    for (const json &lens : lenses)
        if (lens["range"]["start"]["line"] == 0 && lens["command"]["command"] != "vornak.playFromLine") return lens;
    return nullptr;
}

std::size_t countOf(const liveSession &live, const char *method)
{
    std::size_t count = 0;
    // Counts every message received so far, so calling it after live.end() covers the whole
    // session.
    for (const json &message : live.messages()) count += isMethod(message, method) ? 1 : 0;
    return count;
}

std::string lineOf(const std::string &text, std::size_t line)
{
    std::istringstream lines(text);
    std::string one;
    for (std::size_t at = 0; at < line && std::getline(lines, one);) ++at;
    return one;
}

} // namespace

TEST(LanguageServerPlaytest, ASaveGivesThePlaytestersVerdictAsALensOnTheFirstLine)
{
    const struct {
        const char *fixture;
        const char *title; // its start
        bool hit;          // not cleared: lines whose bullets hit every route
        bool refreshing;   // a client that takes workspace/codeLens/refresh
    } cases[] = {
        {"gap.lvl", "cleared by a player who reacts in 10 frames: watch the route", false, true},
        {"wall.lvl", "not cleared: every route is hit at 0:0", true, false},
    };
    for (const auto &one : cases) {
        // Each case gets its own folder and session, so counts and routes from one case never
        // reach the next.
        stageFolder stage(readFile(fs::path(VORNAK_FIXTURES) / "playtest" / one.fixture));
        liveSession live(sessionWith(VORNAK_PLAYTEST, one.refreshing ? refreshingClient : json::object()));
        live.send(stage.opened());
        // Messages before this index came from the open; only publishes after the save are looked
        // at.
        std::size_t from = live.messages().size();
        live.send(stage.saved());
        json published = nextPublished(live, from);
        ASSERT_FALSE(published.is_null()) << one.fixture << ": no verdict within a minute";

        json lens = verdictLens(stage.lenses(live, 1));
        EXPECT_EQ(lens["command"]["title"].get<std::string>().rfind(one.title, 0), 0u) << lens;
        EXPECT_EQ(lens["command"]["command"], "vornak.watchRoute");
        std::string route = lens["command"]["arguments"][0];
        EXPECT_EQ(lens["command"]["arguments"][1], stage.file.string());
        // The route file the lens names lives in the system temp folder and starts as a replay.
        EXPECT_EQ(fs::path(route).parent_path(), fs::temp_directory_path());
        EXPECT_EQ(readFile(route).rfind("# Vornak replay", 0), 0u) << route;

        std::size_t hits = 0, hard = 0;
        for (const auto &[code, line] : playtestMarks(published)) {
            hard += code == "playtest-hard" ? 1 : 0;
            if (code != "playtest-hit") continue;
            ++hits;
            // Each playtest-hit finding must sit on a line that spawns a bullet.
            EXPECT_NE(lineOf(stage.text(), line).find("Bullet/"), std::string::npos) << "line " << line;
        }
        EXPECT_GT(hard, 0u) << one.fixture;
        EXPECT_EQ(hits > 0, one.hit) << one.fixture;
        // With refresh support, one refresh comes when the run starts and one when its verdict
        // lands.
        EXPECT_EQ(countOf(live, "workspace/codeLens/refresh"), one.refreshing ? 2u : 0u) << "at the start and end";
        live.end();
        // Ending the session must delete the route file the lens pointed at.
        EXPECT_FALSE(fs::exists(route)) << "the route outlived the server";
    }
}

TEST(LanguageServerPlaytest, ASecondSaveEndsTheRunStillGoingWhichNeverPublishes)
{
    stageFolder stage(smallStage);
    // Run 0 sleeps for good under its recorded pid; any later run prints the cleared report at
    // once.
    stage.act("[ \"$n\" = 0 ] && exec sleep infinity\ncat \"$folder/report\"");
    liveSession live(sessionWith(stage.standIn.string(), refreshingClient));
    live.send(stage.opened());
    live.send(stage.saved());
    runRecord first = stage.run(0);
    ASSERT_NE(first.pid, 0) << "the first run never started";
    // While a run goes, the verdict lens reads "playtesting…".
    EXPECT_EQ(verdictLens(stage.lenses(live, 1))["command"]["title"], "playtesting\u2026");

    std::size_t from = live.messages().size();
    live.send(stage.saved());
    json published = nextPublished(live, from);
    EXPECT_EQ(playtestMarks(published), (std::vector<std::pair<std::string, std::size_t>>{{"playtest-hard", 2}}));
    EXPECT_EQ(verdictLens(stage.lenses(live, 2))["command"]["title"],
              "cleared by a player who reacts in 10 frames: watch the route");
    EXPECT_TRUE(becomes([&] { return reaped(first.pid); })) << "the first run lives on";
    EXPECT_TRUE(becomes([&] { return !fs::exists(first.replay); })) << "the first run's route is left";
    live.end();
    // Two publishes in all: the open's and the second run's.
    EXPECT_EQ(countOf(live, "textDocument/publishDiagnostics"), 2u) << "the open's, then the second run's";
    EXPECT_EQ(countOf(live, "window/logMessage"), 0u);
}

TEST(LanguageServerPlaytest, AChangeAfterTheSaveDropsThePlaytestersFindingsUntilTheNextSave)
{
    stageFolder stage(smallStage);
    // The run blocks while a file named "hold" exists; the first save finds none and goes straight
    // through.
    stage.act("wait_for '[ ! -e \"$folder/hold\" ]'\ncat \"$folder/report\"");
    liveSession live(sessionWith(stage.standIn.string()));
    live.send(stage.opened());
    std::size_t from = live.messages().size();
    live.send(stage.saved());
    EXPECT_FALSE(playtestMarks(nextPublished(live, from)).empty());

    // A line put before the marked one: the findings go, the lens stays.
    json typed = notification("textDocument/didChange",
                              {{"textDocument", {{"uri", stage.uri}, {"version", 2}}},
                               {"contentChanges", {edit(position(0, 0), position(0, 0), "Sleep/1\n")}}});
    live.send(typed);
    // Inserting a line above moves every marked line, so the stale playtest findings are dropped
    // while the verdict lens remains.
    EXPECT_TRUE(playtestMarks(nextPublished(live, from)).empty());
    EXPECT_EQ(verdictLens(stage.lenses(live, 1))["command"]["command"], "vornak.watchRoute");

    // A change while the next run goes: its verdict comes without findings.
    writeFile(stage.folder / "hold", "");
    live.send(stage.saved());
    // Waiting for run 1 to start makes the change below land while it is going.
    ASSERT_NE(stage.run(1).pid, 0);
    typed["params"]["textDocument"]["version"] = 3;
    live.send(typed);
    from = live.messages().size();
    fs::remove(stage.folder / "hold");
    json published = nextPublished(live, from);
    // The verdict of a run that the document outgrew is published for the newest version, without
    // findings.
    EXPECT_EQ(published["version"], 3);
    EXPECT_TRUE(playtestMarks(published).empty());

    live.send(stage.saved());
    // `from` still points before these messages, so the first matching publish after the save is
    // taken.
    EXPECT_FALSE(playtestMarks(nextPublished(live, from)).empty()) << "the next save's run marks them again";
}

TEST(LanguageServerPlaytest, ARunWithoutAVerdictShowsNoLensAndTheServerGoesOn)
{
    const struct {
        const char *name, *act, *logged;
    } cases[] = {
        {"a run that dies", "kill -9 $$", "signal 9"},
        {"a report that is not JSON", "printf '{\"cleared\":'", "does not read"},
        {"a stage it refuses", "echo 'vornak-playtest: cannot read my stage.lvl' >&2\nexit 2",
         "exited with 2: vornak-playtest: cannot read my stage.lvl"},
        {"a report its status contradicts", "cat \"$folder/report\"\nexit 1", "contradicts"},
    };
    for (const auto &one : cases) {
        stageFolder stage(smallStage);
        // Each `act` ends a run without a usable verdict: a kill, a half-written JSON, a refusal
        // with exit 2, or a good report with a failing status.
        stage.act(one.act);
        liveSession live(sessionWith(stage.standIn.string(), refreshingClient));
        live.send(stage.opened());
        std::size_t from = live.messages().size();
        live.send(stage.saved());
        json logged = live.waitFor([](const json &m) { return isMethod(m, "window/logMessage"); }, from);
        std::string said = logged["params"].value("message", "");
        // Every failure is logged with "gave no verdict" plus a cause specific to the case.
        EXPECT_NE(said.find("gave no verdict"), std::string::npos) << one.name << ": " << logged;
        EXPECT_NE(said.find(one.logged), std::string::npos) << one.name << ": " << said;
        EXPECT_TRUE(verdictLens(stage.lenses(live, 1)).is_null()) << one.name;
        json hover =
            live.ask(2, "textDocument/hover", {{"textDocument", {{"uri", stage.uri}}}, {"position", position(1, 0)}});
        // A hover answer after the failure shows the server still serves requests.
        EXPECT_TRUE(hover.contains("result")) << one.name;
    }
}

TEST(LanguageServerPlaytest, NoPlaytesterOrNoFileOnDiskRunsNothingAndSaysNothing)
{
    const struct {
        const char *name;
        bool standIn;    // the stand-in as the playtester, else `playtester`
        json playtester; // as initializationOptions.playtest gives it
        const char *uri; // the document's, else the stage file's
    } cases[] = {
        {"the playtest turned off", false, false, nullptr},
        {"no playtester there", false, "/nonexistent/vornak-playtest", nullptr},
        {"a document that is no file", true, nullptr, "untitled:Untitled-1"},
        {"a file that is not on disk", true, nullptr, "file:///nonexistent/stage.lvl"},
    };
    for (const auto &one : cases) {
        stageFolder stage(smallStage);
        stage.act("cat \"$folder/report\"");
        if (one.uri != nullptr) stage.uri = one.uri;
        liveSession live(sessionWith(one.standIn ? json(stage.standIn.string()) : one.playtester, refreshingClient));
        live.send(stage.opened());
        live.send(stage.saved());
        // A run started would show in the lens at once.
        EXPECT_TRUE(verdictLens(stage.lenses(live, 1)).is_null()) << one.name;
        live.end();
        EXPECT_TRUE(fs::is_empty(stage.folder / "runs")) << one.name;
        EXPECT_EQ(countOf(live, "workspace/codeLens/refresh"), 0u) << one.name;
        EXPECT_EQ(countOf(live, "window/logMessage") + countOf(live, "window/showMessage"), 0u) << one.name;
        // The open's publish is the only one; a save without a run publishes nothing.
        EXPECT_EQ(countOf(live, "textDocument/publishDiagnostics"), 1u) << one.name;
    }
}

TEST(LanguageServerPlaytest, ACloseShutdownOrExitEndsTheRunAndTakesItsRoute)
{
    const struct {
        const char *name;
        bool closes; // else `method` is sent
        const char *method;
    } cases[] = {
        {"a close", true, ""},
        {"shutdown", false, "shutdown"},
        {"exit", false, "exit"},
    };
    for (const auto &one : cases) {
        stageFolder stage(smallStage);
        stage.act("exec sleep infinity");
        liveSession live(sessionWith(stage.standIn.string()));
        live.send(stage.opened());
        live.send(stage.saved());
        runRecord run = stage.run(0);
        ASSERT_NE(run.pid, 0) << one.name << ": the run never started";
        if (one.closes)
            live.send(notification("textDocument/didClose", {{"textDocument", {{"uri", stage.uri}}}}));
        else
            live.send(std::string(one.method) == "exit" ? notification("exit") : request(5, one.method));
        EXPECT_TRUE(becomes([&] { return reaped(run.pid); })) << one.name << ": the run lives on";
        EXPECT_TRUE(becomes([&] { return !fs::exists(run.replay); })) << one.name << ": its route is left";
        live.end();
        // A run ended by the client is not reported as a failure.
        EXPECT_EQ(countOf(live, "window/logMessage"), 0u) << one.name;
    }
}

TEST(LanguageServerPlaytest, SavesPastTheRunsAtOnceWaitTheirTurn)
{
    stageFolder stage(smallStage);
    // Each run says whether a run had ended before it started, and waits for its go.
    stage.act(R"(order=$folder/runs/$n/order
if [ -e "$folder/ended" ]; then echo after; else echo before; fi > "$order.new" && mv "$order.new" "$order"
wait_for '[ -e "$folder/go$n" ]'
: > "$folder/ended"
cat "$folder/report")");
    liveSession live(sessionWith(stage.standIn.string()));
    std::vector<std::string> uris;
    for (const char *name : {"a.lvl", "b.lvl", "c.lvl"}) {
        writeFile(stage.folder / name, smallStage);
        uris.push_back("file://" + (stage.folder / name).string());
        live.send(openedAt(uris.back(), smallStage));
    }
    for (const std::string &uri : uris) live.send(savedAt(uri));
    // The first two runs are a.lvl's and b.lvl's; c.lvl's save must wait while both go.
    for (int n : {0, 1}) EXPECT_EQ(stage.run(n).text.find("c.lvl"), std::string::npos) << "run " << n;
    // A save waiting its turn already shows the "playtesting…" lens.
    EXPECT_EQ(verdictLens(lensesOf(live, 1, uris[2]))["command"]["title"], "playtesting\u2026");

    // Letting run 0 finish frees a place, so c.lvl's run starts as run 2.
    writeFile(stage.folder / "go0", "");
    EXPECT_NE(stage.run(2).text.find("c.lvl"), std::string::npos);
    fs::path order = stage.folder / "runs" / "2" / "order";
    EXPECT_TRUE(becomes([&] { return fs::exists(order); }));
    // Run 2 saw "ended", so it started only after run 0 had finished.
    EXPECT_EQ(readFile(order), "after\n") << "the third save did not wait";
}
