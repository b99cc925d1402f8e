// moves.cpp: the moves and their keys.
#include "moves.h"

#include "raylib.h"

move moveOf(int number)
{
    // Index 0 stands still, then the eight directions turn clockwise from up (dy -1). Numbers 9 to
    // 17 repeat them focused: 12 is 12 % 9 = 3, right, focused.
    static constexpr std::array<std::array<int, 2>, 9> directions = {
        {{0, 0}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
    const auto &d = directions[static_cast<std::size_t>(number % 9)];
    return {d[0], d[1], number >= 9};
}

std::vector<int> keysOf(int number)
{
    move m = moveOf(number);
    // The fire key is held in every move, with an arrow for each nonzero axis and Shift when
    // focused.
    std::vector<int> keys = {KEY_Z};
    if (m.dx < 0) keys.push_back(KEY_LEFT);
    if (m.dx > 0) keys.push_back(KEY_RIGHT);
    if (m.dy < 0) keys.push_back(KEY_UP);
    if (m.dy > 0) keys.push_back(KEY_DOWN);
    if (m.focused) keys.push_back(KEY_LEFT_SHIFT);
    return keys;
}
