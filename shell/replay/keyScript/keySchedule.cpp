// keySchedule.cpp: the sweep over a key script's statements: a count of the
// statements holding each key, moved on as statements start and end.
#include "keySchedule.h"

#include <algorithm>
#include <functional>

void keySchedule::add(const heldKeys &statement)
{
    statements.push_back(statement);
    pad = pad || statement.key >= padButtonKey;
    fresh = false;
}

// A whole script is taken over rather than copied: it may hold millions.
void keySchedule::add(std::vector<heldKeys> more)
{
    for (const heldKeys &statement : more) pad = pad || statement.key >= padButtonKey;
    fresh = false;
    if (statements.empty())
        statements = std::move(more);
    else
        statements.insert(statements.end(), more.begin(), more.end());
}

void keySchedule::startOver()
{
    byFirst.clear();
    for (index i = 0; i < statements.size(); ++i)
        if (statements[i].first <= statements[i].last) byFirst.push_back(i); // an empty range holds nothing
    byLast = byFirst;
    std::sort(byFirst.begin(), byFirst.end(),
              [&](index a, index b) { return statements[a].first < statements[b].first; });
    std::sort(byLast.begin(), byLast.end(), [&](index a, index b) { return statements[a].last < statements[b].last; });
    started = ended = 0;
    at = -1;
    holding.clear();
    leans.clear();
    held.clear();
    fresh = true;
}

void keySchedule::moveTo(long long frame)
{
    if (!fresh || frame < at) startOver();
    bool changed = false;
    // Starts first: a statement that starts and ends on the way is counted out again.
    for (; started < byFirst.size() && statements[byFirst[started]].first <= frame; ++started) {
        const heldKeys &statement = statements[byFirst[started]];
        changed = holding[statement.key]++ == 0 || changed;
        if (statement.key < padStickKey) continue;
        std::vector<index> &heap = leans[statement.key];
        heap.push_back(byFirst[started]);
        std::push_heap(heap.begin(), heap.end(), std::greater<>());
    }
    for (; ended < byLast.size() && statements[byLast[ended]].last < frame; ++ended) {
        auto found = holding.find(statements[byLast[ended]].key);
        if (--found->second > 0) continue;
        holding.erase(found);
        changed = true;
    }
    at = frame;
    if (!changed) return;
    held.clear();
    for (const auto &entry : holding) held.push_back(entry.first);
}

const std::vector<int> &keySchedule::keysIn(long long frame)
{
    moveTo(frame);
    return held;
}

float keySchedule::leanIn(long long frame, int key)
{
    moveTo(frame);
    auto found = leans.find(key);
    if (found == leans.end()) return 0;
    // Statements that have ended leave the heap only once they reach its top.
    std::vector<index> &heap = found->second;
    while (!heap.empty() && statements[heap.front()].last < frame) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        heap.pop_back();
    }
    return heap.empty() ? 0 : statements[heap.front()].value;
}
