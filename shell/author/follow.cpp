// follow.cpp: following the stage file. The looks are counted in frames, not in
// seconds, so that the headless runner follows a file exactly as the window does.
#include "follow.h"

#include "../../headers/draw.h"
#include "../present/frameLog.h"
#include "../present/overlay.h"
#include "../replay/playback.h"
#include "../replay/recorder.h"
#include "../run/moment.h"
#include "../run/pause.h"
#include "../run/practice.h"
#include "../seam/seam.h"
#include "fileWatch.h"

namespace {

bool following = true;
fileWatch watch;
long long frames = 0;
std::string note;
std::function<void()> beforeLook;

bool tryOn() { return following && !game.titleScreen && !playingBack() && currentStart() != nullptr; }

void say(const std::string &text)
{
    note = text;
    if (!authorViewOn()) showMessage(text);
}

// As R does it: this try's replay ends here, and the new try keeps one of its own.
void startAgain()
{
    stopRecording();
    retry();
    startRecording(*currentStart());
    endPause();
    playOnOutOfFocus();
    std::string name = watch.path().filename().string();
    say(name + " changed: started again at " + clockText(currentStart()->fromFrame));
    logFrameEvent("FileChanged \"" + name + "\"");
}

} // namespace

void followFile(const std::filesystem::path &file)
{
    watch = fileWatch(file);
    note.clear();
}

const std::filesystem::path &followedFile() { return watch.path(); }

void followFrame()
{
    if (beforeLook) beforeLook();
    if (frames++ % framesBetweenLooks != 0 || !tryOn()) return;
    switch (watch.look()) {
    case fileWatch::news::none:
        break;
    case fileWatch::news::changed:
        startAgain();
        break;
    case fileWatch::news::gone:
        say(watch.path().filename().string() + " is gone: playing on");
        logFrameEvent("FileGone \"" + watch.path().filename().string() + "\"");
        break;
    }
}

void setFollowing(bool on) { following = on; }
void setBeforeLook(std::function<void()> hook) { beforeLook = std::move(hook); }

void followSavedNow()
{
    if (!tryOn()) return;
    startAgain();
}

const std::string &followNote() { return note; }

// A strip of its own just above the status line, so that the status line stays as it is.
void drawFollowNote(float top)
{
    if (note.empty()) return;
    DrawRectangle(0, static_cast<int>(top), seam::playfieldWidth(), 20, Color{0, 0, 0, 190});
    drawText(note, 6, top + 2, 15, YELLOW);
}

void resetFollow()
{
    following = true;
    watch = fileWatch{};
    frames = 0;
    note.clear();
    beforeLook = nullptr;
}
