// keySchedule.h: a key script's statements answered frame by frame. Asked in rising
// order of frames, each answer costs only the statements that start or end there, so
// a whole run takes time that grows with its frames plus its statements, not with
// their product.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "keyscript.h"

class keySchedule {
public:
    void add(const heldKeys &statement);
    void add(std::vector<heldKeys> statements);

    // The keys held in `frame`, each once. A frame before the last one asked for, or
    // a statement added since, starts the sweep over.
    const std::vector<int> &keysIn(long long frame);

    // The lean of a stick key in `frame`: the value of the first statement added that
    // holds it there; 0 when none does.
    float leanIn(long long frame, int key);

    // Whether any statement names a pad button or the stick.
    bool namesPad() const { return pad; }

private:
    // Statement indices: a script is bounded in size far below four billion statements.
    using index = std::uint32_t;

    std::vector<heldKeys> statements;
    std::vector<index> byFirst, byLast;
    std::size_t started = 0, ended = 0;
    long long at = -1;
    bool fresh = false; // sorted, and the sweep valid up to `at`
    bool pad = false;
    std::map<int, long long> holding;        // key: statements holding it in `at`
    std::map<int, std::vector<index>> leans; // stick key: started statements, a heap of the earliest added
    std::vector<int> held;

    void startOver();
    void moveTo(long long frame);
};
