// The bounds on what a file from anyone may hold, as the page writes them again in
// its own language (web/sizeBound.js): the page takes in no more of a stage or a
// replay than the runner and the language server do.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "shell/replay/keyScript/keyscript.h"

namespace {

// The value of `export const NAME = A * B * ...;` in a module of the page.
long long pageConstant(const std::string &module, const std::string &name)
{
    std::ifstream in(std::string(VORNAK_SOURCE_DIR) + "/web/" + module);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::smatch found;
    if (!std::regex_search(source, found, std::regex("export const " + name + " = ([0-9 *]+);"))) {
        ADD_FAILURE() << module << " has no " << name << " written as a product";
        return -1;
    }
    long long value = 1;
    std::istringstream factors(found[1].str());
    for (std::string factor; std::getline(factors, factor, '*');) value *= std::stoll(factor);
    return value;
}

TEST(Bounds, ThePagesLargestFileIsTheRunnersLargestKeyScript)
{
    EXPECT_EQ(pageConstant("sizeBound.js", "largestFile"), static_cast<long long>(largestKeyScript));
}

} // namespace
