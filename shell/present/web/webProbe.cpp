// webProbe.cpp: what the author's page asks the game while it runs in the browser:
// the line of its stage file that it reads next, the line F1's status line names, so
// that the editor can mark it. Only the web build has it; it reads and changes nothing.
#include <emscripten/emscripten.h>

#include "../../../headers/game.h"

// 0 on the title screen and once the stage is read to its end.
extern "C" EMSCRIPTEN_KEEPALIVE int vornakNextLine()
{
    if (game.titleScreen || game.stageData.empty()) return 0;
    return static_cast<int>(game.stageData.front().line);
}
