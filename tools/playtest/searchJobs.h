// searchJobs.h: the moves of each change tried on every core. Each process holds the
// same routes (each plays the routes kept itself, which costs a small part of trying
// the moves) and tries every jobs-th move; only the moves' outcomes and the picks
// travel between them. A move's outcome is the same in whichever process tries it, so
// the search gives the same routes for any number of jobs. Where a system has no
// fork (Windows, the browser), the jobs' moves are all tried in the one process.
#pragma once

#include <memory>
#include <vector>

#include "routeSearch.h"

class searchJobs {
public:
    virtual ~searchJobs() = default;
    // The outcomes of the moves numbered 0 to count - 1.
    virtual std::vector<moveOutcome> tryMoves(int count) = 0;
    virtual void keep(const std::vector<int> &picks) = 0;
};

// Jobs over the search as it stands: forks jobs - 1 processes beside this one.
std::unique_ptr<searchJobs> startJobs(routeSearch &search, int jobs);

// Whether this build shares the moves among processes.
bool jobsRunApart();
