// comApartment.h: on Windows, one COM apartment of the game's own on the main thread,
// held from before the first sound device to the end of the process.
//
// miniaudio opens an apartment with each sound device and closes it with the device
// (muting closes the device). When the last apartment of the thread closes, COM
// unloads the audio driver it loaded, while the driver's own threads may still be
// running: under wine the game was seen to die of a page fault in such a thread as it
// closed. With the game's apartment held, miniaudio's is never the last one.
#pragma once

// Opens it, once; does nothing elsewhere than on Windows.
void holdComApartment();
