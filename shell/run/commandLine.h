// commandLine.h: the game's command line (`vornak --stage NAME [--from TIME]`); the
// options it shares with the headless runner are in startOptions.h.
#pragma once

#include <string>

#include "../shell.h"
#include "startOptions.h"

// Declares the game's options on `app`: the start options, read into `given`, and its
// own, read into `options`.
void addGameOptions(CLI::App &app, startTexts &given, shellOptions &options);

// The game's entry point with its command line; 2 for a usage problem.
int vornakMain(int argc, char **argv);
