// webMute.cpp: the game's mute (M) as the page keeps it across its restarts: the page
// hears of each change and sets it again once the game has started. Only the web
// build has it; a run that the page does not set plays as it would anywhere.
#include "webMute.h"

#include <emscripten/emscripten.h>

#include "../../../headers/game.h"

namespace {

bool told = false; // the game starts unmuted, as the page knows

EM_JS(void, tellMute, (int muted), {
    if (Module.onMute) Module.onMute(Boolean(muted));
});

} // namespace

void followMute()
{
    if (game.muted == told) return;
    told = game.muted;
    tellMute(told ? 1 : 0);
}

// The page's mute, set again after a restart.
extern "C" EMSCRIPTEN_KEEPALIVE void vornakSetMuted(int muted)
{
    if (game.muted != (muted != 0)) switchMute();
}
