// namedFile.cpp: a named file opened with a look at what it is first. Windows has no
// named pipes in its file system, so there only folders and devices are refused.
#include "namedFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

std::string errorWords(int error)
{
    if (error == ENOENT || error == ENOTDIR) return "no such file";
    if (error == EACCES || error == EPERM) return "no permission to open it";
    if (error == ENXIO) return "not a file (a socket, or a device that is not there)";
    std::string words = std::strerror(error);
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] = static_cast<char>(words[0] - 'A' + 'a');
    return words;
}

namespace {

#ifndef _WIN32
void setBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// A named pipe that no program reads yet: opening it to write would wait for one.
std::FILE *openPipeToWrite(const std::string &path, std::string &why)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(pipePartnerMilliseconds);
    for (;;) {
        int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            setBlocking(fd);
            std::FILE *file = fdopen(fd, "wb");
            if (file == nullptr) close(fd);
            return file;
        }
        int error = errno;
        if (error != ENXIO || std::chrono::steady_clock::now() >= until) {
            why = error == ENXIO ? "a named pipe that no program reads" : errorWords(error);
            return nullptr;
        }
        // Nothing tells a writer that a reader has come: look again shortly.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
#endif

} // namespace

int openToRead(const std::string &path, std::string &why)
{
    why.clear();
#ifdef _WIN32
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        why = "a folder, not a file";
        return -1;
    }
    int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
#else
    // Not blocking, so that opening a named pipe does not wait for its writer.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#endif
    if (fd < 0) {
        why = errorWords(errno);
        return -1;
    }
    struct stat status;
    if (fstat(fd, &status) != 0) {
        why = errorWords(errno);
    } else if (!S_ISDIR(status.st_mode)) {
        // A device is read as it always was: /dev/null gives nothing, a terminal what
        // is typed until the end of input, as other programs read them.
        return fd;
    } else {
        why = "a folder, not a file";
    }
    close(fd);
    return -1;
}

bool isPipe(int fd)
{
#ifdef _WIN32
    (void)fd;
    return false;
#else
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
#endif
}

bool readPipeStart(int fd, std::string &text, std::string &why)
{
#ifdef _WIN32
    (void)fd, (void)text, (void)why;
    return true;
#else
    // Bytes, or the hang-up of a writer that came and went: either ends the wait. A
    // named pipe that no writer has opened yet shows neither.
    pollfd one{fd, POLLIN, 0};
    int ready;
    do ready = poll(&one, 1, pipePartnerMilliseconds);
    while (ready < 0 && errno == EINTR);
    char chunk[1 << 12];
    ssize_t got = read(fd, chunk, sizeof chunk);
    if (got > 0) text.append(chunk, static_cast<std::size_t>(got));
    // With no bytes, a writer that is there but silent makes the read wait (EAGAIN);
    // with none it reads as the end.
    if (got == 0 && (one.revents & POLLHUP) == 0) {
        why = "a named pipe that no program writes to";
        return false;
    }
    if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        why = errorWords(errno);
        return false;
    }
    setBlocking(fd);
    return true;
#endif
}

std::FILE *openToWrite(const std::string &path, std::string &why)
{
    why.clear();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        why = "a folder, not a file";
        return nullptr;
    }
#ifndef _WIN32
    struct stat status;
    if (stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) return openPipeToWrite(path, why);
#endif
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) why = errorWords(errno);
    return file;
}
