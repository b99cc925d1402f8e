// frameShot.h: one frame of the trace, at full size, as the window shows it.
#pragma once

#include "traceFrames.h"

class frameShot : public frameSink {
public:
    explicit frameShot(long long wanted) : wanted(wanted) {}
    ~frameShot() override
    {
        if (shot.data != nullptr) UnloadImage(shot);
    }

    bool beginFrame(const frameStart &start) override { return start.number == wanted; }
    void endFrame(const frameEnd &end, const Image *picture) override
    {
        if (end.number == wanted && picture != nullptr) shot = ImageCopy(*picture);
    }

    // Empty (no data) when the trace has no such frame.
    const Image &image() const { return shot; }

private:
    long long wanted;
    Image shot{};
};
