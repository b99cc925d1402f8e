// documentPlaytest.cpp: the playtester on a saved document: which program it is, a run
// started on each save of a file (a save past the runs that go at once waits its
// turn), and its verdict taken in when the run's thread hands it over, whatever the
// client is doing meanwhile. A run that ends without a verdict is logged for the
// client, and the editor shows nothing of it.
#include <filesystem>
#include <system_error>

#include "languageServer.h"
#include "serverBounds.h"
#include "stageFeatures.h"

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#define VORNAK_PLAYTESTS 1
#endif

namespace fs = std::filesystem;

namespace {

constexpr std::string_view fileScheme = "file://";

// vornak-playtest in the folder of the server's own program; empty where that is unknown.
std::string besideServer()
{
#ifdef VORNAK_PLAYTESTS
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) return (self.parent_path() / "vornak-playtest").string();
#endif
    return "";
}

bool canRun(const std::string &program)
{
#ifdef VORNAK_PLAYTESTS
    return !program.empty() && ::access(program.c_str(), X_OK) == 0;
#else
    (void)program;
    return false;
#endif
}

bool isFile(const std::string &path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// params.capabilities.workspace.codeLens.refreshSupport, when it is true.
bool refreshesLensesWhenAsked(const nlohmann::json &params)
{
    const nlohmann::json *at = &params;
    for (const char *name : {"capabilities", "workspace", "codeLens", "refreshSupport"}) {
        if (!at->is_object() || !at->contains(name)) return false;
        at = &(*at)[name];
    }
    return *at == true;
}

} // namespace

void languageServer::choosePlaytester(const nlohmann::json &params)
{
    refreshesLenses = refreshesLensesWhenAsked(params);
    playtester = besideServer();
    const nlohmann::json *options =
        params.is_object() && params.contains("initializationOptions") ? &params["initializationOptions"] : nullptr;
    if (options == nullptr || !options->is_object() || !options->contains("playtest")) return;
    const nlohmann::json &chosen = (*options)["playtest"];
    if (chosen == false) playtester.clear();
#ifdef VORNAK_PLAYTESTS
    if (chosen.is_string()) playtester = chosen.get<std::string>();
#endif
}

void languageServer::startPlaytest(stageDocument &document)
{
    documentPlaytest &playtest = document.playtest;
    // The run going is of an older text: its end, if it comes, is dropped by its number.
    bool wasGoing = playtest.running != 0 || playtest.waiting;
    runs.cancel(document.uri);
    playtest.running = 0;
    if (playtestsOver || document.uri.rfind(fileScheme, 0) != 0 || !isFile(document.file) || !canRun(playtester)) {
        forgetPlaytest(document.uri);
        playtest.waiting = false;
        if (wasGoing) refreshLenses();
        return;
    }
    if (!playtest.waiting) waiting.push_back(document.uri);
    playtest.waiting = true;
    startWaiting();
    refreshLenses();
}

void languageServer::forgetPlaytest(const std::string &uri)
{
    runs.cancel(uri);
    std::erase(waiting, uri);
    startWaiting();
}

void languageServer::startWaiting()
{
    while (runs.count() < mostPlaytestsAtOnce && !waiting.empty()) {
        stageDocument *document = documents.find(waiting.front());
        waiting.pop_front();
        if (document == nullptr) continue;
        document->playtest.waiting = false;
        launchPlaytest(*document);
    }
}

void languageServer::launchPlaytest(stageDocument &document)
{
    std::string problem;
    scratchPath replay = scratchPath::file("vornak-route-", ".keys", problem);
    long long number = ++runsStarted;
    if (replay.path().empty() ||
        !runs.start(document.uri, number, playtester, document.file, std::move(replay), problem)) {
        log << "vornak-check: no playtest of " << document.file << ": " << problem << '\n';
        return;
    }
    document.playtest.running = number;
}

void languageServer::playtestEnded(playtestEnd end)
{
    std::lock_guard<std::mutex> hold(turn);
    stageDocument *document = documents.find(end.uri);
    if (playtestsOver || document == nullptr || document->playtest.running != end.number) return; // cancelled
    documentPlaytest &playtest = document->playtest;
    playtest.running = 0;
    std::string problem;
    playtest.verdict = readVerdict(end.outcome, problem);
    playtest.replay = playtest.verdict ? std::move(end.replay) : scratchPath{};
    playtest.marked = playtest.verdict && !playtest.changedSinceSave;
    if (!playtest.verdict) {
        std::string text = "vornak-check: the playtest of " + document->file + " gave no verdict: " + problem;
        log << text << '\n';
        send({{"jsonrpc", "2.0"}, {"method", "window/logMessage"}, {"params", {{"type", 2}, {"message", text}}}});
    }
    republish(*document);
    runs.ended(end.uri);
    startWaiting();
    refreshLenses();
}

void languageServer::stopPlaytests()
{
    playtestsOver = true;
    waiting.clear();
    runs.cancelAll();
}

void languageServer::refreshLenses()
{
    if (!refreshesLenses) return;
    send({{"jsonrpc", "2.0"}, {"id", ++requestsSent}, {"method", "workspace/codeLens/refresh"}});
}
