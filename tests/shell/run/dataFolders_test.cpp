// Where the windowed game runs: the working directory when it holds the data folders,
// else the executable's folder when that does.
#include <filesystem>

#include "../../support/support.h"
#include "shell/dataFolders/dataFolders.h"

namespace fs = std::filesystem;
using testing_support::writeFile;

class DataFolders : public GameTest {};

namespace {

// What a folder holds: "rs" both folders, "r" only resources/, "s" only stageData/,
// "f" both names but as plain files, "" nothing.
void lay(const fs::path &folder, const std::string &holds)
{
    fs::create_directories(folder);
    if (holds == "f") {
        writeFile((folder / "resources").string(), "");
        writeFile((folder / "stageData").string(), "");
        return;
    }
    if (holds.find('r') != std::string::npos) fs::create_directories(folder / "resources");
    if (holds.find('s') != std::string::npos) fs::create_directories(folder / "stageData");
}

} // namespace

TEST_F(DataFolders, ChoosesTheWorkingDirectoryUnlessOnlyTheExecutablesFolderHoldsBoth)
{
    const struct {
        const char *here, *beside, *chosen;
    } cases[] = {
        // A working directory that holds them is used as it is.
        {"rs", "rs", "here"},
        {"rs", "", "here"},
        // A shortcut or a start from another folder.
        {"", "rs", "beside"},
        // Half of them is not enough.
        {"s", "rs", "beside"},
        {"r", "rs", "beside"},
        {"", "r", "here"},
        {"", "s", "here"},
        {"", "", "here"},
        // Files with the folders' names are not folders.
        {"", "f", "here"},
    };
    int n = 0;
    for (const auto &c : cases) {
        fs::path root = fs::absolute("case" + std::to_string(n++));
        lay(root / "here", c.here);
        lay(root / "beside", c.beside);
        EXPECT_EQ(chooseDataFolder(root / "here", root / "beside"), root / c.chosen)
            << "here holds '" << c.here << "', beside holds '" << c.beside << "'";
    }
}

TEST_F(DataFolders, AnUnknownOrMissingExecutableFolderKeepsTheWorkingDirectory)
{
    fs::path here = fs::absolute("here");
    lay(here, "");
    EXPECT_EQ(chooseDataFolder(here, fs::path()), here);
    EXPECT_EQ(chooseDataFolder(here, fs::absolute("no/such/folder")), here);
}
