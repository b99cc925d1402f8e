// padLibrary.h: on Windows, the pad library (XInput) held loaded for the whole run.
//
// The window's platform loads XInput for pads and frees it as the window closes. Under
// wine, XInput keeps a thread of its own that goes on running after the library is
// freed: the game then died as it closed, of a page fault inside the freed library's
// code (seen in about 1 close in 6 on a busy machine). Held by the game too, the
// library stays until the process ends, when that thread is stopped first.
#pragma once

// Once the platform has loaded it, takes it once more (called every frame, it does so
// once); does nothing elsewhere than on Windows.
void holdPadLibrary();
