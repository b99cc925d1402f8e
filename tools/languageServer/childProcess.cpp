// childProcess.cpp: posix_spawn into a process group of its own, with its outputs on
// pipes that no other child inherits (close-on-exec), read with poll.
#include "childProcess.h"

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

// On Windows and in the browser no child is ever made: `problem` is filled in and null is
// returned, so every caller has to handle a null result.
std::unique_ptr<childProcess> childProcess::start(const std::string &, const std::vector<std::string> &,
                                                  const std::vector<std::pair<std::string, std::string>> &,
                                                  std::string &problem)
{
    problem = "no programs are started beside the server on this system";
    return nullptr;
}
// Never made here: the members are named only so that every build reads them.
childProcess::~childProcess() { (void)(pid + out + err + reaped + finished); }
childOutcome childProcess::finish() { return {}; }
void childProcess::kill() {}
void childProcess::readOutputs(childOutcome &) {}

#else

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// "NAME=VALUE" texts: the server's environment, with `set` over it.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>> &set)
{
    std::vector<std::string> texts;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        bool replaced = false;
        // A variable is dropped when it starts with a name from `set` followed by '='; the '='
        // keeps a set name PATH from also dropping PATHX. It is then added with its new value
        // after the loop. For example, with set {("LANG","C")}, "LANG=en" is dropped and "LANG=C"
        // is appended.
        for (const auto &[name, value] : set) replaced = replaced || text.rfind(name + '=', 0) == 0;
        if (!replaced) texts.push_back(std::move(text));
    }
    for (const auto &[name, value] : set) texts.push_back(name + '=' + value);
    return texts;
}

// A null-ended list of pointers into `texts`, as exec takes it.
std::vector<char *> pointersTo(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    // The pointers point into `texts`, so `texts` must outlive them and must not grow. In start,
    // both text vectors live until posix_spawn has returned.
    for (std::string &text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The child's own group, its signals as a new process has them: the server's mask or
// ignored SIGPIPE are none of its business.
bool setAttributes(posix_spawnattr_t &attributes)
{
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Ignored signals would stay ignored across exec, so these four are put back to their default
    // action in the child.
    for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD}) sigaddset(&defaults, signal);
    // Setting the group to 0 gives the child a group whose id is its own pid, which is what lets
    // kill(-pid) reach it and everything it forks. Each setting only takes effect when its flag is
    // also set.
    return posix_spawnattr_init(&attributes) == 0 && posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
           posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
           posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
           posix_spawnattr_setflags(&attributes,
                                    POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
}

bool setStreams(posix_spawn_file_actions_t &actions, int out, int err)
{
    // dup2 clears close-on-exec on descriptors 1 and 2, so they survive the exec while the
    // original pipe ends close.
    return posix_spawn_file_actions_init(&actions) == 0 &&
           posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
           posix_spawn_file_actions_adddup2(&actions, out, 1) == 0 &&
           posix_spawn_file_actions_adddup2(&actions, err, 2) == 0;
}

void closeBoth(int pipe[2])
{
    for (int i = 0; i < 2; ++i)
        if (pipe[i] >= 0) ::close(pipe[i]);
}

} // namespace

std::unique_ptr<childProcess> childProcess::start(const std::string &program, const std::vector<std::string> &arguments,
                                                  const std::vector<std::pair<std::string, std::string>> &environment,
                                                  std::string &problem)
{
    int out[2] = {-1, -1}, err[2] = {-1, -1};
    // Close-on-exec keeps these ends out of any other child spawned at the same time; a child
    // holding a write end would keep end of file from ever coming.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        problem = std::string("no pipe for ") + program + ": " + std::strerror(errno);
        closeBoth(out);
        closeBoth(err);
        return nullptr;
    }
    std::vector<std::string> argumentTexts{program}, environmentTexts = environmentWith(environment);
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv = pointersTo(argumentTexts), envp = pointersTo(environmentTexts);
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_t actions;
    pid_t pid = -1;
    int failed = EINVAL;
    if (setAttributes(attributes) && setStreams(actions, out[1], err[1]))
        failed = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    // After the spawn, the parent closes its copies of the write ends, so that readOutputs sees
    // end of file once the child and its forks have closed theirs.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    ::close(err[1]);
    if (failed != 0) {
        problem = "cannot start " + program + ": " + std::strerror(failed);
        ::close(out[0]);
        ::close(err[0]);
        return nullptr;
    }
    return std::unique_ptr<childProcess>(new childProcess(pid, out[0], err[0]));
}

childProcess::~childProcess()
{
    // finish() reads until both outputs close and then reaps, so a dropped child never lingers.
    if (!finished) {
        kill();
        finish();
    }
}

void childProcess::readOutputs(childOutcome &outcome)
{
    struct stream {
        int &fd;
        std::string &kept;
        std::size_t most;
    } streams[2] = {{out, outcome.out, mostOut}, {err, outcome.err, mostErr}};
    char chunk[1 << 16];
    while (out >= 0 || err >= 0) {
        pollfd watched[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}}; // a closed one is -1, and not watched
        // There is no timeout. An interrupted poll is retried; any other failure ends the loop,
        // and the streams still open are closed below.
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (watched[i].revents == 0) continue;
            // Hang-up and error events also wake poll; the read then returns 0 or fails, and the
            // stream is closed.
            ssize_t got = ::read(streams[i].fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ::close(streams[i].fd);
                streams[i].fd = -1;
                continue;
            }
            // Example: with 1048000 bytes kept and 1000 read, room is 1048576 - 1048000 = 576. So
            // 576 bytes are appended and outTooLong is set; stderr past its bound is dropped
            // without a flag.
            std::size_t room = streams[i].most - std::min(streams[i].most, streams[i].kept.size());
            streams[i].kept.append(chunk, std::min(room, static_cast<std::size_t>(got)));
            if (i == 0 && static_cast<std::size_t>(got) > room) outcome.outTooLong = true;
        }
    }
    for (stream &one : streams)
        if (one.fd >= 0) ::close(std::exchange(one.fd, -1));
}

childOutcome childProcess::finish()
{
    childOutcome outcome;
    // A second call returns only the default outcome: status -1 and empty outputs.
    if (finished) return outcome;
    finished = true;
    readOutputs(outcome);
    // Waited for without reaping, so that its pid stays its own until `reaped` says so.
    siginfo_t info{};
    // WNOWAIT waits for the exit but leaves the process unreaped, so its pid cannot be reused
    // while kill() may still signal it. Reaping and setting `reaped` both happen under the lock
    // that kill() takes.
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> hold(guard);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    reaped = true;
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
}

void childProcess::kill()
{
    std::lock_guard<std::mutex> hold(guard);
    // A negative pid signals the whole process group.
    if (!reaped) ::kill(-pid, SIGKILL);
}

#endif
