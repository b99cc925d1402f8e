// webProbe.cpp: what the author's page asks the game while it runs in the browser:
// the line of its stage file that it reads next, the line F1's status line names, so
// that the editor can mark it; and, for the page's tests, the texts the game wrote in
// the picture on show. Only the web build has it; it reads and changes nothing.
#include <emscripten/emscripten.h>

#include <string>

#include "../../../headers/game.h"
#include "../../seam/seam.h"

// 0 on the title screen and once the stage is read to its end.
extern "C" EMSCRIPTEN_KEEPALIVE int vornakNextLine()
{
    if (game.titleScreen || game.stageData.empty()) return 0;
    return static_cast<int>(game.stageData.front().line);
}

// The texts of the picture on show, one a line (its score line, its feed).
extern "C" EMSCRIPTEN_KEEPALIVE const char *vornakPictureText()
{
    static std::string text;
    text.clear();
    for (const std::string &line : seam::pictureTexts()) text += line + "\n";
    return text.c_str();
}
