// dataFolders.cpp: finding the game's data folders beside its executable.
#include "dataFolders.h"

#include <system_error>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

bool holdsDataFolders(const fs::path &folder)
{
    std::error_code error;
    return fs::is_directory(folder / "resources", error) && fs::is_directory(folder / "stageData", error);
}

// The executable's own path as the system knows it; argv[0] may be relative to a
// folder we have since left, or a bare name found on PATH.
fs::path executablePath()
{
#ifdef _WIN32
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return fs::path(std::wstring(buffer.data(), length));
        if (buffer.size() >= 32768) return {}; // longer than any Windows path
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
#endif
}

} // namespace

fs::path chooseDataFolder(const fs::path &workingDir, const fs::path &executableDir)
{
    if (holdsDataFolders(workingDir) || executableDir.empty()) return workingDir;
    return holdsDataFolders(executableDir) ? executableDir : workingDir;
}

void useDataFoldersBesideExecutable()
{
    std::error_code error;
    fs::path workingDir = fs::current_path(error);
    if (error) return;
    fs::path chosen = chooseDataFolder(workingDir, executablePath().parent_path());
    if (chosen != workingDir) fs::current_path(chosen, error);
}
