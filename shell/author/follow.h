// follow.h: the game follows the file of the stage it plays (followedFile.h). While a
// try is on (from the title, --stage, --stage-file or R) the file is looked at every
// few frames; once a save has stood still, the try starts again at the same moment,
// as R does (tries.h), with the new text, and the layer says so. A file that has gone
// keeps the run going, and that is said once. A replay playing back never follows
// its file.
#pragma once

#include <functional>

// Frames between two looks at the file: six looks a second at the game's 60.
constexpr int framesBetweenLooks = 10;

// Each frame, before the layer's keys: a look when one is due, and a new try on a change.
void followFrame();

// Off: nothing is looked at (the headless runner's --no-follow, to set a change
// beside R).
void setFollowing(bool on);

// Called at the start of followFrame (the headless runner saves files from it).
void setBeforeLook(std::function<void()> hook);

// The file was just saved whole by the caller: a new try now, if one is on.
void followSavedNow();

void resetFollow();
