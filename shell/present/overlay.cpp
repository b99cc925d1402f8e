// overlay.cpp: the layer's drawing over the playfield, after the game's own, and the
// pause that is part of it.
#include "overlay.h"

#include "../../headers/draw.h"
#include "../author/authorView.h"
#include "../records/recordsView.h"
#include "../replay/playback.h"
#include "../run/grace.h"
#include "../run/leaving.h"
#include "../run/moment.h"
#include "../run/pause.h"
#include "../seam/seam.h"
#include "message.h"

void drawOverlays()
{
    // The author view is drawn only in a run, not on the title or the score screen.
    bool inRun = !game.titleScreen && !game.dead;
    // The marks and the records come first, under the start band, the pause and the message.
    drawRecords();
    if (inRun && authorViewOn()) drawAuthorView();
    drawGraceMark();
    drawPlaybackMark();
    // A practice start's wait takes the place of the pause overlay, so the two are never drawn
    // together.
    if (heldForPlayer())
        drawStartOverlay();
    else if (paused())
        drawPauseOverlay();
    // Drawn last, so the message stays readable over the dimmed pause or the start band.
    drawMessage();
}

void drawPauseOverlay()
{
    DrawRectangle(0, 0, seam::playfieldWidth(), seam::playfieldHeight(), Color{0, 0, 0, 150});
    drawText("Paused", 330, 420, 35, YELLOW);
    drawText("P to go on, R to start again", 225, 470, 15, RAYWHITE);
    drawText("T to go back to the title", 250, 495, 15, RAYWHITE);
    if (stageHasEnded()) drawText(stageEndedText, 120, 530, 15, YELLOW);
}

void drawStartOverlay()
{
    DrawRectangle(0, 0, seam::playfieldWidth(), 150, Color{0, 0, 0, 170});
    // A start at the stage's beginning (--wait-for-player) has no moment and no grace.
    bool atStart = stageMoment() == 0;
    drawText(startBannerText(), 20, 20, 35, YELLOW);
    drawText("an arrow, Left Shift, Z or P starts it", 20, 70, 15, RAYWHITE);
    if (!atStart) drawText("the ship cannot be hit for its first second", 20, 95, 15, RAYWHITE);
    drawText("R to start again, T to go back to the title", 20, 120, 15, RAYWHITE);
}

std::string startBannerText()
{
    int moment = stageMoment();
    // A moment of 5400 frames reads "Practice from 1:30.00".
    return moment == 0 ? std::string("The stage from its start") : "Practice from " + preciseClockText(moment);
}
