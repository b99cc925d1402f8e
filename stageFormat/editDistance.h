// editDistance.h: how many letters apart two words are, for the "did you mean" of a
// slip: the checker's for a spawn type, the pattern command's for an option.
#pragma once

#include <cstddef>
#include <string_view>

// Optimal string alignment distance: insertions, deletions, changes and swaps of two
// letters side by side each count one.
std::size_t editDistance(std::string_view a, std::string_view b);
