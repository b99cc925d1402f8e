// replayFiles.h: the files of replays/ as the records read them. Only a regular file no
// larger than a replay may be is read (a pipe or a device named *.keys is passed over,
// never waited on), and only one that reads as a replay is kept.
#pragma once

#include <filesystem>
#include <string>

#include "recordBook.h"

// The bytes of the file; false for anything but a regular file of a replay's size.
bool readReplayBytes(const std::filesystem::path &file, std::string &bytes);

// The book's entry of a replay's bytes, read from `file`; false when its header is no
// replay's, with why in `error`. Its keys are read only when it is checked.
bool keptReplayOf(const std::string &bytes, const std::string &file, keptReplay &out, std::string &error);
