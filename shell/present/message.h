// message.h: a line at the foot of the window for a moment ("saved screenshots/...").
// Any room may show one; drawing it asks nothing of the rest of the layer.
#pragma once

#include <string>

void showMessage(const std::string &text, int frames = 120);

// Each drawn frame, over the rest: the line, while its frames last.
void drawMessage();
