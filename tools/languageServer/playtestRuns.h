// playtestRuns.h: the playtester's runs on saved documents, at most one a document,
// each a child process watched by a thread of its own, so that its verdict reaches the
// editor while the server waits on the client. A run's thread hands its end to the
// server; a run cancelled before it ends is killed, with all it forked, and reaped,
// and its end is handed over all the same, to be dropped by its number.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "childProcess.h"
#include "scratchFiles.h"

struct playtestEnd {
    std::string uri;
    long long number = 0; // of the run, as start() was given it
    childOutcome outcome;
    scratchPath replay; // where the run wrote its route
};

class playtestRuns {
public:
    // Called on the run's own thread once it has been reaped.
    using endHandler = std::function<void(playtestEnd)>;

    explicit playtestRuns(endHandler onEnd) : onEnd(std::move(onEnd)) {}
    playtestRuns(const playtestRuns &) = delete;
    playtestRuns &operator=(const playtestRuns &) = delete;
    // Kills what still runs and waits for every thread: not while holding what the end
    // handler takes.
    ~playtestRuns();

    // Plays `file` with the playtester `program`, its route into `replay`; a run still
    // going for `uri` is cancelled first. False, with why, if it did not start.
    bool start(const std::string &uri, long long number, const std::string &program, const std::string &file,
               scratchPath replay, std::string &problem);
    void cancel(const std::string &uri);
    void cancelAll();
    // The run of `uri` has handed its end over: it no longer counts as going.
    void ended(const std::string &uri);
    // The runs going, whose ends have not been handed over.
    std::size_t count() const { return going.size(); }
    // Waits for every run's thread, cancelled or not.
    void joinAll();

private:
    struct run {
        std::shared_ptr<childProcess> process;
        std::thread watcher;
        std::shared_ptr<std::atomic<bool>> done; // its thread has nothing left to do
    };
    void retire(run gone);
    // Joins the threads of runs that are over, so that old runs hold nothing.
    void joinEnded();

    endHandler onEnd;
    std::map<std::string, run> going;
    std::vector<run> retired;
};

// The playtester's arguments for a file: JSON on standard output, the route into
// `replay`, and about half the machine's cores, so that the editor stays quick.
std::vector<std::string> playtestArguments(const std::string &file, const std::string &replay);
