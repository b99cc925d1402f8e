// authorView.h: F1's view for stage authors: the true boxes that the rules test and a
// status line of where the stage stands, over the run until F1 again.
#pragma once

void toggleAuthorView();
bool authorViewOn();

// Drawn over the playfield in a run while the view is on.
void drawAuthorView();
