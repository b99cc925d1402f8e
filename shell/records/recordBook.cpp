// recordBook.cpp: the replays kept, where they stand, and the bests they give.
#include "recordBook.h"

#include <tuple>

bool recordBook::higherClaim::operator()(const keptReplay *a, const keptReplay *b) const
{
    // Higher score comes first because b's score stands on the left: with a at 900 and b at 700
    // the test is 700 < 900, so a sorts ahead. At equal scores the smaller hash comes first, and
    // since kept holds each hash once, two replays never tie.
    return std::tie(b->score, a->hash) < std::tie(a->score, b->hash);
}

void recordBook::setStage(const std::string &name, const std::string &sha) { stages[name] = sha; }

const std::string *recordBook::stageSha(const std::string &name) const
{
    auto found = stages.find(name);
    return found == stages.end() ? nullptr : &found->second;
}

bool recordBook::add(keptReplay replay)
{
    // emplace keeps the replay already held for a hash and returns false. The set stores a pointer
    // into kept, which stays valid while its map node lives. Untouchable replays are kept but
    // never become candidates.
    auto [at, added] = kept.emplace(replay.hash, std::move(replay));
    const keptReplay &one = at->second;
    if (added && !one.untouchable) candidates[one.kind.stage][one.stageSha][one.kind].insert(&one);
    return added;
}

void recordBook::forget(const std::string &hash)
{
    auto found = kept.find(hash);
    if (found == kept.end()) return;
    const keptReplay &replay = found->second;
    auto stage = candidates.find(replay.kind.stage);
    if (stage != candidates.end()) {
        auto sha = stage->second.find(replay.stageSha);
        if (sha != stage->second.end()) {
            auto kind = sha->second.find(replay.kind);
            if (kind != sha->second.end()) kind->second.erase(&replay);
        }
    }
    // kept is erased last because the candidate set compares through the pointer, so the replay
    // must still exist while it is taken out.
    kept.erase(found);
}

// The order of the candidates does not change: they are sorted by what they claim.
void recordBook::noteCheck(const std::string &hash, replayCheck check, const checkOutcome &reached)
{
    auto found = kept.find(hash);
    if (found == kept.end()) return;
    found->second.check = check;
    found->second.reached = reached;
}

replayStanding recordBook::standing(const keptReplay &replay) const
{
    if (replay.untouchable) return replayStanding::untouchable;
    const std::string *sha = stageSha(replay.kind.stage);
    // An empty sha means the stage's file could not be read, which stands as no such stage.
    if (sha == nullptr || sha->empty()) return replayStanding::noSuchStage;
    if (replay.stageSha != *sha) return replayStanding::earlierVersion;
    switch (replay.check) {
    case replayCheck::reached:
        return replayStanding::record;
    case replayCheck::unchecked:
        return replayStanding::unchecked;
    // notTheGamesKeys and notAReplay fall here and stand as went its own way.
    default:
        return replayStanding::wentItsOwnWay;
    }
}

bestScore recordBook::best(const recordKind &kind) const
{
    const kinds *group = current(kind.stage);
    auto found = group == nullptr ? kinds::const_iterator{} : group->find(kind);
    // If the file as it is now has no candidates, or none of this kind, the best is known to have
    // no score.
    if (group == nullptr || found == group->end()) return {true, std::nullopt};
    return stateOf(found->second).best;
}

const keptReplay *recordBook::nextToCheck() const
{
    // Two passes over all stages, so every whole-stage kind is served before any practice moment.
    for (bool whole : {true, false})
        for (const auto &[name, sha] : stages)
            if (const kinds *group = current(name))
                for (const auto &[kind, byClaim] : *group)
                    if (kind.wholeStage() == whole)
                        if (const keptReplay *next = stateOf(byClaim).next) return next;
    return nullptr;
}

const keptReplay *recordBook::nextUnchecked() const
{
    for (const auto &[hash, replay] : kept)
        if (standing(replay) == replayStanding::unchecked) return &replay;
    return nullptr;
}

std::map<replayStanding, int> recordBook::standingsOf(const std::string &stage) const
{
    std::map<replayStanding, int> counts;
    // Standings that no replay has are left out of the map.
    for (const auto &[hash, replay] : kept)
        if (replay.kind.stage == stage) ++counts[standing(replay)];
    return counts;
}

// The candidates of the stage's file as it is now; null for none.
const recordBook::kinds *recordBook::current(const std::string &stage) const
{
    const std::string *sha = stageSha(stage);
    auto byStage = candidates.find(stage);
    if (sha == nullptr || sha->empty() || byStage == candidates.end()) return nullptr;
    auto bySha = byStage->second.find(*sha);
    return bySha == byStage->second.end() ? nullptr : &bySha->second;
}

// Down the claims: the first that its check reached is the best, unless one above it
// is still to be checked (one of the same claim could not beat it).
recordBook::kindState recordBook::stateOf(const claims &byClaim)
{
    const keptReplay *open = nullptr;
    for (const keptReplay *replay : byClaim) {
        // Worked: claims of 900 unchecked, 900 reached and 700 reached give a best of 900, since a
        // second 900 cannot beat it. Claims of 900 unchecked then 700 reached stop at 700 and
        // return the 900 as next, with the best unknown.
        if (open != nullptr && replay->score < open->score) break;
        if (replay->check == replayCheck::reached) return {{true, replay->score}, nullptr};
        if (replay->check == replayCheck::unchecked && open == nullptr) open = replay;
    }
    if (open != nullptr) return {{false, std::nullopt}, open};
    // Every claim was checked and none reached its score, so the best is known and there is no
    // record.
    return {{true, std::nullopt}, nullptr};
}
