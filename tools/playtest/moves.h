// moves.h: what a player can hold between two changes: one of eight directions or
// none, focused (Left Shift) or not, with the fire key held throughout, as players
// of the genre hold it.
#pragma once

#include <array>
#include <vector>

inline constexpr int moveCount = 18;

struct move {
    int dx = 0, dy = 0; // -1, 0 or 1: left/up, none, right/down
    bool focused = false;
};

// Moves by number: the nine unfocused (standing still first), then the nine focused.
move moveOf(int number);

// The keys the game sees while the move is held.
std::vector<int> keysOf(int number);
