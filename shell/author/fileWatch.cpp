// fileWatch.cpp: looking at a file's signature. On POSIX systems one stat gives all of
// it; on Windows the file's index comes from its handle, which is opened for no access
// at all, so that an editor writing it is never in the way.
#include "fileWatch.h"

#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

#ifdef _WIN32
std::int64_t ticks(FILETIME time)
{
    return (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
#endif

} // namespace

fileSignature signatureOf(const std::filesystem::path &path)
{
    fileSignature out;
#ifdef _WIN32
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return out;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(file, &info) && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        out.exists = true;
        out.size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        out.time = ticks(info.ftLastWriteTime);
        out.device = info.dwVolumeSerialNumber;
        out.node = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    CloseHandle(file);
#else
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return out;
    out.exists = true;
    out.size = static_cast<std::uintmax_t>(info.st_size);
    out.time = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    out.device = static_cast<std::uint64_t>(info.st_dev);
    out.node = static_cast<std::uint64_t>(info.st_ino);
#endif
    return out;
}

fileWatch::fileWatch(std::filesystem::path path) : watched(std::move(path)), seen(signatureOf(watched)) {}

fileWatch::news fileWatch::look()
{
    if (watched.empty()) return news::none;
    fileSignature now = signatureOf(watched);
    // Gone too must hold still: a save that deletes the file first is back by the next look.
    if (!now.exists) {
        if (goneTold) return news::none;
        if (!waiting || pending.exists) {
            pending = now;
            waiting = true;
            return news::none;
        }
        waiting = false;
        goneTold = true;
        return news::gone;
    }
    goneTold = false;
    if (now == seen) {
        waiting = false;
        return news::none;
    }
    // A file still being written looks different at each look: wait until it holds still.
    if (!waiting || !(now == pending)) {
        pending = now;
        waiting = true;
        return news::none;
    }
    seen = now;
    waiting = false;
    return news::changed;
}

void fileWatch::takeAsSeen()
{
    seen = signatureOf(watched);
    waiting = false;
    goneTold = false;
}
