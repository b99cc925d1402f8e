// commandLine.h: the game's command line (`vornak --stage NAME [--from TIME]`), and
// the checks of the practice options that the headless runner shares.
#pragma once

#include <string>

#include "../shell.h"

// Fills `out` from the texts given; empty on success, else the one-line problem.
std::string readPracticeOptions(const std::string &stage, const std::string &from, shellOptions &out);

// The game's entry point with its command line; 2 for a usage problem.
int vornakMain(int argc, char **argv);
