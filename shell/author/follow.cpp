// follow.cpp: following the stage file. The looks are counted in frames, not in
// seconds, so that the headless runner follows a file exactly as the window does.
#include "follow.h"

#include "../../headers/game.h"
#include "../present/frameLog.h"
#include "../present/message.h"
#include "../replay/playback.h"
#include "../run/moment.h"
#include "../run/pause.h"
#include "../run/practice.h"
#include "../run/tries.h"
#include "authorView.h"
#include "followedFile.h"

namespace {

bool following = true;
long long frames = 0;
std::function<void()> beforeLook;

bool tryOn() { return following && !game.titleScreen && !playingBack() && currentStart() != nullptr; }

// In the author view's own strip when it is on, else as a passing message.
void say(const std::string &text)
{
    noteOnFollowedFile(text);
    if (!authorViewOn()) showMessage(text);
}

// As R does it; then the new try plays on while the author is in the editor.
void startAgain()
{
    startTryAgain();
    playOnOutOfFocus();
    std::string name = followedFile().filename().string();
    say(name + " changed: started again at " + clockText(currentStart()->fromFrame));
    logFrameEvent("FileChanged \"" + name + "\"");
}

} // namespace

void followFrame()
{
    if (beforeLook) beforeLook();
    if (frames++ % framesBetweenLooks != 0 || !tryOn()) return;
    switch (lookAtFollowedFile()) {
    case fileWatch::news::none:
        break;
    case fileWatch::news::changed:
        startAgain();
        break;
    case fileWatch::news::gone:
        say(followedFile().filename().string() + " is gone: playing on");
        logFrameEvent("FileGone \"" + followedFile().filename().string() + "\"");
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

void resetFollow()
{
    following = true;
    forgetFollowedFile();
    frames = 0;
    beforeLook = nullptr;
}
