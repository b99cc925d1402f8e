// playtest.cpp: the search's loop over the changes of the stage, and the route it keeps.
#include "playtest.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include "moves.h"
#include "searchJobs.h"

namespace {

// One step of a route: the move held from `first` until the next change.
struct routeStep {
    int parent = -1; // the step before, or -1 for none
    int move = 0;
    long long first = 0;
};

struct keptRoute {
    int step = -1; // its last step, or -1 before its first
    moveOutcome reached;
};

class routeBook {
public:
    std::vector<keptRoute> kept = {keptRoute{}};

    int lastMove(std::size_t route) const
    {
        int step = kept[route].step;
        return step < 0 ? 0 : steps[static_cast<std::size_t>(step)].move;
    }

    // The candidates picked, as the routes kept from now on.
    void keep(const std::vector<int> &picks, const std::vector<moveOutcome> &outcomes, long long frame)
    {
        std::vector<keptRoute> next;
        for (int c : picks) {
            steps.push_back({kept[static_cast<std::size_t>(c / moveCount)].step, c % moveCount, frame});
            next.push_back({static_cast<int>(steps.size()) - 1, outcomes[static_cast<std::size_t>(c)]});
        }
        kept = std::move(next);
    }

    // The keys of a route's steps, then of the move of `last` held for `frames` more.
    std::vector<heldKeys> keysOf(int step, int lastMove, long long lastFirst, long long frames) const
    {
        std::vector<std::tuple<int, long long, long long>> held; // move, first, last
        if (frames > 0) held.emplace_back(lastMove, lastFirst, lastFirst + frames - 1);
        for (long long end = lastFirst; step >= 0; step = steps[static_cast<std::size_t>(step)].parent) {
            const routeStep &s = steps[static_cast<std::size_t>(step)];
            held.emplace_back(s.move, s.first, end - 1);
            end = s.first;
        }
        std::reverse(held.begin(), held.end());
        return statements(held);
    }

private:
    std::vector<routeStep> steps;

    // Each key held over runs of frames: one statement for each run.
    static std::vector<heldKeys> statements(const std::vector<std::tuple<int, long long, long long>> &held)
    {
        std::vector<heldKeys> out;
        std::map<int, std::size_t> open; // key: its statement still growing
        for (const auto &[move, first, last] : held) {
            std::vector<int> keys = ::keysOf(move);
            for (auto it = open.begin(); it != open.end();)
                it = std::find(keys.begin(), keys.end(), it->first) == keys.end() ? open.erase(it) : std::next(it);
            for (int key : keys) {
                auto found = open.find(key);
                if (found != open.end() && out[found->second].last + 1 == first) {
                    out[found->second].last = last;
                } else {
                    out.push_back({first, last, key});
                    open[key] = out.size() - 1;
                }
            }
        }
        return out;
    }
};

// The order in which moves are kept: the ones that last the look ahead, then the ones
// that keep the bullets farthest (in steps of 8 pixels, closer than that all the same),
// then the ones that change nothing, the higher score, nearer the ship's start, and
// last the order they were tried in.
auto rankKey(const moveOutcome &o, bool changes, int candidate)
{
    int fromStart = std::abs(o.x - shipStartX) + std::abs(o.y - shipStartY);
    return std::make_tuple(-o.survived, -(o.closest / 8), changes, -o.score, fromStart, candidate);
}

std::vector<int> pickRoutes(const std::vector<moveOutcome> &outcomes, const routeBook &book, int routes)
{
    std::vector<std::pair<decltype(rankKey({}, false, 0)), int>> alive;
    for (int c = 0; c < static_cast<int>(outcomes.size()); ++c) {
        const moveOutcome &o = outcomes[static_cast<std::size_t>(c)];
        if (o.hit) continue;
        bool changes = book.lastMove(static_cast<std::size_t>(c / moveCount)) != c % moveCount;
        alive.emplace_back(rankKey(o, changes, c), c);
    }
    std::sort(alive.begin(), alive.end());
    // Two routes with the ship in the same place and the same of everything else
    // counted are taken for one.
    std::set<std::tuple<int, int, int, std::size_t, std::size_t>> seen;
    std::vector<int> picks;
    for (const auto &[key, c] : alive) {
        const moveOutcome &o = outcomes[static_cast<std::size_t>(c)];
        if (!seen.insert({o.x, o.y, o.score, o.bullets, o.enemies}).second) continue;
        picks.push_back(c);
        if (static_cast<int>(picks.size()) == routes) break;
    }
    return picks;
}

void countSecond(std::vector<secondDifficulty> &seconds, long long frame, const std::vector<moveOutcome> &outcomes)
{
    std::size_t second = static_cast<std::size_t>(frame / framesPerSecond);
    if (seconds.size() <= second) seconds.resize(second + 1);
    secondDifficulty &d = seconds[second];
    std::map<std::size_t, long long> lines(d.lines.begin(), d.lines.end());
    for (const moveOutcome &o : outcomes) {
        ++d.tried;
        if (!o.hit) continue;
        ++d.hit;
        for (std::size_t line : o.hitBy) ++lines[line];
    }
    d.lines.assign(lines.begin(), lines.end());
}

// Seconds with no change of their own (a reaction longer than a second) are as hard
// as the change that covers them.
void fillSeconds(std::vector<secondDifficulty> &seconds, long long frames)
{
    std::size_t count = static_cast<std::size_t>((frames + framesPerSecond - 1) / framesPerSecond);
    if (seconds.size() < count) seconds.resize(count);
    for (std::size_t s = 1; s < seconds.size(); ++s)
        if (seconds[s].tried == 0) seconds[s] = seconds[s - 1];
    seconds.resize(count);
}

// The lines that hit the most of the moves, most first.
std::vector<std::size_t> worstLines(const std::vector<moveOutcome> &outcomes)
{
    std::map<std::size_t, long long> count;
    for (const moveOutcome &o : outcomes)
        for (std::size_t line : o.hitBy) ++count[line];
    std::vector<std::pair<long long, std::size_t>> order;
    for (const auto &[line, n] : count) order.emplace_back(-n, line);
    std::sort(order.begin(), order.end());
    std::vector<std::size_t> lines;
    for (const auto &entry : order) lines.push_back(entry.second);
    return lines;
}

// The candidate that best ends the search among those that `counts`, by `better`.
template <typename Counts, typename Better>
int bestOf(const std::vector<moveOutcome> &outcomes, Counts counts, Better better)
{
    int best = -1;
    for (int c = 0; c < static_cast<int>(outcomes.size()); ++c) {
        const moveOutcome &o = outcomes[static_cast<std::size_t>(c)];
        if (counts(o) && (best < 0 || better(o, outcomes[static_cast<std::size_t>(best)]))) best = c;
    }
    return best;
}

void takeEnd(playtestResult &result, const routeBook &book, const moveOutcome &o, int candidate, long long frame)
{
    const keptRoute &route = book.kept[static_cast<std::size_t>(candidate / moveCount)];
    result.keys = book.keysOf(route.step, candidate % moveCount, frame, o.frames);
    result.frames = static_cast<int>(frame + o.frames);
    result.score = o.score;
    result.grazes = o.grazes;
    result.kills = o.kills;
}

} // namespace

