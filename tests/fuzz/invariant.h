// invariant.h: what every fuzzer checks with: CHECK stops the run on a broken
// invariant (libFuzzer keeps the input), and a reader's error message is one short
// printable line that names the file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_invariant {

[[noreturn]] inline void broken(const char *file, const char *what)
{
    std::fprintf(stderr, "%s: invariant broken: %s\n", file, what);
    std::abort();
}

} // namespace fuzz_invariant

#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition)) fuzz_invariant::broken(__FILE__, #condition);                                                \
    } while (0)

namespace fuzz_invariant {

inline void checkMessage(const std::string &error, const std::string &fileName, std::size_t longest)
{
    CHECK(error.rfind(fileName + ":", 0) == 0);
    CHECK(error.size() <= longest);
    for (char c : error) CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
}

} // namespace fuzz_invariant
