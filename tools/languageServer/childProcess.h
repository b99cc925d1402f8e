// childProcess.h: a program the server runs beside itself, never through a shell: in a
// process group of its own, so that ending it ends whatever it forked too; its standard
// output and error read (each up to a bound) until they close, then it is reaped.
// POSIX only: on Windows and in the browser start() says so and starts nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct childOutcome {
    int status = -1; // its exit status, or -1 when a signal ended it
    int signal = 0;  // ... that signal
    std::string out, err;
    bool outTooLong = false; // more came than `out` keeps
};

class childProcess {
public:
    // The most kept of each output; the rest is read and dropped.
    static constexpr std::size_t mostOut = std::size_t{1} << 20, mostErr = 4096;

    // Starts `program` with `arguments`, its standard input /dev/null, its environment
    // the server's with `environment` set over it. Null, with why, if it did not start.
    static std::unique_ptr<childProcess> start(const std::string &program, const std::vector<std::string> &arguments,
                                               const std::vector<std::pair<std::string, std::string>> &environment,
                                               std::string &problem);
    childProcess(const childProcess &) = delete;
    childProcess &operator=(const childProcess &) = delete;
    // One not reaped yet is killed and reaped.
    ~childProcess();

    // Reads both outputs until they close, then reaps the process; called once.
    childOutcome finish();
    // Ends the process and its group, from any thread, while finish() waits or before;
    // nothing once it is reaped.
    void kill();

private:
    childProcess(int pid, int out, int err) : pid(pid), out(out), err(err) {}
    void readOutputs(childOutcome &outcome);

    int pid, out, err;
    std::mutex guard; // over `reaped`, so that a kill never reaches a pid used again
    bool reaped = false, finished = false;
};
