// patternCommand.h: a pattern's command line ("ring --count 12 --y 150"), declared
// once for vornak-pattern and for the author's page: each pattern a subcommand of a
// CLI11 app, with its options and their defaults.
#pragma once

#include <string>

#include "pattern.h"

namespace CLI {
class App;
}

// Every pattern's options, declared on `app`, which becomes vornak-pattern's command
// line (its name, description, one pattern required, the list of patterns under its
// help); after a parse, the pattern it named.
class patternCommands {
public:
    explicit patternCommands(CLI::App &app);
    patternCommands(const patternCommands &) = delete;
    patternCommands &operator=(const patternCommands &) = delete;

    // The lines of the pattern the parse named; no lines and no error when it named none.
    patternLines make() const;

    // The first word the pattern the parse named took for no option, or empty.
    std::string untaken() const;

    // "did you mean --count?" when WORD ("--cout", "count") is a slip of an option of
    // the pattern the parse named ("--spread or --speed?" when two are as near); empty
    // when none is near.
    std::string didYouMean(const std::string &word) const;

private:
    const CLI::App *named() const;

    ringOptions ring;
    fanOptions fan;
    wallOptions wall;
    streamOptions stream;
    spiralOptions spiral;
    CLI::App *ringCommand, *fanCommand, *wallCommand, *streamCommand, *spiralCommand;
};

// The patterns' names for a message: "ring, fan, wall, stream" then `beforeLast`
// then "spiral".
std::string patternNames(const std::string &beforeLast);

// The parser's "Could not convert: --count = x" as the option and the word; false
// for any other message.
bool unconverted(const std::string &what, std::string &option, std::string &word);
