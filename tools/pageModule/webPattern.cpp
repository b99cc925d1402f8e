// webPattern.cpp: the pattern library for the author's page, in the checker's wasm
// module. The page hands it the words of a vornak-pattern command line ("ring --count
// 12 --y 150") and gets back, as JSON, the pattern's lines as vornak-pattern prints
// them, or the one thing wrong with the words. The words are read by vornak-pattern's
// own declaration of the options (patternCommand.h); only the messages are the page's.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <string>
#include <vector>

#include "../pattern/pattern.h"
#include "../pattern/patternCommand.h"
#include "tools/pageModule/jsonText.h"

namespace {

patternLines failed(const std::string &problem)
{
    patternLines none;
    none.error = problem;
    return none;
}

// A word that is not a number, or a fraction where a whole number goes.
std::string notANumber(const std::string &what)
{
    std::string option, word;
    if (!unconverted(what, option, word)) return what;
    char *end = nullptr;
    std::strtod(word.c_str(), &end);
    if (!word.empty() && *end == '\0') return option + " takes a whole number";
    return option + " takes a number, not '" + word + "'";
}

// The parser's "--count: 1 required INT missing" as the page says it.
std::string noValue(const std::string &what)
{
    std::size_t colon = what.find(": ");
    bool missing = what.size() > 8 && what.compare(what.size() - 8, 8, " missing") == 0;
    return colon != std::string::npos && missing ? what.substr(0, colon) + " needs a value" : what;
}

// The words parsed: the first that no option of the pattern takes, or no pattern.
patternLines madeOrRefused(const CLI::App &app, const patternCommands &patterns)
{
    std::vector<CLI::App *> named = app.get_subcommands();
    if (!named.empty() && !named.front()->remaining().empty())
        return failed("no option " + named.front()->remaining().front() + " here");
    if (!named.empty()) return patterns.make();
    std::string name = app.remaining().empty() ? "" : app.remaining().front();
    return failed("no pattern '" + name + "' (" + patternNames(", ") + ")");
}

patternLines makePattern(const std::string &command)
{
    CLI::App app;
    app.set_help_flag(); // the page has no help: --help is a word no pattern takes
    app.allow_extras();  // the patterns inherit it: a word they do not take is said as the page says it
    app.require_subcommand(0, 1);
    patternCommands patterns(app);
    try {
        app.parse(command, false);
    } catch (const CLI::ConversionError &e) {
        return failed(notANumber(e.what()));
    } catch (const CLI::ArgumentMismatch &e) {
        return failed(noValue(e.what()));
    } catch (const CLI::ParseError &e) {
        return failed(e.what());
    }
    return madeOrRefused(app, patterns);
}

std::string reply;

} // namespace

// {"text": the lines, one a line} or {"error": what is wrong}; valid until the next call.
extern "C" const char *vornakPattern(const char *command)
{
    patternLines pattern = makePattern(command);
    reply = pattern.error.empty() ? "{\"text\":" + jsonText(patternText(pattern)) + "}"
                                  : "{\"error\":" + jsonText(pattern.error) + "}";
    return reply.c_str();
}
