// comApartment.cpp: the game's own COM apartment (comApartment.h). Apart from raylib's
// header, which clashes with windows.h.
#include "comApartment.h"

#ifdef _WIN32
#include <windows.h>

void holdComApartment()
{
    static bool held = false;
    if (held) return;
    // Found at run time, as miniaudio finds it: the game imports no more DLLs for it.
    using coInitializeEx = HRESULT(WINAPI *)(LPVOID, DWORD);
    HMODULE ole = LoadLibraryA("ole32.dll");
    auto open = ole == nullptr
                    ? nullptr
                    : reinterpret_cast<coInitializeEx>(reinterpret_cast<void *>(GetProcAddress(ole, "CoInitializeEx")));
    // Multithreaded, as miniaudio asks for its own, so that both calls agree.
    constexpr DWORD multithreaded = 0; // COINIT_MULTITHREADED
    held = open != nullptr && open(nullptr, multithreaded) >= 0;
}
#else
void holdComApartment() {}
#endif
