// followedFile.h: the stage file that the try now on plays, as the following of it
// (follow.h) looks at it, and what the layer last said about it in this try. Where a
// try starts (practice.h) names the file here before it is read.
#pragma once

#include <filesystem>
#include <string>

#include "fileWatch.h"

// The try now starting plays this file; nothing is said of it yet.
void followFile(const std::filesystem::path &file);
const std::filesystem::path &followedFile();

// One look at the file (fileWatch.h).
fileWatch::news lookAtFollowedFile();

// What the layer says about the file in this try, for the author view.
void noteOnFollowedFile(const std::string &text);
// The last of it; empty if nothing.
const std::string &followNote();
// A strip of its own at `top`, above the status line, so that the status line stays as it is.
void drawFollowNote(float top);

// No file followed, nothing said.
void forgetFollowedFile();
