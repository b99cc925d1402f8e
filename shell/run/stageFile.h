// stageFile.h: the file of a stage: the game's own stageData/NAME.lvl, or one that
// lives anywhere (--stage-file PATH). The game's own loader reads "stageData/NAME.lvl"
// from the working directory and is left as it is: for a file from anywhere the layer
// copies the file into a scratch folder of its own, laid out as the game expects, and
// has the loader read it there. The copy is taken each time a try starts, so R and the
// following of the file read the file anew, and it is what the try plays, so a
// replay's SHA-256 is that of the text played.
#pragma once

#include <filesystem>
#include <string>

#include "../../headers/stages.h"

// The file of a stage: the one given (--stage-file), else the game's own
// stageData/NAME.lvl (stages.h).
std::filesystem::path stageFileOf(const std::string &stage, const std::filesystem::path &given);

// The queue of the stage's file as it is now, read by the game's loader (a given
// file through its copy).
stageQueue loadStageOf(const std::string &stage, const std::filesystem::path &given);

// The file whose text the last load of the stage read: the copy of a given file, else
// stageData/NAME.lvl.
std::filesystem::path playedStageFile(const std::string &stage, const std::filesystem::path &given);

// The stage's name as the game shows it: the file's name without ".lvl".
std::string stageNameOfFile(const std::filesystem::path &file);

// The copy that the last load read (to check it and take its SHA-256).
std::filesystem::path playedCopy();

// Empty when the path names a regular file that can be read, else the problem.
std::string stageFileProblem(const std::filesystem::path &file);

// Removes the scratch folder, at the end of the game.
void removeStageFileCopies();
