// commandLine.h: the game's command line (`vornak --stage NAME [--from TIME]`); the
// options it shares with the headless runner are in startOptions.h.
#pragma once

#include <string>

#include "../shell.h"

// The game's entry point with its command line; 2 for a usage problem.
int vornakMain(int argc, char **argv);
