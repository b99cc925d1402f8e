// authorView.cpp: F1's view for stage authors. The boxes that the rules test, each
// kind in its own colour, exactly where the rules put them (the pictures are drawn
// elsewhere: a bullet hurts in a box twice its picture's size, and an enemy's box
// hangs from its picture's centre), and a status line of where the stage stands.
#include "authorView.h"

#include <cstdio>

#include "../../headers/draw.h"
#include "../run/leaving.h"
#include "../run/moment.h"
#include "../seam/seam.h"
#include "pointedLine.h"
#include "stageReport.h"
#include "statusLines.h"

namespace {

bool on = false;

constexpr Color heartColour = {255, 0, 255, 255};   // the ship's hurt box
constexpr Color grazeColour = {0, 228, 48, 255};    // the ship's graze box
constexpr Color bulletColour = {255, 161, 0, 255};  // hostile bullets
constexpr Color enemyColour = {102, 191, 255, 255}; // enemies
constexpr Color shotColour = {255, 255, 255, 255};  // the player's shots

void drawBox(const box &b, Color colour)
{
    DrawRectangleLinesEx(Rectangle{b.left, b.top, b.right - b.left, b.bottom - b.top}, 1, colour);
}

void drawBoxes()
{
    for (const enemy &e : game.enemies) drawBox(enemyBox(e), enemyColour);
    for (const bullet &b : game.bullets) drawBox(bulletBox(b), b.playerBullet ? shotColour : bulletColour);
    drawBox(grazeBox(game.character), grazeColour);
    drawBox(hurtBox(game.character), heartColour);
}

std::string nextLineText()
{
    if (stageHasEnded()) return stageEndedText;
    if (game.stageData.empty()) return "stage read to its end";
    return "next line " + std::to_string(game.stageData.front().line);
}

std::string checkText()
{
    const stageReportLine &report = currentReport();
    if (!report.missing.empty()) return "check: " + report.missing;
    if (report.errors == 0 && report.warnings == 0) return "check: clean";
    return "check: " + counted(report.errors, "error", "errors") + ", " +
           counted(report.warnings, "warning", "warnings") + "; " + report.first;
}

// Each part wrapped to the window; the box grows upwards with the lines (two lines
// take the 44 pixels they always have).
void drawStatus()
{
    char counts[96];
    std::snprintf(counts, sizeof counts, "  frame %d  enemies %zu  bullets %zu  ", stageFrame(), game.enemies.size(),
                  game.bullets.size());
    std::vector<std::string> lines =
        fitted({preciseClockText(stageFrame()) + counts, nextLineText()}, statusColumns, 3);
    for (std::string &line : wrapped(checkText(), statusColumns, 5)) lines.push_back(std::move(line));
    int height = 4 + 20 * static_cast<int>(lines.size());
    float top = static_cast<float>(seam::playfieldHeight() - height);
    DrawRectangle(0, static_cast<int>(top), seam::playfieldWidth(), height, Color{0, 0, 0, 190});
    for (std::size_t i = 0; i < lines.size(); ++i)
        drawText(lines[i], 6, top + 4 + 20 * static_cast<float>(i), 15, RAYWHITE);
}

} // namespace

void toggleAuthorView() { on = !on; }
bool authorViewOn() { return on; }

void drawAuthorView()
{
    drawBoxes();
    drawStatus();
    drawAuthorStrips();
}
