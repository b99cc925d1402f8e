// pattern.h: bullet patterns written as stage lines. Each pattern is a set of bullets
// with the frame the author means each to come out in; the lines are laid out so that
// the shape comes out as named although the game reads only two lines a frame. Free of
// raylib and of the game, so that the author's page can call it; its command line is
// patternCommand.h.
#pragma once

#include <string>
#include <vector>

#include "../../headers/rules.h"

// A ring: `count` bullets round a centre, all out at once.
struct ringOptions {
    int count = 16;
    double x = 400, y = 200; // the centre
    double speed = 3;
    double angle = -1; // of the first bullet, degrees (0 right, 90 down); below 0: half a step
    double radius = 0; // how far from the centre they start
    int size = 10;
};

// A fan: `count` bullets from a point, aimed at another over a spread.
struct fanOptions {
    int count = 5;
    double x = 400, y = 100;                   // where they leave from
    double atX = shipStartX, atY = shipStartY; // what the middle of the fan aims at (the ship's start)
    double spread = 60;                        // degrees from the first bullet to the last
    double speed = 4;
    int size = 10;
};

// A wall: a row of bullets falling together, with a gap left out of it.
struct wallOptions {
    double fromX = 0, toX = fieldWidth; // the row's ends
    double spacing = 40;
    double y = -40;
    double speed = 2;
    double gapX = 400;     // the middle of the gap
    double gapWidth = 120; // bullets whose centre is within half of it are left out; 0: no gap
    int size = 20;
};

// A stream: one bullet every few frames from a point, each turned a little more.
struct streamOptions {
    double x = 400, y = -10;
    double angle = 90;
    double turn = 0; // degrees added for each bullet
    double speed = 4;
    int every = 4; // frames between bullets
    double seconds = 2;
    int size = 10;
};

// A spiral: a ring of `arms` bullets that turns a step each frame.
struct spiralOptions {
    double x = 400, y = 200;
    int arms = 2;
    double angle = 0;
    double step = 7; // degrees a frame
    double speed = 3;
    double seconds = 2;
    int size = 10;
};

// The lines of one pattern, or why there are none.
struct patternLines {
    std::vector<std::string> lines; // the comment first, then stage lines, each without a line feed
    std::string error;              // empty when the options make a pattern
    int frames = 0;                 // the frames its lines take, counted from its first
    int bullets = 0;
    int nudged = 0; // bullets given a little more vertical speed so that they leave within a minute
};

patternLines ringPattern(const ringOptions &options);
patternLines fanPattern(const fanOptions &options);
patternLines wallPattern(const wallOptions &options);
patternLines streamPattern(const streamOptions &options);
patternLines spiralPattern(const spiralOptions &options);

// Every pattern's name, what it makes and a command line that makes one, for help.
struct patternInfo {
    const char *name;
    const char *what;
    const char *example;
};
const std::vector<patternInfo> &allPatterns();

// The text of the lines, one a line, as a stage file holds them.
std::string patternText(const patternLines &pattern);
