// sharedMoment.cpp: the shared part of the game state, kept and put back.
#include "sharedMoment.h"

#include <algorithm>

void sharedMoment::hold(int frames)
{
    std::size_t reach = std::min(game.stageData.size(), static_cast<std::size_t>(2 * frames + 1));
    front.assign(game.stageData.begin(), game.stageData.begin() + static_cast<std::ptrdiff_t>(reach));
    held = now();
}

void sharedMoment::goBack()
{
    // The entries taken since are the first of those kept; the one at the front now
    // may have lost units of its wait.
    std::size_t taken = held.entriesLeft - game.stageData.size();
    if (taken < front.size()) game.stageData.front().units = front[taken].units;
    game.stageData.insert(game.stageData.begin(), front.begin(), front.begin() + static_cast<std::ptrdiff_t>(taken));
    game.frame = held.frame;
    game.secondFrame = held.secondFrame;
    game.backgroundScroll = held.backgroundScroll;
}

void sharedMoment::goTo(const momentMark &mark)
{
    goBack();
    game.stageData.erase(game.stageData.begin(),
                         game.stageData.begin() + static_cast<std::ptrdiff_t>(held.entriesLeft - mark.entriesLeft));
    if (!game.stageData.empty()) game.stageData.front().units = mark.frontUnits;
    game.frame = mark.frame;
    game.secondFrame = mark.secondFrame;
    game.backgroundScroll = mark.backgroundScroll;
}

momentMark sharedMoment::now() const
{
    int units = game.stageData.empty() ? 0 : game.stageData.front().units;
    return {game.stageData.size(), units, game.frame, game.secondFrame, game.backgroundScroll};
}
