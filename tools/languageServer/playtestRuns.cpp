// playtestRuns.cpp: starting, watching and cancelling the playtester's runs. Each run
// has a scratch folder of its own as its temporary folder, where the playtester keeps
// its copy of the stage, so that a run killed half way leaves nothing behind.
#include "playtestRuns.h"

#include <algorithm>

std::vector<std::string> playtestArguments(const std::string &file, const std::string &replay)
{
    unsigned cores = std::thread::hardware_concurrency();
    unsigned jobs = std::max(1u, cores / 2);
    // "--" first: a file's name never reads as an option.
    return {"--json", "--replay", replay, "--jobs", std::to_string(jobs), "--", file};
}

playtestRuns::~playtestRuns()
{
    cancelAll();
    joinAll();
}

bool playtestRuns::start(const std::string &uri, long long number, const std::string &program, const std::string &file,
                         scratchPath replay, std::string &problem)
{
    cancel(uri);
    joinEnded();
    scratchPath temporary = scratchPath::folder("vornak-playtest-", problem);
    if (temporary.path().empty()) return false;
    std::shared_ptr<childProcess> process =
        childProcess::start(program, playtestArguments(file, replay.path()), {{"TMPDIR", temporary.path()}}, problem);
    if (process == nullptr) return false;
    auto done = std::make_shared<std::atomic<bool>>(false);
    playtestEnd end{uri, number, {}, std::move(replay)};
    std::thread watcher([this, process, done, end = std::move(end), temporary = std::move(temporary)]() mutable {
        end.outcome = process->finish();
        temporary = scratchPath{}; // with what the run left in it
        onEnd(std::move(end));
        *done = true;
    });
    going[uri] = {std::move(process), std::move(watcher), std::move(done)};
    return true;
}

void playtestRuns::cancel(const std::string &uri)
{
    auto found = going.find(uri);
    if (found == going.end()) return;
    run gone = std::move(found->second);
    going.erase(found);
    retire(std::move(gone));
}

void playtestRuns::cancelAll()
{
    for (auto &[uri, one] : going) retire(std::move(one));
    going.clear();
}

void playtestRuns::ended(const std::string &uri)
{
    auto found = going.find(uri);
    if (found == going.end()) return;
    retired.push_back(std::move(found->second)); // reaped already: nothing to kill
    going.erase(found);
}

void playtestRuns::retire(run gone)
{
    gone.process->kill();
    retired.push_back(std::move(gone));
}

void playtestRuns::joinEnded()
{
    auto over = [](run &one) {
        if (!*one.done) return false;
        one.watcher.join();
        return true;
    };
    retired.erase(std::remove_if(retired.begin(), retired.end(), over), retired.end());
}

void playtestRuns::joinAll()
{
    for (run &one : retired) one.watcher.join();
    retired.clear();
    for (auto &[uri, one] : going) one.watcher.join();
    going.clear();
}
