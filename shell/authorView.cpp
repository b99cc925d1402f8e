// authorView.cpp: F1's view for stage authors. The boxes that the rules test, each
// kind in its own colour, exactly where the rules put them (the pictures are drawn
// elsewhere: a bullet hurts in a box twice its picture's size, and an enemy's box
// hangs from its picture's centre), and a status line of where the stage stands.
#include <cstdio>

#include "../headers/draw.h"
#include "moment.h"
#include "overlay.h"
#include "pointedLine.h"
#include "seam.h"
#include "stageReport.h"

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
    if (game.stageData.empty()) return "stage read to its end";
    return "next line " + std::to_string(game.stageData.front().line);
}

std::string checkText()
{
    const stageReportLine &report = currentReport();
    if (report.errors == 0 && report.warnings == 0) return "check: clean";
    std::string text = "check: " + std::to_string(report.errors) + " errors, " + std::to_string(report.warnings) +
                       " warnings; " + report.first;
    return text.size() > 80 ? text.substr(0, 77) + "..." : text;
}

void drawStatus()
{
    float top = static_cast<float>(seam::playfieldHeight() - 44);
    DrawRectangle(0, static_cast<int>(top), seam::playfieldWidth(), 44, Color{0, 0, 0, 190});
    char counts[96];
    std::snprintf(counts, sizeof counts, "  frame %d  enemies %zu  bullets %zu  ", game.frame, game.enemies.size(),
                  game.bullets.size());
    drawText(preciseClockText(game.frame) + counts + nextLineText(), 6, top + 4, 15, RAYWHITE);
    drawText(checkText(), 6, top + 24, 15, RAYWHITE);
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
