// dangerBand.h: the danger band of a run, time going down, one row a gameplay frame:
// across the window, where hostile bullets reach into the rows that the ship holds
// near the bottom (its starting row, give or take its graze reach), and the ship's
// own track over it. Walls, gaps and lanes show as shapes.
#pragma once

#include <vector>

#include "../../headers/rules.h"

#include "traceFrames.h"

class dangerBand : public frameSink {
public:
    bool beginFrame(const frameStart &start) override;
    void onCall(const traceCall &call) override;
    void endFrame(const frameEnd &end, const Image *picture) override;

    // The band; empty when the run had no gameplay frame. The caller unloads it.
    // `fromFrame`: the stage's frame that the run's first is, so that the time marks
    // are the stage's own.
    Image compose(const traceSummary &summary, frameRenderer &renderer, long long fromFrame = 0) const;

    // The row the ship starts on; its graze box reaches grazeReach pixels past its hurt box.
    static constexpr float shipRow = shipStartY;
    static constexpr Color bulletColor = {230, 41, 55, 255};
    static constexpr Color shipColor = {64, 200, 250, 255};
    // Ten minutes at 60 frames a second of the game's window, fewer rows of a wider
    // one: the rows past them are left out.
    static constexpr std::size_t mostRows = 10 * 60 * framesPerSecond;
    static constexpr std::size_t mostPixels = mostRows * fieldWidth;
    long long leftOut() const { return dropped; }
    std::size_t kept() const { return row.empty() ? 0 : rows.size() / row.size(); }

private:
    int width = 0;
    bool collecting = false;
    std::vector<unsigned char> row;  // 0 clear, 1 bullet, 2 ship
    std::vector<unsigned char> rows; // every finished row, one byte a pixel
    long long dropped = 0;
};
