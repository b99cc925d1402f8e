// Stage discovery: the menu's names, in the order of the files' full names.
#include <filesystem>

#include "../support/support.h"
#include "headers/stages.h"

using testing_support::writeFile;

class Discovery : public GameTest {};

TEST_F(Discovery, SortsByFullFileNameByteByByte)
{
    for (const char *name : {"stage2.lvl", "stage1.lvl", "stage10.lvl", "alpha.lvl", "Zeta.lvl", "Ёлка.lvl"})
        writeFile(std::string("stageData/") + name, "");
    std::vector<std::string> expected = {"Zeta", "alpha", "stage1", "stage10", "stage2", "Ёлка"};
    EXPECT_EQ(discoverStages(), expected);
}

TEST_F(Discovery, EveryEntryCountsAndLosesItsLastFourBytes)
{
    writeFile("stageData/notes.txt", "");
    writeFile("stageData/abc", "");   // three bytes: nothing is left
    writeFile("stageData/abcd", "");  // four bytes: nothing is left
    writeFile("stageData/abcde", ""); // five bytes: one is left
    std::filesystem::create_directories("stageData/waves.d");
    std::vector<std::string> expected = {"", "", "a", "notes", "wav"};
    EXPECT_EQ(discoverStages(), expected);
}

TEST_F(Discovery, MissingOrEmptyDirectoryGivesNoStages)
{
    EXPECT_TRUE(discoverStages().empty());
    std::filesystem::create_directories("stageData");
    EXPECT_TRUE(discoverStages().empty());
}

TEST_F(Discovery, StageDataThatIsAFileGivesNoStages)
{
    writeFile("stageData", "not a directory");
    EXPECT_TRUE(discoverStages().empty());
}
