// recordsCache.h: the checks already made, kept beside the replays in
// replays/records-cache.json so that the game checks a replay once rather than at every
// start: each by its replay's hash, with what it reached. The file is only ever a copy
// of what the replays give. It names the game's version that made it: a cache of another
// version (whose rules may differ), or one that does not read, is passed over, and the
// replays are checked again and the cache made anew.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "recordBook.h"

struct cachedCheck {
    replayCheck check = replayCheck::unchecked;
    checkOutcome reached;
};

// Where the game keeps it.
std::filesystem::path recordsCacheFile();

// Every check the file holds, by hash; none when it is missing, stale or damaged.
std::map<std::string, cachedCheck> readRecordsCache(const std::filesystem::path &file);

// The checks, written whole (through a file beside it, so that a cache cut short is
// never read); false when it cannot be written.
bool writeRecordsCache(const std::filesystem::path &file, const std::map<std::string, cachedCheck> &checks);

// The checks made of the book's replays.
std::map<std::string, cachedCheck> checksOf(const recordBook &book);
