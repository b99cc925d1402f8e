// traceFrames.cpp: the frame boundaries, the set-up calls that the pictures need
// (window size, font, frame rate), and which frames are gameplay.
#include "traceFrames.h"

#include <cstdio>

namespace {

// Each window side must lie from 1 to this value, because renderer.open is given that size.
constexpr long long largestWindow = 8192;
const Color highlightRed = {230, 41, 55, 255};

bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class frameReader {
public:
    frameReader(frameRenderer &renderer, const std::vector<frameSink *> &sinks) : renderer(renderer), sinks(sinks) {}

    // setUp runs for every call, inside a frame or not. Other calls that come between frames go
    // nowhere else.
    void take(const traceCall &call)
    {
        setUp(call);
        // A frame call closes the frame before it and opens its own, so each frame runs from one
        // frame call to the next, or to CloseWindow.
        if (call.name == "frame") {
            finishFrame();
            startFrame(call);
        } else if (call.name == "CloseWindow") {
            finishFrame();
        } else if (inFrame) {
            // watch sees the call before the sinks do, and onCall reaches every sink whether or
            // not the frame is drawn.
            watch(call);
            if (drawing) renderer.draw(call);
            for (frameSink *sink : sinks) sink->onCall(call);
        }
    }

    traceSummary finish()
    {
        finishFrame();
        return summary;
    }

private:
    frameRenderer &renderer;
    // Held by reference, so the vector given to readFrames must outlive the reader.
    const std::vector<frameSink *> &sinks;
    traceSummary summary;
    bool inFrame = false, drawing = false, gameplay = false, runOver = false, opened = false;
    long long number = 0;
    std::string titleName, frameName;

    void setUp(const traceCall &call)
    {
        if (call.name == "InitWindow") {
            // The game opens one window: a second is another program's trace, and
            // each would cost a whole canvas.
            if (opened) throw traceError(call.line, 1, "InitWindow again: a trace has one window");
            long long w = call.whole(0), h = call.whole(1);
            if (w < 1 || h < 1 || w > largestWindow || h > largestWindow)
                throw traceError(call.line, call.fields[0].column, "InitWindow: window size out of 1-8192");
            renderer.open(static_cast<int>(w), static_cast<int>(h));
            opened = true;
        } else if (call.name == "LoadFontEx") {
            renderer.useFont(call.text(0), static_cast<int>(call.whole(1)), static_cast<int>(call.whole(2)));
        } else if (call.name == "SetTargetFPS" && call.whole(0) >= 1 && call.whole(0) <= 1000) {
            summary.framesPerSecond = static_cast<int>(call.whole(0));
        }
    }

    void startFrame(const traceCall &call)
    {
        // Frame numbers must run 0, 1, 2 with no gap, each equal to the count of frames so far.
        if (call.whole(0) != summary.frames)
            throw traceError(call.line, call.fields[0].column,
                             "frame " + std::to_string(call.whole(0)) + " where frame " +
                                 std::to_string(summary.frames) + " comes");
        if (!opened) throw traceError(call.line, 1, "a frame before InitWindow");
        number = summary.frames++;
        inFrame = true;
        gameplay = false;
        frameName.clear();
        frameStart start = {number,
                            summary.gameplayFrames,
                            runOver,
                            summary.framesPerSecond,
                            renderer.canvas().width,
                            renderer.canvas().height};
        drawing = false;
        // drawing stands on the right of ||, so every sink's beginFrame is called even after one
        // has asked for the picture.
        for (frameSink *sink : sinks) drawing = sink->beginFrame(start) || drawing;
    }

    void watch(const traceCall &call)
    {
        if (call.name == "DrawTexturePro" && call.text(0) == backgroundTexture) gameplay = true;
        // Text drawn in highlightRed with a fourth field of 15 is taken as the highlighted title
        // item; if there are several, the last one in the frame wins.
        if (call.name == "DrawTextEx" && call.real(3) == 15 && sameColor(call.color(5), highlightRed))
            frameName = call.text(0);
    }

    void finishFrame()
    {
        if (!inFrame) return;
        inFrame = false;
        // A gameplay frame after runOver belongs to another run and does not count. Sinks get end
        // before the counts change, so gameplayIndex is this frame's own index.
        frameEnd end = {number, summary.gameplayFrames, gameplay && !runOver, runOver};
        for (frameSink *sink : sinks) sink->endFrame(end, drawing ? &renderer.canvas() : nullptr);
        if (end.gameplay) {
            // The stage's name is the title item that was highlighted in the last non-gameplay
            // frame before the run.
            if (summary.gameplayFrames == 0) summary.stageName = titleName;
            summary.gameplayFrames++;
        } else if (summary.gameplayFrames > 0) {
            // The first non-gameplay frame after the run ends it for good.
            runOver = true;
        } else if (!frameName.empty()) {
            titleName = frameName;
        }
    }
};

} // namespace

bool isShipTexture(const std::string &path)
{
    return path == "resources/playerIdle.png" || path == "resources/playerLeft.png" ||
           path == "resources/playerRight.png";
}

traceSummary readFrames(std::istream &in, frameRenderer &renderer, const std::vector<frameSink *> &sinks)
{
    traceReader reader(in);
    frameReader frames(renderer, sinks);
    traceCall call;
    while (reader.next(call)) frames.take(call);
    return frames.finish();
}
