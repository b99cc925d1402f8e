// searchJobs.cpp: the moves shared among processes over pipes.
#include "searchJobs.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Forked jobs are used only where POSIX fork exists: neither Windows nor an Emscripten build.
#define VORNAK_FORKS 1
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Every move tried here, one after another.
class oneProcess : public searchJobs {
public:
    explicit oneProcess(routeSearch &search) : search(search) {}
    std::vector<moveOutcome> tryMoves(int count) override
    {
        std::vector<moveOutcome> outcomes;
        for (int c = 0; c < count; ++c) outcomes.push_back(search.tryMove(c));
        return outcomes;
    }
    void keep(const std::vector<int> &picks) override { search.keep(picks); }

private:
    routeSearch &search;
};

#ifdef VORNAK_FORKS

// Whole numbers over a pipe: a message is its length, then its numbers.
using numbers = std::vector<std::int64_t>;

// Keeps writing until every byte is out, because write may take only part of the buffer. A return
// of 0 or an error stops it with false.
bool writeAll(int fd, const void *data, std::size_t size)
{
    const char *at = static_cast<const char *>(data);
    while (size > 0) {
        ssize_t wrote = ::write(fd, at, size);
        if (wrote <= 0) return false;
        at += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// A read of 0 (the other end closed) counts as a failure, just like an error. That is how a job
// notices that its pipe is gone.
bool readAll(int fd, void *data, std::size_t size)
{
    char *at = static_cast<char *>(data);
    while (size > 0) {
        ssize_t got = ::read(fd, at, size);
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The count is sent as a native int64 before the numbers. Both ends are the same program on the
// same machine, so they share the byte order.
bool send(int fd, const numbers &message)
{
    std::int64_t size = static_cast<std::int64_t>(message.size());
    return writeAll(fd, &size, sizeof size) && writeAll(fd, message.data(), message.size() * sizeof(std::int64_t));
}

bool receive(int fd, numbers &message)
{
    std::int64_t size = 0;
    // A negative length is rejected, and so is one above 1 << 26 numbers (512 MiB), before the
    // buffer is sized.
    if (!readAll(fd, &size, sizeof size) || size < 0 || size > (1 << 26)) return false;
    message.resize(static_cast<std::size_t>(size));
    return readAll(fd, message.data(), message.size() * sizeof(std::int64_t));
}

// Fourteen fixed numbers come first, then the hitBy lines. unpack must read them in exactly this
// order.
void pack(const moveOutcome &o, numbers &out)
{
    out.insert(out.end(), {o.hit, o.cleared, o.frames, o.survived, o.closest, o.played, o.score, o.grazes, o.kills, o.x,
                           o.y, static_cast<std::int64_t>(o.bullets), static_cast<std::int64_t>(o.enemies),
                           static_cast<std::int64_t>(o.hitBy.size())});
    for (std::size_t line : o.hitBy) out.push_back(static_cast<std::int64_t>(line));
}

moveOutcome unpack(const numbers &in, std::size_t &at)
{
    // in.at throws std::out_of_range if the answer is shorter than the fields it is read for.
    auto next = [&]() { return in.at(at++); };
    moveOutcome o;
    o.hit = next() != 0;
    o.cleared = next() != 0;
    o.frames = static_cast<int>(next());
    o.survived = static_cast<int>(next());
    o.closest = static_cast<int>(next());
    o.played = static_cast<int>(next());
    o.score = static_cast<int>(next());
    o.grazes = static_cast<int>(next());
    o.kills = static_cast<int>(next());
    o.x = static_cast<int>(next());
    o.y = static_cast<int>(next());
    o.bullets = static_cast<std::size_t>(next());
    o.enemies = static_cast<std::size_t>(next());
    std::size_t lines = static_cast<std::size_t>(next());
    for (std::size_t i = 0; i < lines; ++i) o.hitBy.push_back(static_cast<std::size_t>(next()));
    return o;
}

// The first number of each message says what is asked.
enum request : std::int64_t { tryRequest, keepRequest };

// A forked process's whole life: requests in, outcomes out, until the pipe closes.
[[noreturn]] void serve(routeSearch &search, int job, int jobs, int in, int out)
{
    std::signal(SIGINT, SIG_IGN); // Ctrl-C is the first process's to answer
    numbers message;
    // Both a closed pipe and an empty message end the loop.
    while (receive(in, message) && !message.empty()) {
        if (message[0] == keepRequest) {
            // A keep message is the tag followed by the picks. Every job plays the same keep, so
            // all processes hold the same routes.
            search.keep(std::vector<int>(message.begin() + 1, message.end()));
            continue;
        }
        numbers answer;
        // A try message is {tryRequest, count}. Job j tries j, j + jobs, j + 2 * jobs and so on,
        // and packs them one after another. With 4 jobs and a count of 10, job 1 tries 1, 5 and 9.
        for (int c = job; c < static_cast<int>(message.at(1)); c += jobs) pack(search.tryMove(c), answer);
        if (!send(out, answer)) break;
    }
    // _Exit skips atexit handlers and static destructors, which in a forked child would act on
    // copies of the first process's state.
    std::_Exit(0); // nothing of the first process's (its scratch files) is undone here
}

struct jobPipes {
    pid_t pid = -1;
    int toJob = -1, fromJob = -1;
};

class forkedJobs : public searchJobs {
public:
    forkedJobs(routeSearch &search, int jobs) : search(search), jobs(jobs)
    {
        // The first process is job 0. Jobs 1 to jobs - 1 are forked, in order.
        for (int job = 1; job < jobs; ++job) start(job);
    }

    ~forkedJobs() override
    {
        // Every pipe is closed before any process is waited on. Each child's receive then fails
        // and it exits; waiting first would block on a child that is still reading.
        for (jobPipes &p : others) {
            ::close(p.toJob);
            ::close(p.fromJob);
        }
        for (jobPipes &p : others) ::waitpid(p.pid, nullptr, 0);
    }

    std::vector<moveOutcome> tryMoves(int count) override
    {
        // Requests go out first, so the children work while this process tries its own share.
        for (jobPipes &p : others) send(p.toJob, {tryRequest, count});
        std::vector<moveOutcome> outcomes(static_cast<std::size_t>(count));
        // This process tries candidates 0, jobs, 2 * jobs and so on.
        for (int c = 0; c < count; c += jobs) outcomes[static_cast<std::size_t>(c)] = search.tryMove(c);
        for (int job = 1; job < jobs; ++job) {
            numbers answer;
            // Answers are read in job order and unpacked with the same stride the job used to try
            // them.
            if (!receive(others[static_cast<std::size_t>(job - 1)].fromJob, answer)) lost();
            std::size_t at = 0;
            for (int c = job; c < count; c += jobs) outcomes[static_cast<std::size_t>(c)] = unpack(answer, at);
        }
        return outcomes;
    }

    void keep(const std::vector<int> &picks) override
    {
        numbers message = {keepRequest};
        message.insert(message.end(), picks.begin(), picks.end());
        // The picks go to every child before this process plays them too.
        for (jobPipes &p : others) send(p.toJob, message);
        search.keep(picks);
    }

private:
    routeSearch &search;
    int jobs;
    std::vector<jobPipes> others;

    void start(int job)
    {
        int down[2], up[2];
        if (::pipe(down) != 0 || ::pipe(up) != 0) lost();
        pid_t pid = ::fork();
        if (pid < 0) lost();
        if (pid == 0) {
            // A child inherits the pipe ends of every job forked before it. It closes them so that
            // those pipes reach end of file when the first process closes its own ends.
            for (jobPipes &p : others) {
                ::close(p.toJob);
                ::close(p.fromJob);
            }
            ::close(down[1]);
            ::close(up[0]);
            // serve never returns, so the child never runs the parent's code below.
            serve(search, job, jobs, down[0], up[1]);
        }
        ::close(down[0]);
        ::close(up[1]);
        others.push_back({pid, down[1], up[0]});
    }

    [[noreturn]] static void lost()
    {
        // Reports the system error of the failed pipe, fork or read and exits with status 2.
        std::fprintf(stderr, "vornak-playtest: a job's process was lost: %s\n", std::strerror(errno));
        std::exit(2);
    }
};

#endif

} // namespace

bool jobsRunApart()
{
#ifdef VORNAK_FORKS
    return true;
#else
    return false;
#endif
}

std::unique_ptr<searchJobs> startJobs(routeSearch &search, int jobs)
{
#ifdef VORNAK_FORKS
    // Processes are forked only when more than one job is asked for. Otherwise every move is tried
    // in this process.
    if (jobs > 1) return std::make_unique<forkedJobs>(search, jobs);
#endif
    (void)jobs;
    return std::make_unique<oneProcess>(search);
}
