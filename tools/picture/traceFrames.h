// traceFrames.h: a trace read as a stream of frames. Each frame is handed, call by
// call, to the pictures being made; a frame is drawn only when one of them wants it,
// and no frame is held in memory. A gameplay frame is one that draws the stage's
// background; the first unbroken row of them is the run that sheets and bands show.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "../../headers/rules.h"
#include "../../stageFormat/clock.h"
#include "frameRenderer.h"
#include "traceReader.h"

struct frameStart {
    long long number;
    long long gameplayIndex; // the index this frame gets if it is a gameplay frame
    bool runOver;            // the run has ended: later gameplay is another run
    int framesPerSecond;
    int width; // the window's
    int height;
};

struct frameEnd {
    long long number;
    long long gameplayIndex;
    bool gameplay;
    bool runOver;
};

class frameSink {
public:
    virtual ~frameSink() = default;
    // True when the sink needs the frame's picture at its end.
    virtual bool beginFrame(const frameStart &start) = 0;
    virtual void onCall(const traceCall &) {}
    // `picture` is the drawn frame when beginFrame asked for it, else null.
    virtual void endFrame(const frameEnd &end, const Image *picture) = 0;
};

struct traceSummary {
    std::string stageName;                   // the highlighted title item when the run began
    long long frames = 0;                    // every frame of the trace
    long long gameplayFrames = 0;            // the frames of the run
    int framesPerSecond = ::framesPerSecond; // SetTargetFPS, when the trace has it
};

// Reads the whole trace; a bad line throws traceError.
traceSummary readFrames(std::istream &in, frameRenderer &renderer, const std::vector<frameSink *> &sinks);

// The texture a gameplay frame draws first, and the hostile bullets' and ship's.
inline const char *const backgroundTexture = "resources/stageBackground.png";
inline const char *const hostileBulletTexture = "resources/enemyShot.png";
bool isShipTexture(const std::string &path);
