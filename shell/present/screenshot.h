// screenshot.h: F12 saves the window's picture into screenshots/, named by the stage
// and the frame that the picture shows.
#pragma once

#include <string>

// F12: the picture of this frame, once it is drawn.
void requestScreenshot();

// At the end of a frame: the path to save its picture to (screenshots/ made), or
// empty when none was asked for or the folder cannot be made.
std::string takePendingScreenshot();
