// patternCommand.cpp: the declaration of every pattern's options. A pattern's
// subcommand is described as the list of patterns describes it.
#include "patternCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "stageFormat/editDistance.h"

namespace {

const char *toolWhat =
    "Prints a bullet pattern as stage lines, ready to paste into a stage: a comment naming the\n"
    "pattern and its options, then the lines, paired and timed so that the shape comes out as named.";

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

// An option's name without its dashes: "count" for --count.
std::string bare(const std::string &word) { return word.substr(std::min(word.find_first_not_of('-'), word.size())); }

// The edits a slip of NAME may have: none for one or two letters, one for three to
// five, two for more.
std::size_t slack(const std::string &name) { return std::min<std::size_t>(name.size() / 3, 2); }

// The description is the allPatterns entry with the same name, and stays empty when none matches.
CLI::App *command(CLI::App &app, const std::string &name)
{
    std::string what;
    for (const patternInfo &p : allPatterns())
        if (name == p.name) what = p.what;
    return app.add_subcommand(name, what);
}

// Each option writes straight into the struct it is bound to, so that struct must outlive the
// parse. --angle alone shows no captured default, because its default of -1 only means half a
// step, which the help says in words.
CLI::App *declare(CLI::App &app, ringOptions &o)
{
    CLI::App *sub = command(app, "ring");
    sub->add_option("--count", o.count, "bullets in the ring")->capture_default_str();
    sub->add_option("--x", o.x, "the centre")->capture_default_str();
    sub->add_option("--y", o.y, "the centre")->capture_default_str();
    sub->add_option("--speed", o.speed, "pixels a frame")->capture_default_str();
    sub->add_option("--angle", o.angle, "the first bullet's (default: half the step, so that none flies level)");
    sub->add_option("--radius", o.radius, "how far from the centre they start")->capture_default_str();
    sub->add_option("--size", o.size, "each bullet's size")->capture_default_str();
    return sub;
}

CLI::App *declare(CLI::App &app, fanOptions &o)
{
    CLI::App *sub = command(app, "fan");
    sub->add_option("--count", o.count, "bullets in the fan")->capture_default_str();
    sub->add_option("--x", o.x, "where they leave from")->capture_default_str();
    sub->add_option("--y", o.y, "where they leave from")->capture_default_str();
    sub->add_option("--at-x", o.atX, "what the middle aims at (the ship's start)")->capture_default_str();
    sub->add_option("--at-y", o.atY, "what the middle aims at")->capture_default_str();
    sub->add_option("--spread", o.spread, "degrees from the first bullet to the last")->capture_default_str();
    sub->add_option("--speed", o.speed, "pixels a frame")->capture_default_str();
    sub->add_option("--size", o.size, "each bullet's size")->capture_default_str();
    return sub;
}

CLI::App *declare(CLI::App &app, wallOptions &o)
{
    CLI::App *sub = command(app, "wall");
    sub->add_option("--from-x", o.fromX, "the row's left end")->capture_default_str();
    sub->add_option("--to-x", o.toX, "the row's right end")->capture_default_str();
    sub->add_option("--spacing", o.spacing, "pixels between bullets")->capture_default_str();
    sub->add_option("--y", o.y, "where the row starts")->capture_default_str();
    sub->add_option("--speed", o.speed, "pixels a frame, down")->capture_default_str();
    sub->add_option("--gap-x", o.gapX, "the middle of the gap")->capture_default_str();
    sub->add_option("--gap-width", o.gapWidth, "the gap's width; 0 closes the wall")->capture_default_str();
    sub->add_option("--size", o.size, "each bullet's size")->capture_default_str();
    return sub;
}

CLI::App *declare(CLI::App &app, streamOptions &o)
{
    CLI::App *sub = command(app, "stream");
    sub->add_option("--x", o.x, "where they leave from")->capture_default_str();
    sub->add_option("--y", o.y, "where they leave from")->capture_default_str();
    sub->add_option("--angle", o.angle, "the first bullet's")->capture_default_str();
    sub->add_option("--turn", o.turn, "degrees added for each bullet")->capture_default_str();
    sub->add_option("--speed", o.speed, "pixels a frame")->capture_default_str();
    sub->add_option("--every", o.every, "frames between bullets")->capture_default_str();
    sub->add_option("--seconds", o.seconds, "how long it lasts")->capture_default_str();
    sub->add_option("--size", o.size, "each bullet's size")->capture_default_str();
    return sub;
}

CLI::App *declare(CLI::App &app, spiralOptions &o)
{
    CLI::App *sub = command(app, "spiral");
    sub->add_option("--x", o.x, "the centre")->capture_default_str();
    sub->add_option("--y", o.y, "the centre")->capture_default_str();
    sub->add_option("--arms", o.arms, "bullets in each ring; more than 2 take a frame for each two")
        ->capture_default_str();
    sub->add_option("--angle", o.angle, "the first arm's")->capture_default_str();
    sub->add_option("--step", o.step, "degrees it turns a frame")->capture_default_str();
    sub->add_option("--speed", o.speed, "pixels a frame")->capture_default_str();
    sub->add_option("--seconds", o.seconds, "how long it lasts")->capture_default_str();
    sub->add_option("--size", o.size, "each bullet's size")->capture_default_str();
    return sub;
}

} // namespace

