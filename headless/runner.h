// runner.h: the headless runner's whole run, as its main and the tests call it.
#pragma once

// Reads the command line, runs the game headless, returns the exit status.
int headlessMain(int argc, char **argv);
