// lineFrames.cpp: a timed line's frames and time of play, on the one clock of the
// checker's timeline, the game's --from-line and the author's page.
#include "../../stageFormat/printing.h"
#include "stageFeatures.h"

std::string framesOfLine(const timedLine &row)
{
    std::string time = " (" + clockText(row.firstFrame) + ')';
    if (row.lastFrame == row.firstFrame) return "frame " + std::to_string(row.firstFrame) + time;
    return "frames " + std::to_string(row.firstFrame) + "\u2013" + std::to_string(row.lastFrame) + time;
}

std::string unitsOfLine(const timedLine &row) { return plural(row.units, "unit", "units"); }
