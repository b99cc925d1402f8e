// shortestFloat.h: the shortest text that reads back as the same float, written as
// std::to_chars writes it (plain digits or an exponent, whichever is shorter), on
// every build: emscripten's C++ library has no floating-point to_chars.
#pragma once

#include <string>

// NaN is "nan" and infinities "inf" / "-inf".
std::string shortestFloat(float value);
