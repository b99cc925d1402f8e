// scriptFile.h: reading a key script or a replay, files that anybody may have written:
// whole, but never more than a key script can be, whatever the file is (a gigabyte,
// a device that never ends).
#pragma once

#include <string>

enum class scriptFile { read, unreadable, tooLarge };

// The file's bytes in `text`, or why not.
scriptFile readScriptFile(const std::string &path, std::string &text);

// "FILE: more than 16 MiB: too large for a WHAT", for the caller's message.
std::string tooLargeMessage(const std::string &path, const std::string &what);
