// recordBook.h: the player's records, from the replays kept in replays/. Each replay is
// kept once, by the SHA-256 of its file's bytes. A replay is a record when its stage is
// one of stageData/ with the same SHA-256 as the stage's file has now, its ship could be
// hit, and its check has been made: played again, it reaches its score in its frames.
// A replay of a stage whose file has changed since is a run of an earlier version, never
// one of the stage as it is; a practice start (from a later moment, or with a grace) is
// a record of its moment, apart from the whole stage's.
//
// Only the best of each stage and moment is wanted, so the replays are checked from the
// highest score they claim down, and a best is known as soon as no replay left to check
// claims more: most replays need no check at all.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "asideCheck.h"

// What a record is of: a whole stage, or a practice start at its moment with its grace.
struct recordKind {
    std::string stage;
    int fromFrame = 0;
    int grace = 0;

    bool wholeStage() const { return fromFrame == 0 && grace == 0; }
    friend bool operator==(const recordKind &, const recordKind &) = default;
    friend bool operator<(const recordKind &a, const recordKind &b)
    {
        return std::tie(a.stage, a.fromFrame, a.grace) < std::tie(b.stage, b.fromFrame, b.grace);
    }
};

// A replay whose keys do not read, or hold a key the game never asks about, cannot be
// played as --verify plays it: it is checked as one that went its own way.
enum class replayCheck { unchecked, reached, wentItsOwnWay, notTheGamesKeys, notAReplay };

// A replay of replays/ as the book keeps it: what its header says, and its check.
struct keptReplay {
    std::string file; // where it was read
    std::string hash; // the SHA-256 of its bytes
    std::string stageSha;
    recordKind kind;
    bool untouchable = false;
    int score = 0;
    int frames = 0;
    replayCheck check = replayCheck::unchecked;
    checkOutcome reached; // what its check reached, once made
};

// Where a replay stands against the stages' files as they are now.
enum class replayStanding {
    record,         // checked: it reaches its score on its stage as it is now
    unchecked,      // of its stage as it is now, its check not made (not needed yet)
    wentItsOwnWay,  // of its stage as it is now, and played again it did not reach its score
    earlierVersion, // of a stage whose file has changed since
    noSuchStage,    // of no stage in stageData/, or one whose file cannot be read
    untouchable,    // its ship could not be hit: never a record
};

// A stage's or a moment's best: known once no replay left to check could beat it.
struct bestScore {
    bool known = false;
    std::optional<int> score; // none: no record of it

    friend bool operator==(const bestScore &, const bestScore &) = default;
};

class recordBook {
public:
    // A stage of stageData/ and the SHA-256 of its file now; empty when it cannot be read.
    void setStage(const std::string &name, const std::string &sha);
    // Null for a stage the book has not been given.
    const std::string *stageSha(const std::string &name) const;

    // False when the book has a replay of the same bytes already.
    bool add(keptReplay replay);
    void forget(const std::string &hash);
    void noteCheck(const std::string &hash, replayCheck check, const checkOutcome &reached);

    replayStanding standing(const keptReplay &replay) const;
    bestScore best(const recordKind &kind) const;
    // The replay whose check is wanted next: for the whole stages' bests first, then for
    // the moments', the one that claims the most of a kind whose best is not known yet;
    // null once every best is known.
    const keptReplay *nextToCheck() const;
    // A replay of a stage as it is now whose check has not been made, for a list that
    // shows every replay's figures; null once there is none.
    const keptReplay *nextUnchecked() const;

    const std::map<std::string, keptReplay> &replays() const { return kept; }
    // How many of a stage's replays stand each way.
    std::map<replayStanding, int> standingsOf(const std::string &stage) const;

private:
    struct kindState {
        bestScore best;
        const keptReplay *next = nullptr;
    };
    // The highest claim first; of two the same, the first hash.
    struct higherClaim {
        bool operator()(const keptReplay *a, const keptReplay *b) const;
    };
    using claims = std::set<const keptReplay *, higherClaim>;
    using kinds = std::map<recordKind, claims>;

    std::map<std::string, std::string> stages; // name: the SHA-256 of its file
    std::map<std::string, keptReplay> kept;    // hash: the replay
    // The replays that can be records, by their stage and the SHA-256 of the file they
    // were played on: a stage's file that changes changes which of them count, and
    // nothing needs sorting again.
    std::map<std::string, std::map<std::string, kinds>> candidates;

    const kinds *current(const std::string &stage) const;
    static kindState stateOf(const claims &byClaim);
};
