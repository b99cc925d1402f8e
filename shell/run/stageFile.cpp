// stageFile.cpp: the scratch folder through which the game's loader reads a stage
// file from anywhere. A copy rather than a link: Windows makes links only for some
// users, and a copy taken once is a text that cannot change under the loader.
#include "stageFile.h"

#include <chrono>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string notAFileWords(const fs::file_status &status)
{
    switch (status.type()) {
    case fs::file_type::directory:
        return "a folder, not a file";
    case fs::file_type::fifo:
        return "a named pipe, not a file";
    case fs::file_type::socket:
        return "a socket, not a file";
    default:
        return "a device, not a file";
    }
}

fs::path scratch; // holds stageData/, made on the first load

bool makeScratch()
{
    if (!scratch.empty()) return true;
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) return false;
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int n = 0; n < 100; ++n) {
        fs::path folder = base / ("vornak-stage-" + std::to_string(stamp) + "-" + std::to_string(n));
        if (fs::create_directory(folder, error) && fs::create_directory(folder / "stageData", error)) {
            scratch = folder;
            return true;
        }
    }
    return false;
}

// The working directory is the scratch folder only for the loader's call: nothing
// else runs meanwhile, and every other relative path (replays/, screenshots/) stays.
class insideFolder {
public:
    explicit insideFolder(const fs::path &folder)
    {
        std::error_code error;
        before = fs::current_path(error);
        if (!error) fs::current_path(folder, error);
        entered = !error;
    }
    ~insideFolder()
    {
        std::error_code error;
        if (entered) fs::current_path(before, error);
    }
    bool entered = false;

private:
    fs::path before;
};

// The queue of the file as it is now, read by the game's loader from its copy; none
// when it cannot be read or copied.
stageQueue loadStageFile(const fs::path &file)
{
    std::error_code error;
    if (!makeScratch()) return {};
    fs::path copy = playedCopy();
    fs::remove(copy, error);
    if (!fs::is_regular_file(file, error) || !fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error))
        return {};
    insideFolder inside(scratch);
    if (!inside.entered) return {};
    return loadStage("played");
}

} // namespace

fs::path stageFileOf(const std::string &stage, const fs::path &given)
{
    return given.empty() ? stageFilePath(stage) : given;
}

stageQueue loadStageOf(const std::string &stage, const fs::path &given)
{
    return given.empty() ? loadStage(stage) : loadStageFile(given);
}

fs::path playedStageFile(const std::string &stage, const fs::path &given)
{
    return stageFileOf(stage, given.empty() ? given : playedCopy());
}

std::string stageNameOfFile(const fs::path &file)
{
    std::string name = file.filename().string();
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".lvl") == 0) name.erase(name.size() - 4);
    return name;
}

fs::path playedCopy() { return scratch.empty() ? fs::path{} : scratch / "stageData" / "played.lvl"; }

std::string stageFileProblem(const fs::path &file)
{
    // Only a regular file, as the game's loader takes it: it is copied, and followed.
    std::error_code error;
    fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) return "no stage file " + file.string();
    if (!fs::is_regular_file(status)) return "no stage file " + file.string() + ": " + notAFileWords(status);
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the stage file " + file.string();
    return "";
}

void removeStageFileCopies()
{
    if (scratch.empty()) return;
    std::error_code error;
    fs::remove_all(scratch, error);
    scratch.clear();
}
