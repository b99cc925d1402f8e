// scriptFile.h: reading a key script or a replay, files that anybody may have written:
// whole, but never more than a key script can be, whatever the file is (a gigabyte,
// a device that never ends), and never waiting forever on what is not a file
// (namedFile.h).
#pragma once

#include <string>

enum class scriptFile { read, unreadable, tooLarge };

// The file's bytes in `text`, or why not; for an unreadable file, the reason in
// `why` ("a folder, not a file").
scriptFile readScriptFile(const std::string &path, std::string &text, std::string &why);

// "FILE: more than 16 MiB: too large for a WHAT", for the caller's message.
std::string tooLargeMessage(const std::string &path, const std::string &what);

// "cannot read the WHAT FILE: WHY", for the caller's message.
std::string unreadableMessage(const std::string &path, const std::string &what, const std::string &why);
