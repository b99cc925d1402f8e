// webPattern.cpp: the pattern library for the author's page, in the checker's wasm
// module. The page hands it the words of a vornak-pattern command line ("ring --count
// 12 --y 150") and gets back, as JSON, the pattern's lines as vornak-pattern prints
// them, its help as vornak-pattern's --help says it ("--help", "ring --help"), or the
// one thing wrong with the words. The words are read by vornak-pattern's
// own declaration of the options (patternCommand.h); only the messages are the page's.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <string>

#include "../pattern/pattern.h"
#include "../pattern/patternCommand.h"
#include "tools/pageModule/jsonText.h"

namespace {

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

// A reply: {"text": the lines}, {"help": vornak-pattern's help} or {"error": what is wrong}.
std::string replyOf(const char *key, const std::string &what)
{
    return std::string("{\"") + key + "\":" + jsonText(what) + "}";
}
std::string refused(const std::string &problem) { return replyOf("error", problem); }

// A word no option of the pattern takes, with the option it is a slip of.
std::string untakenWord(const patternCommands &patterns)
{
    std::string word = patterns.untaken(), hint = patterns.didYouMean(word);
    return "no option " + word + " here" + (hint.empty() ? "" : "; " + hint);
}

// The words parsed: the lines, or the first word that no option of the pattern takes.
std::string madeOrRefused(const patternCommands &patterns)
{
    if (!patterns.untaken().empty()) return refused(untakenWord(patterns));
    patternLines made = patterns.make();
    return made.error.empty() ? replyOf("text", patternText(made)) : refused(made.error);
}

std::string noPattern(const CLI::App &app)
{
    std::string name = app.remaining().empty() ? "" : app.remaining().front();
    return refused("no pattern '" + name + "' (" + patternNames(", ") + ")");
}

std::string replyTo(const std::string &command)
{
    CLI::App app;
    app.allow_extras(); // the patterns inherit it: a word they do not take is said as the page says it
    patternCommands patterns(app);
    try {
        app.parse(command, false);
    } catch (const CLI::CallForHelp &) {
        return replyOf("help", app.help());
    } catch (const CLI::RequiredError &) {
        return noPattern(app);
    } catch (const CLI::ConversionError &e) {
        return refused(notANumber(e.what()));
    } catch (const CLI::ArgumentMismatch &e) {
        return refused(noValue(e.what()));
    } catch (const CLI::ParseError &e) {
        return refused(e.what());
    }
    return madeOrRefused(patterns);
}

std::string reply;

} // namespace

// The reply to a command's words; valid until the next call.
extern "C" const char *vornakPattern(const char *command)
{
    reply = replyTo(command);
    return reply.c_str();
}