// The subcommands are added in the order ring, fan, wall, stream, spiral, and help lists them in
// that order.
patternCommands::patternCommands(CLI::App &app)
    : ringCommand(declare(app, ring)), fanCommand(declare(app, fan)), wallCommand(declare(app, wall)),
      streamCommand(declare(app, stream)), spiralCommand(declare(app, spiral))
{
    app.name("vornak-pattern");
    app.description(toolWhat);
    // With exactly one pattern required, a command line that names none makes parse throw
    // CLI::RequiredError, which both callers turn into their message.
    app.require_subcommand(1);
    // After the patterns, so that their own help does not repeat the list.
    app.footer(helpFooter());
}

// The first pattern the parse reached, or null before any parse or when none was named.
const CLI::App *patternCommands::named() const
{
    for (const CLI::App *command : {ringCommand, fanCommand, wallCommand, streamCommand, spiralCommand})
        if (command->parsed()) return command;
    return nullptr;
}

// The first word the named pattern's parse left over; empty when there is none or when no pattern
// was named.
std::string patternCommands::untaken() const
{
    const CLI::App *command = named();
    return command == nullptr || command->remaining().empty() ? "" : command->remaining().front();
}

// Each long option of the named pattern, --help aside, is compared by edit distance to the word,
// dashes removed. "--cont" is one edit from "--count", and slack("count") is 1, so it is offered;
// a one-letter option such as --x is offered only for the exact word. A nearer option replaces
// those found so far, and an equal one is joined with " or ": "--at-z" gives "did you mean --at-x
// or --at-y?".
std::string patternCommands::didYouMean(const std::string &word) const
{
    const CLI::App *command = named();
    if (command == nullptr) return "";
    std::string nearest;
    std::size_t least = 0;
    for (const CLI::Option *option : command->get_options()) {
        std::string name = option->get_name(false, false);
        // get_name(false, false) gives the option's long name with its dashes; any name without
        // "--" is skipped.
        if (name.rfind("--", 0) != 0 || name == "--help") continue;
        std::size_t distance = editDistance(bare(word), bare(name));
        if (distance > slack(bare(name)) || (!nearest.empty() && distance > least)) continue;
        nearest = !nearest.empty() && distance == least ? nearest + " or " + name : name;
        least = distance;
    }
    return nearest.empty() ? "" : "did you mean " + nearest + "?";
}

// Only the first parsed pattern is made; when none was parsed, the result has no lines and no
// error.
patternLines patternCommands::make() const
{
    if (ringCommand->parsed()) return ringPattern(ring);
    if (fanCommand->parsed()) return fanPattern(fan);
    if (wallCommand->parsed()) return wallPattern(wall);
    if (streamCommand->parsed()) return streamPattern(stream);
    if (spiralCommand->parsed()) return spiralPattern(spiral);
    return {};
}

// For five names a to e with " or ", this gives "a, b, c, d or e"; a single name comes out alone.
std::string patternNames(const std::string &beforeLast)
{
    const std::vector<patternInfo> &patterns = allPatterns();
    std::string names;
    for (std::size_t i = 0; i < patterns.size(); ++i)
        names += (i == 0 ? "" : i + 1 == patterns.size() ? beforeLast : ", ") + std::string(patterns[i].name);
    return names;
}

// From "Could not convert: --count = x" this takes "--count" as the option and "x" as the word,
// splitting at the first " = ". When the head or the " = " is missing, it returns false and leaves
// both outputs untouched.
bool unconverted(const std::string &what, std::string &option, std::string &word)
{
    const std::string head = "Could not convert: ";
    std::size_t equals = what.find(" = ");
    if (what.rfind(head, 0) != 0 || equals == std::string::npos) return false;
    option = what.substr(head.size(), equals - head.size());
    word = what.substr(equals + 3);
    return true;
}