struct playtester::state {
    routeSearch search;
    std::unique_ptr<searchJobs> work;
    routeBook book;
    playtestResult result;
    playerSkill skill;
    bool ended = false;

    state(const stageTimeline &timeline, playerSkill skill, int jobs)
        : search(timeline, skill), work(startJobs(search, jobs)), skill(skill)
    {
    }

    void end()
    {
        ended = true;
        work.reset(); // the jobs' processes go as soon as the play ends
        fillSeconds(result.seconds, result.frames);
    }
};

playtester::playtester(const stageTimeline &timeline, playerSkill skill, int jobs)
    : at(std::make_unique<state>(timeline, skill, jobs))
{
}

playtester::~playtester() = default;

searchProgress playtester::progress() const
{
    return {at->search.frame(), at->search.lastFrame(), at->book.kept.size()};
}

bool playtester::ended() const { return at->ended; }

const playtestResult &playtester::result() const { return at->result; }

void playtester::stop()
{
    if (at->ended) return;
    playtestResult &result = at->result;
    long long frame = at->search.frame();
    const keptRoute &first = at->book.kept.front();
    result.keys = at->book.keysOf(first.step, 0, frame, 0);
    result.frames = static_cast<int>(frame);
    result.score = first.reached.score;
    result.grazes = first.reached.grazes;
    result.kills = first.reached.kills;
    result.stopped = true;
    at->end();
}

void playtester::next()
{
    if (at->ended) return;
    routeBook &book = at->book;
    playtestResult &result = at->result;
    long long frame = at->search.frame();
    std::vector<moveOutcome> outcomes = at->work->tryMoves(static_cast<int>(book.kept.size()) * moveCount);
    countSecond(result.seconds, frame, outcomes);
    for (const moveOutcome &o : outcomes) result.framesTried += o.played;
    int cleared = bestOf(
        outcomes, [](const moveOutcome &o) { return o.cleared; },
        [](const moveOutcome &a, const moveOutcome &b) {
            return a.frames < b.frames || (a.frames == b.frames && a.score > b.score);
        });
    if (cleared >= 0) {
        result.cleared = true;
        takeEnd(result, book, outcomes[static_cast<std::size_t>(cleared)], cleared, frame);
        return at->end();
    }
    std::vector<int> picks = pickRoutes(outcomes, book, at->skill.routes);
    if (picks.empty()) {
        int last = bestOf(
            outcomes, [](const moveOutcome &) { return true; },
            [](const moveOutcome &a, const moveOutcome &b) {
                return std::tie(a.frames, a.score) > std::tie(b.frames, b.score);
            });
        takeEnd(result, book, outcomes[static_cast<std::size_t>(last)], last, frame);
        result.hitFrame = result.frames - 1;
        result.hitBy = worstLines(outcomes);
        return at->end();
    }
    at->work->keep(picks);
    book.keep(picks, outcomes, frame);
}

playtestResult playtest(const stageTimeline &timeline, playerSkill skill, int jobs, const std::function<bool()> &stop,
                        const std::function<void(const searchProgress &)> &progress)
{
    playtester play(timeline, skill, jobs);
    while (!play.ended()) {
        if (progress) progress(play.progress());
        if (stop && stop())
            play.stop();
        else
            play.next();
    }
    return play.result();
}
