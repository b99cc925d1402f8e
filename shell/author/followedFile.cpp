// followedFile.cpp: the watch on the played file and the note of what was said of it.
#include "followedFile.h"

#include "../../headers/draw.h"
#include "../seam/seam.h"

namespace {

fileWatch watch;
std::string note;

} // namespace

void followFile(const std::filesystem::path &file)
{
    watch = fileWatch(file);
    note.clear();
}

const std::filesystem::path &followedFile() { return watch.path(); }

fileWatch::news lookAtFollowedFile() { return watch.look(); }

void noteOnFollowedFile(const std::string &text) { note = text; }

const std::string &followNote() { return note; }

void drawFollowNote(float top)
{
    if (note.empty()) return;
    DrawRectangle(0, static_cast<int>(top), seam::playfieldWidth(), 20, Color{0, 0, 0, 190});
    drawText(note, 6, top + 2, 15, YELLOW);
}

void forgetFollowedFile()
{
    watch = fileWatch{};
    note.clear();
}
