// recordKeeping.cpp: the records' work between frames: the stages' files looked at,
// replays/ read a file at a time, the replays whose checks the bests need checked
// aside, and the replays the game writes taken in.
#include "recordKeeping.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "../../headers/game.h"
#include "../replay/recorder.h"
#include "../replay/sha256.h"
#include "asideCheck.h"
#include "recordsCache.h"
#include "replayFiles.h"
#include "workBudget.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The window's budgets: a start-up that the player hardly sees, then a share of each
// frame's sixteen milliseconds that leaves the game's own frame far more than it needs.
constexpr auto startUpBudget = 150ms;
constexpr auto frameBudget = 4ms;

struct writtenReplay {
    fs::path path;
    std::string text;
};

struct keeping {
    recordPace pace = recordPace::none;
    recordBook book;
    std::deque<std::string> stagesToLook;
    std::map<std::string, stageQueue> stageQueues; // each stage's file as last looked at
    bool reading = false;                          // replays/ is being read
    fs::directory_iterator unread;
    std::vector<writtenReplay> written; // by the game, to join once their run is over
    std::string lastWritten;
    std::optional<asideCheck> checking;
    std::string checkingHash;
    std::map<std::string, cachedCheck> cache;
    std::size_t cacheUsed = 0; // of its checks, those of replays still there
    bool cacheStale = false;
    bool onTitle = false;
    std::map<std::string, std::string> passedOver; // a file's name: why it is no replay
};

keeping k;
bool everyReplay = false;

bool on() { return k.pace != recordPace::none; }

workBudget frameWork() { return k.pace == recordPace::paced ? workBudget::of(frameBudget) : workBudget::unbounded(); }

// A replay whose check the cache holds is not checked again.
void take(keptReplay replay)
{
    auto cached = k.cache.find(replay.hash);
    if (cached != k.cache.end()) {
        replay.check = cached->second.check;
        replay.reached = cached->second.reached;
    }
    if (k.book.add(std::move(replay)) && cached != k.cache.end()) ++k.cacheUsed;
}

// The reader's words without the file's name: "not a whole replay (...)", "line 3: ...".
std::string whyNoReplay(const std::string &error, const std::string &file)
{
    if (error.compare(0, file.size(), file) != 0) return error;
    std::string rest = error.substr(file.size());
    if (rest.compare(0, 2, ": ") == 0) return rest.substr(2);
    return rest.empty() || rest[0] != ':' ? rest : "line " + rest.substr(1);
}

// A file that is no replay is passed over with one line, once for each time it is read.
void readReplayFile(const fs::path &file)
{
    std::string bytes, error;
    keptReplay replay;
    std::string name = file.filename().string();
    if (!readReplayBytes(file, bytes))
        error = file.string() + ": not a file of a replay's size";
    else if (keptReplayOf(bytes, file.string(), replay, error)) {
        k.passedOver.erase(name);
        take(std::move(replay));
        return;
    }
    std::fprintf(stderr, "vornak: records: passed over %s\n", error.c_str());
    k.passedOver[name] = whyNoReplay(error, file.string());
}

void readNextFile()
{
    std::error_code error;
    if (k.unread == fs::directory_iterator()) {
        k.reading = false;
        return;
    }
    fs::path file = k.unread->path();
    if (file.extension() == ".keys") readReplayFile(file);
    k.unread.increment(error);
    if (error) k.reading = false;
}

// The queue is the game's loader's; a file saved while it was read is looked at again.
void lookAtStage(const std::string &name)
{
    fs::path file = stageFilePath(name);
    std::string sha = fileSha(file);
    const std::string *known = k.book.stageSha(name);
    if (known != nullptr && *known == sha) return;
    stageQueue queue = loadStage(name);
    if (fileSha(file) != sha) {
        k.stagesToLook.push_back(name);
        return;
    }
    k.stageQueues[name] = std::move(queue);
    k.book.setStage(name, sha);
}

void noteCheck(const std::string &hash, replayCheck check, const checkOutcome &reached)
{
    k.book.noteCheck(hash, check, reached);
    k.cacheStale = true;
}

// The replay is read again for its keys: the book keeps only its header. One that has
// changed since is taken in afresh.
void startCheck(const keptReplay &next)
{
    std::string hash = next.hash, bytes, error;
    fs::path file = next.file;
    replay run;
    if (!readReplayBytes(file, bytes) || sha256Hex(bytes) != hash) {
        k.book.forget(hash);
        readReplayFile(file);
    } else if (!readReplay(bytes, file.string(), run, error)) {
        noteCheck(hash, replayCheck::notAReplay, {});
    } else if (!holdsOnlyGameKeys(run)) {
        noteCheck(hash, replayCheck::notTheGamesKeys, {});
    } else {
        k.checking.emplace(std::move(run), k.stageQueues[next.kind.stage]);
        k.checkingHash = hash;
    }
}

