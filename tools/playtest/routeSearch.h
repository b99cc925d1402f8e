// routeSearch.h: the playtest's search, as each of its processes runs it. The routes
// kept are played on the game's own frame function, all at the same moment of the
// stage; at each change a route may make (every `reaction` frames), each kept route
// tries every move, and each move is judged by the frames of play that follow it, as
// far as the player looks ahead: whether the ship is hit before the next change, how
// long it lasts if the move is held on, and how close the bullets come.
#pragma once

#include <cstddef>
#include <vector>

#include "routeState.h"
#include "sharedMoment.h"
#include "spawnOrigins.h"

struct playerSkill {
    int reaction = 10;  // frames between two changes of what the player holds
    int lookahead = 30; // frames ahead by which a change is judged
    int routes = 16;    // routes kept from one change to the next
};

// Frames a route plays on after the stage has read its last line, waiting for its
// enemies and bullets to leave (some never do).
inline constexpr int frameAfterLastLine = 10 * framesPerSecond;

// The closest that a bullet counts for: nearer is worse, farther is all the same.
inline constexpr int farEnough = 96;

// What became of one move tried from one kept route.
struct moveOutcome {
    bool hit = false;     // the ship was hit before the next change
    bool cleared = false; // the stage ended before it
    int frames = 0;       // frames of the move played: to the change, the hit or the stage's end
    int survived = 0;     // frames of the whole look ahead played before a hit
    int closest = 0;      // the nearest a bullet came over the look ahead, in pixels, up to farEnough
    int played = 0;       // frames played to try it, look ahead included
    int score = 0, grazes = 0, kills = 0;
    int x = 0, y = 0;
    std::size_t bullets = 0, enemies = 0;
    std::vector<std::size_t> hitBy; // the lines whose bullets touched the ship
};

class routeSearch {
public:
    // From the game's state record as a run's start left it.
    routeSearch(const stageTimeline &timeline, playerSkill skill);

    long long frame() const { return now; }
    std::size_t routesKept() const { return routes.size(); }

    // Moves numbered route * moveCount + move, tried from the routes kept.
    moveOutcome tryMove(int candidate);

    // The candidates picked become the routes kept, each played to the next change.
    void keep(const std::vector<int> &picks);

    // The frame at which a route counts as through the stage.
    long long lastFrame() const { return endFrame; }

private:
    const stageTimeline &timeline;
    playerSkill skill;
    int horizon;
    long long now = 0;
    long long endFrame = 0;
    std::vector<routeState> routes;
    sharedMoment moment;

    void playFrame(int move);
    bool stageOver(long long played) const;
    void noteMoveEnd(moveOutcome &out, const routeState &counts) const;
};
