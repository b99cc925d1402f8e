// namedFile.h: the files that a command line names (a key script, a replay, a file
// to save, a trace, a frame log), opened so that no program ever waits forever on
// one. Opening a named pipe waits until a program opens its other end: a named pipe
// is given a moment for a program to come to its other end, and refused in words when
// none has. A pipe that has one (`--keys <(printf ...)`, /dev/stdin fed by a pipe) is
// read or written as a file is, and so is a device (/dev/null, a terminal); a folder
// is refused.
#pragma once

#include <cstdio>
#include <string>

// How long a named pipe is given for a program to open its other end.
constexpr int pipePartnerMilliseconds = 1000;

// Opens `path` for reading: a descriptor, or -1 with the reason in `why` ("a folder,
// not a file"). A pipe comes back non-blocking, for readPipeStart.
int openToRead(const std::string &path, std::string &why);

// Whether the descriptor is a pipe (named or not), which readPipeStart must read first.
bool isPipe(int fd);

// The first bytes of a pipe opened by openToRead, once a program has written them or
// has closed its end; the descriptor then blocks as a file's does. False with the
// reason in `why` when no program opened the other end in pipePartnerMilliseconds.
bool readPipeStart(int fd, std::string &text, std::string &why);

// Opens `path` for writing as fopen's "wb" does, or null with the reason in `why`.
std::FILE *openToWrite(const std::string &path, std::string &why);

// An errno in the words of a message: "no such file", "no permission to open it"...
std::string errorWords(int error);
