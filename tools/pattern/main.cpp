// main.cpp: vornak-pattern, a bullet pattern printed as stage lines, ready to paste
// into a stage: a comment line naming the pattern and its options first, then the
// lines, paired and timed so that the shape comes out as it is named.
//
//   vornak-pattern PATTERN [options]      (ring, fan, wall, stream, spiral)
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "options.h"
#include "pattern.h"
#include "patternCommand.h"

namespace {

int usage(const std::string &message)
{
    std::fprintf(stderr, "vornak-pattern: error: %s\n", message.c_str());
    return 2;
}

// A whole number written out, which the parser cannot hold when it is too large.
bool isWholeNumber(const std::string &word)
{
    std::size_t digits = word.find_first_not_of("+-") == 1 ? 1 : 0;
    return word.size() > digits && word.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The parser's "Could not convert: --count = x" in this tool's words: a whole number
// too large for it is out of the option's range, which is said.
std::string notANumber(const std::string &what)
{
    std::string option, word;
    if (!unconverted(what, option, word)) return what;
    const wholeRange *range = wholeRangeOf(option);
    if (range != nullptr && isWholeNumber(word)) return wholeRangeMessage(*range, word);
    return option + " needs a number, not '" + word + "'";
}

// The parser's "not expected" words, with the option the first was a slip of.
std::string unexpected(const CLI::ExtrasError &e, const patternCommands &patterns)
{
    std::string hint = patterns.didYouMean(patterns.untaken());
    if (!hint.empty()) return std::string(e.what()) + "; " + hint;
    return std::string(e.what()) + " (vornak-pattern PATTERN --help lists its options)";
}

} // namespace

int main(int argc, char **argv)
{
    CLI::App app;
    patternCommands patterns(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::RequiredError &) {
        return usage("name a pattern: " + patternNames(" or ") + " (--help shows each)");
    } catch (const CLI::ConversionError &e) {
        return usage(notANumber(e.what()));
    } catch (const CLI::ExtrasError &e) {
        return usage(unexpected(e, patterns));
    } catch (const CLI::ParseError &e) {
        return usage(e.what());
    }
    patternLines made = patterns.make();
    if (!made.error.empty()) return usage(made.error);
    std::cout << patternText(made);
    return 0;
}
