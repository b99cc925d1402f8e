// playtestReader.h: a playtest's JSON (vornak-playtest --json) read back for its
// plot: the verdict and each second's difficulty, checked field by field. The file
// may come from anyone, so its size, its nesting and its count of values are bounded
// while it is parsed, before a large tree is ever built.
#pragma once

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

struct playtestSummary {
    std::string stage;
    bool cleared = false;
    bool stopped = false;             // stopped by Ctrl-C before the end
    int reaction = 0;                 // frames between two changes of the keys
    std::string time;                 // how long the route lasted, as the playtest writes it
    long long hitFrame = -1;          // where every route was hit; -1 when none was
    std::string hitTime;              // that frame as the playtest writes it
    std::vector<int> seconds;         // each second's difficulty, 0 to 100
    std::vector<std::size_t> hardest; // up to three seconds, hardest first
};

// Why the text is no playtest, in one line.
class playtestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Three days of game time, the longest run that a replay holds: the playtest of a
// stage has no more seconds than that.
inline constexpr std::size_t mostSeconds = 3 * 24 * 60 * 60;
// The most bytes read: the longest playtest's JSON, with room to spare.
inline constexpr std::size_t largestPlaytest = std::size_t{16} << 20;

// Reads the whole of `in`; throws playtestError when it is no playtest.
playtestSummary readPlaytest(std::istream &in);
