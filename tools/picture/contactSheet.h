// contactSheet.h: a whole run on one sheet: a gameplay frame every few seconds,
// scaled down, in rows, each with its time under it, and the stage's name and the
// run's length at the top.
#pragma once

#include <string>
#include <vector>

#include "../../headers/rules.h"

#include "traceFrames.h"

class contactSheet : public frameSink {
public:
    explicit contactSheet(double everySeconds) : everySeconds(everySeconds) {}
    ~contactSheet() override;

    bool beginFrame(const frameStart &start) override;
    void endFrame(const frameEnd &end, const Image *picture) override;

    // The sheet; empty when the run had no gameplay frame. The caller unloads it.
    // `fromFrame` is the stage's frame that the run's first is (a run started with
    // --from): the times are the stage's own.
    Image compose(const traceSummary &summary, const std::string &name, frameRenderer &renderer,
                  long long fromFrame = 0) const;

    // Frames past the last that fits, left out, and the frames kept: the sheet stays
    // a picture that fits in memory, 600 frames of the game's window (20 minutes at a
    // frame every 2 seconds), fewer of a larger window.
    long long leftOut() const { return dropped; }
    std::size_t kept() const { return thumbnails.size(); }

    static constexpr int scaleDown = 4;
    static constexpr int columns = 8;
    static constexpr std::size_t mostFrames = 600;
    static constexpr std::size_t mostPixels = mostFrames * (fieldWidth / scaleDown) * (fieldHeight / scaleDown);

private:
    struct thumbnail {
        Image image;
        long long gameplayIndex;
    };
    double everySeconds;
    std::vector<thumbnail> thumbnails;
    long long step = 1;
    std::size_t room = mostFrames;
    long long dropped = 0;
};
