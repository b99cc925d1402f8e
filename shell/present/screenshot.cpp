// screenshot.cpp: naming screenshots. The platform saves the picture (present.h).
#include "screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "../../headers/game.h"
#include "../run/fileNames.h"
#include "../run/practice.h"
#include "message.h"

namespace {
// Names F12 screenshots: requestScreenshot sets a flag, and takePendingScreenshot clears it and
// returns screenshots/<stage>-<frame>.png once the folder exists, or empty when nothing was asked
// or the folder cannot be made.
bool pending = false;
}

void requestScreenshot() { pending = true; }

std::string takePendingScreenshot()
{
    if (!pending) return "";
    // Cleared before the folder is tried, so a failure drops the request instead of retrying every
    // frame.
    pending = false;
    const startPoint *start = currentStart();
    std::string stage = game.titleScreen || start == nullptr ? "title" : start->stage;
    char frame[16];
    // Zero-padded to six digits: frame 1234 gives "001234".
    std::snprintf(frame, sizeof frame, "%06d", game.frame);
    std::string path = "screenshots/" + safeFileName(stage) + "-" + frame + ".png";

    std::error_code error;
    std::filesystem::create_directories("screenshots", error);
    if (error) {
        showMessage("cannot make screenshots/: " + error.message());
        return "";
    }
    showMessage("saved " + path);
    return path;
}
