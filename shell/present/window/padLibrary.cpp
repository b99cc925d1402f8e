// padLibrary.cpp: XInput held loaded (padLibrary.h). Apart from raylib's header, which
// clashes with windows.h.
#include "padLibrary.h"

#ifdef _WIN32
#include <windows.h>

#include <initializer_list>

void holdPadLibrary()
{
    static bool held = false;
    // Whichever of its names the platform loaded: taken once more, so never freed.
    for (const char *name : {"xinput1_4.dll", "xinput9_1_0.dll", "xinput1_3.dll"}) {
        HMODULE module = nullptr;
        if (!held && GetModuleHandleExA(0, name, &module)) held = true;
    }
}
#else
void holdPadLibrary() {}
#endif
