// pointedLine.h: in the author view, the file line of the enemy or bullet under the
// pointer ("line 340: Bullet/100/0/10/0/5"). The layer works it out from the stage's
// timeline (the checker library) and what the things themselves hold, with no help
// from the game: a thing from line L, read in frame F, stands where its numbers take
// it after the frames since; a shot stands where its enemy stood when it fired, plus
// its own momentum over its lifetime.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "../../headers/entities.h"

// What the pointer is over: the line and its text; line 0 when none is known.
struct pointedThing {
    std::size_t line = 0;
    std::string text;
    bool shot = false; // fired by the enemy of that line
};

// The line of one thing of the run now, for the stage file given (the one the try plays).
pointedThing lineOfEnemy(const std::filesystem::path &file, const enemy &e, int frame);
pointedThing lineOfBullet(const std::filesystem::path &file, const bullet &b, int frame);

// "line 340: Bullet/100/0/10/0/5" for the thing under the pointer; empty if none.
std::string pointedLineText();

// The author view's strips above its status line: the pointed line, the follow note.
void drawAuthorStrips();
