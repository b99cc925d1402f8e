// leaving.h: the way out of a run. T in a pause (or once the stage has ended) ends the
// run and goes back to the title with the stage highlighted, as a death does, and the
// run is kept as a replay. A stage has ended when it has read its last line and
// nothing of it is left on the field.
#pragma once

bool stageHasEnded();
void leaveForTitle();

// What F1's status line and the pause say once the stage has ended.
inline constexpr const char *stageEndedText = "the stage has ended: R to try again, T for the title";
