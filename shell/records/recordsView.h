// recordsView.h: the records where a player looks, drawn by the layer over the game's
// own screens in the space they leave free, in the game's font: on the title, each
// stage's best beside its name (nothing for a stage without a record); on the death
// screen, under the score, the best it is up against and a line when the run beats it,
// then the run's figures. Nothing is drawn while the records are off (no replays/).
#pragma once

// Before the frame runs: which screen it shows (the title's Z, or the death screen's,
// leaves that screen within the frame, after it has been drawn).
void recordsFrameStarts();

// Over the frame, with the layer's overlays.
void drawRecords();
