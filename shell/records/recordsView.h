// recordsView.h: the records where a player looks, drawn by the layer over the game's
// own screens in the space they leave free, in the game's font: on the title, each
// stage's best beside its name (nothing for a stage without a record); on the death
// screen, under the score, the best it is up against and a line when the run beats it
// (or when it was played on a stage file saved since), then the run's figures. Nothing
// is drawn while the records are off (no replays/).
//
// In a window that shows the playfield small, the records' text grows in the playfield
// to stay readable on screen, as far as the room beside the game's own text allows.
#pragma once

#include <string>

// The smallest the records' text is on screen, in pixels of the font's size: the
// game's 15 in a window of 0.8 of the playfield's size, as on a laptop.
inline constexpr float smallestShownSize = 12;

// The death screen's line for a run of a stage whose file was saved during it.
inline const std::string earlierVersionText = "a run of an earlier version";

// The smallest scale of the playfield at which every text of the records keeps that
// size on screen: below it the title's rows have no more room.
float smallestReadableScale();

// Before the frame runs: which screen it shows (the title's Z, or the death screen's,
// leaves that screen within the frame, after it has been drawn).
void recordsFrameStarts();

// Over the frame, with the layer's overlays.
void drawRecords();
