// layout.h: bullets laid out as stage lines. The game reads two units a frame (a spawn
// line is one, a wait one a unit), so a pattern's bullets cannot all come out when the
// author means them to: a bullet that comes out late is started as far along its own
// path as the frames it missed would have carried it, and is then where it was meant
// to be from that frame on.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct plannedBullet {
    double x = 0, y = 0;                 // where it is meant to start
    double momentumX = 0, momentumY = 0; // pixels a frame
    int born = 0;                        // the frame, from the pattern's first, it is meant to come out in
    int size = 10;
};

struct laidOut {
    std::vector<std::string> lines;
    int frames = 0; // the frames the lines take: the pattern ends on a frame's last read
    int nudged = 0;
};

// The lines of `bullets` (in the order they are meant to come out), starting on the
// first read of a frame; `lastFrame` is the frame the pattern should take up to at
// least, so that a stream keeps its beat after its last bullet.
laidOut layOut(std::vector<plannedBullet> bullets, int lastFrame = 0);

// A number as a stage line holds it: at most three decimals, no trailing zeros.
std::string stageNumber(double value);

// "# vornak-pattern NAME --option value ...": the comment that opens a pattern.
std::string patternComment(const std::string &name, const std::vector<std::pair<std::string, double>> &options);