// One piece of the work; false when there is none left.
bool workOnce(const workBudget &budget)
{
    if (!k.stagesToLook.empty()) {
        std::string name = std::move(k.stagesToLook.front());
        k.stagesToLook.pop_front();
        lookAtStage(name);
    } else if (k.reading) {
        readNextFile();
    } else if (k.checking) {
        if (!k.checking->runFor(budget)) return true;
        noteCheck(k.checkingHash, k.checking->asRecorded() ? replayCheck::reached : replayCheck::wentItsOwnWay,
                  k.checking->outcome());
        k.checking.reset();
    } else if (const keptReplay *next = k.book.nextToCheck()) {
        startCheck(*next);
    } else if (const keptReplay *unchecked = everyReplay ? k.book.nextUnchecked() : nullptr) {
        startCheck(*unchecked);
    } else {
        return false;
    }
    return true;
}

void work(const workBudget &budget)
{
    while (!budget.spent() && workOnce(budget)) {
    }
}

void lookAtEveryStage()
{
    for (const std::string &name : game.stages)
        if (std::find(k.stagesToLook.begin(), k.stagesToLook.end(), name) == k.stagesToLook.end())
            k.stagesToLook.push_back(name);
}

void joinWritten()
{
    for (writtenReplay &one : k.written) {
        keptReplay replay;
        std::string error;
        if (keptReplayOf(one.text, one.path.string(), replay, error)) take(std::move(replay));
    }
    k.written.clear();
}

// A folder not read to its end keeps the cached checks of the replays not read yet.
void writeCacheIfStale()
{
    if (k.pace != recordPace::paced || (!k.cacheStale && (k.reading || k.cacheUsed == k.cache.size()))) return;
    std::map<std::string, cachedCheck> checks = checksOf(k.book);
    if (k.reading) checks.insert(k.cache.begin(), k.cache.end());
    writeRecordsCache(recordsCacheFile(), checks);
}

} // namespace

void startRecords(recordPace pace)
{
    k = keeping{};
    std::error_code error;
    if (pace == recordPace::none || !fs::is_directory("replays", error)) return;
    k.pace = pace;
    k.unread = fs::directory_iterator("replays", error);
    k.reading = !error;
    if (pace == recordPace::paced) k.cache = readRecordsCache(recordsCacheFile());
    k.onTitle = game.titleScreen;
    lookAtEveryStage();
    onReplayWritten([](const fs::path &path, const std::string &text) {
        k.written.push_back({path, text});
        k.lastWritten = text;
    });
    work(pace == recordPace::paced ? workBudget::of(startUpBudget) : workBudget::unbounded());
}

bool recordsOn() { return on(); }

void checkEveryReplay(bool every) { everyReplay = every; }

bool keepRecordsCacheOnceDone()
{
    bool done = k.stagesToLook.empty() && !k.reading && !k.checking && k.book.nextToCheck() == nullptr &&
                (!everyReplay || k.book.nextUnchecked() == nullptr);
    if (k.pace != recordPace::paced || !done || !k.cacheStale) return false;
    writeRecordsCache(recordsCacheFile(), checksOf(k.book));
    // What the cache held is written again with the rest: nothing is left to write at the end.
    k.cacheStale = false;
    k.cache.clear();
    k.cacheUsed = 0;
    return true;
}

void recordsBetweenFrames()
{
    if (!on()) return;
    if (game.titleScreen && !k.onTitle) lookAtEveryStage();
    k.onTitle = game.titleScreen;
    if (!game.dead) joinWritten();
    work(frameWork());
}

void stopRecords()
{
    writeCacheIfStale();
    if (on()) onReplayWritten(nullptr);
    k = keeping{};
}

bestScore shownBest(const recordKind &kind)
{
    bool looking = std::find(k.stagesToLook.begin(), k.stagesToLook.end(), kind.stage) != k.stagesToLook.end();
    if (!on() || k.reading || looking) return {};
    return k.book.best(kind);
}

const std::string *recordsStageSha(const std::string &stage) { return k.book.stageSha(stage); }

void lookAgainAt(const std::string &stage)
{
    if (on() && std::find(k.stagesToLook.begin(), k.stagesToLook.end(), stage) == k.stagesToLook.end())
        k.stagesToLook.push_back(stage);
}

bool keptAsReplay(const replay &run) { return !k.lastWritten.empty() && k.lastWritten == replayText(run); }

const recordBook &recordsBook() { return k.book; }

const std::map<std::string, std::string> &passedOverReplays() { return k.passedOver; }
