// sha256.h: SHA-256, to tell whether a stage file is still the one a replay was
// made on.
#pragma once

#include <string>

// The digest of the bytes, as 64 lower-case hex digits.
std::string sha256Hex(const std::string &bytes);
