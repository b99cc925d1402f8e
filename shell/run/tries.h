// tries.h: how a try ends and starts again, the same for each way of doing it. R, a
// save of the stage file and T each end the try the same way: its replay is kept
// and a pause is over. R and a save then start the same try again from its moment,
// reading its file again, and the new try keeps a replay of its own.
#pragma once

// The try ends here.
void endTry();

// The try now on, ended and started again.
void startTryAgain();
