// dataFolders.h: where the windowed game finds resources/ and stageData/ when it is
// started from a folder that does not hold them (a shortcut, a start from elsewhere).
#pragma once

#include <filesystem>

// The folder to run in: the working directory when it holds both resources/ and
// stageData/, else the executable's folder when that holds both, else the working
// directory all the same. An empty executable folder means it is not known.
std::filesystem::path chooseDataFolder(const std::filesystem::path &workingDir,
                                       const std::filesystem::path &executableDir);

// Makes the chosen folder the working directory, since every path the game opens is
// relative to it. Called first thing in main(); never fails: if anything goes wrong
// the game stays where it was started.
void useDataFoldersBesideExecutable();
