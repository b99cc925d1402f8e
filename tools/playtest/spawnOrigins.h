// spawnOrigins.h: which line of the stage a bullet came from. The stage's timeline,
// read by the checker as the game reads it, says in which frame each line spawns its
// bullet or enemy; a bullet's age says in which frame it appeared, and where it was
// then says which of that frame's bullets it is, or which firing enemy shot it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "headers/entities.h"

struct spawnRow {
    std::size_t line = 0;
    long long frame = 0; // the frame of play in which the line is read, from 0
    bool isBullet = false;
    bool fires = false;
    float x = 0, y = 0, momentumX = 0, momentumY = 0;
    int size = 0;
};

struct stageTimeline {
    std::vector<spawnRow> spawns; // in the order the stage reads them
    long long frames = 0;         // the frames it takes to read every line
    std::size_t lines = 0;        // lines that are not blank or a comment
    std::size_t doing = 0;        // of those, the ones that wait or spawn something
    bool readable = true;
};

stageTimeline readTimeline(const std::filesystem::path &file);

// The line whose bullet, or whose enemy's shot, `b` is, seen at the end of frame
// `frame`; 0 when none matches.
std::size_t originLine(const stageTimeline &timeline, const bullet &b, long long frame);
