// realCalls.h: raylib's own versions of the calls that the seam wraps (seam.h). The
// linker's --wrap gives each wrapped function a __real_ name; the layer calls these
// where it draws and shows frames itself, past the seam.
#pragma once

#include "raylib.h"

extern "C" {
void __real_InitWindow(int width, int height, const char *title);
void __real_BeginDrawing();
void __real_EndDrawing();
void __real_ClearBackground(Color color);
int __real_GetScreenWidth();
int __real_GetScreenHeight();
}
