// stages.cpp: stage discovery and the stage loader.
#include "stages.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

std::vector<fs::path> stageFolderEntries(const fs::path &folder)
{
    // Paths compare byte by byte, so stage1.lvl < stage10.lvl < stage2.lvl and
    // upper case sorts before lower case.
    std::set<fs::path> paths;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) paths.insert(it->path());
    return {paths.begin(), paths.end()};
}

std::string menuName(const fs::path &entry)
{
    std::string name = entry.filename().string();
    name.erase(name.size() < 4 ? 0 : name.size() - 4);
    return name;
}

std::vector<std::string> discoverStages()
{
    std::vector<std::string> names;
    for (const fs::path &path : stageFolderEntries("stageData")) names.push_back(menuName(path));
    return names;
}

fs::path stageFilePath(const std::string &stageName) { return "stageData/" + stageName + ".lvl"; }

stageQueue loadStage(const std::string &stageName)
{
    stageQueue queue;
    // Only a regular file is read: a pipe would block the game forever and a device
    // such as /dev/zero would be one endless line.
    fs::path path = stageFilePath(stageName);
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return queue;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    for (std::size_t number = 1; nextStageLine(file, line); ++number) {
        switch (kindOfLine(line)) {
        case lineKind::skipped:
            break;
        case lineKind::wait:
            if (waitReading wait = readWaitLine(line); wait.reads()) queue.push_back({waitText, wait.units, number});
            break;
        case lineKind::spawn:
            queue.push_back({line, 1, number});
            break;
        }
    }
    return queue;
}
