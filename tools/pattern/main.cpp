// main.cpp: vornak-pattern, a bullet pattern printed as stage lines, ready to paste
// into a stage: a comment line naming the pattern and its options first, then the
// lines, paired and timed so that the shape comes out as it is named.
//
//   vornak-pattern PATTERN [options]      (ring, fan, wall, stream, spiral)
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "pattern.h"
#include "patternCommand.h"

namespace {

int usage(const std::string &message)
{
    std::fprintf(stderr, "vornak-pattern: error: %s\n", message.c_str());
    return 2;
}

// The parser's "Could not convert: --count = x" in this tool's words.
std::string notANumber(const std::string &what)
{
    std::string option, word;
    return unconverted(what, option, word) ? option + " needs a number, not '" + word + "'" : what;
}

std::string helpFooter()
{
    std::string text = "Patterns:\n";
    for (const patternInfo &p : allPatterns()) {
        text += "  " + std::string(p.name) + ": " + p.what + "\n      " + p.example + "\n";
    }
    text += "Angles are degrees, 0 pointing right and 90 straight down; speeds are pixels a frame.\n"
            "Each pattern starts on a frame's first read (after an even number of units) and ends on a\n"
            "frame's last, so the lines after it pair as before. `vornak-pattern PATTERN --help` lists its options.";
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    CLI::App app{"Prints a bullet pattern as stage lines, ready to paste into a stage: a comment naming the\n"
                 "pattern and its options, then the lines, paired and timed so that the shape comes out as named.",
                 "vornak-pattern"};
    app.require_subcommand(1);
    patternCommands patterns(app);
    // After the patterns, so that their own help does not repeat the list.
    app.footer(helpFooter());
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
        return usage(std::string(e.what()) + " (vornak-pattern PATTERN --help lists its options)");
    } catch (const CLI::ParseError &e) {
        return usage(e.what());
    }
    patternLines made = patterns.make();
    if (!made.error.empty()) return usage(made.error);
    std::cout << patternText(made);
    return 0;
}
