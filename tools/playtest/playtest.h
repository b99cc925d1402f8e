// playtest.h: a stage played by the search from its first frame to its end, or to the
// moment every route it kept was hit: the route it found, as the keys of a replay, and
// how hard each second of the stage was for the player it models.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "routeSearch.h"
#include "shell/replay/keyScript/keyscript.h"

// A second's difficulty: of the moves tried in it (every kept route, every move), the
// share, in hundredths, that the ship did not live through until its next change.
struct secondDifficulty {
    long long tried = 0, hit = 0;
    std::vector<std::pair<std::size_t, long long>> lines; // line, moves its bullets hit
    int percent() const { return tried == 0 ? 0 : static_cast<int>((hit * 100 + tried / 2) / tried); }
};

struct playtestResult {
    bool cleared = false;
    bool stopped = false; // asked to stop before the end
    int frames = 0;       // of the route written
    int score = 0, grazes = 0, kills = 0;
    std::vector<heldKeys> keys;
    long long hitFrame = -1;        // not cleared: the frame in which the last route kept was hit
    std::vector<std::size_t> hitBy; // ... and the lines whose bullets did it, most first
    std::vector<secondDifficulty> seconds;
    long long framesTried = 0; // frames the search played to try its moves
};

struct searchProgress {
    long long frame = 0, lastFrame = 0;
    std::size_t routes = 0;
};

// The same play a change at a time, for a caller that has its own work between two
// changes: the page's worker, which hears of a stop only between its calls.
class playtester {
public:
    // From the game's state record as a run's start left it; `timeline` outlives it.
    playtester(const stageTimeline &timeline, playerSkill skill, int jobs);
    ~playtester();
    playtester(const playtester &) = delete;
    playtester &operator=(const playtester &) = delete;

    searchProgress progress() const;
    // Tries every move of the next change and keeps the best routes, or ends the play.
    void next();
    // Ends the play where it stands, with the first route kept so far.
    void stop();
    bool ended() const;
    const playtestResult &result() const; // once ended

private:
    struct state;
    std::unique_ptr<state> at;
};

// Plays the stage that the game's state record holds from its start. `stop` is asked
// at each change; `progress` is told of each.
playtestResult playtest(const stageTimeline &timeline, playerSkill skill, int jobs, const std::function<bool()> &stop,
                        const std::function<void(const searchProgress &)> &progress);
