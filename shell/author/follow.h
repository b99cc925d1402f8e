// follow.h: the game follows the file of the stage it plays. While a try is on (from
// the title, --stage, --stage-file or R) the file is looked at every few frames; once
// a save has stood still, the try starts again at the same moment, as R does, with
// the new text, and the layer says so. A file that has gone keeps the run going, and
// that is said once. A replay playing back never follows its file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Frames between two looks at the file: six looks a second at the game's 60.
constexpr int framesBetweenLooks = 10;

// The try now starting plays this file.
void followFile(const std::filesystem::path &file);
const std::filesystem::path &followedFile();

// Each frame, before the layer's keys: a look when one is due, and a new try on a change.
void followFrame();

// Off: nothing is looked at (the headless runner's --no-follow, to set a change
// beside R).
void setFollowing(bool on);

// Called at the start of followFrame (the headless runner saves files from it).
void setBeforeLook(std::function<void()> hook);

// The file was just saved whole by the caller: a new try now, if one is on.
void followSavedNow();

// What the layer last said about the file in this try, for the author view; empty if nothing.
const std::string &followNote();
// A strip of its own at `top`, above the status line, so that the status line stays as it is.
void drawFollowNote(float top);

void resetFollow();
