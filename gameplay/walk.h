// walk.h: how every pass walks its list. Each element is visited once, in order; the
// ones the visit drops are squeezed out by moving the kept ones forward, so a pass
// that drops thousands of elements in one frame still costs a single walk.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// `keep(element)` does the element's work for this frame and says whether it stays.
// It must not add to or remove from `list` itself.
template <typename T, typename Keep> void walkKeeping(std::vector<T> &list, Keep keep)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!keep(list[i])) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}
