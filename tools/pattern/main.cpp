// main.cpp: vornak-pattern, a bullet pattern printed as stage lines, ready to paste
// into a stage: a comment line naming the pattern and its options first, then the
// lines, paired and timed so that the shape comes out as it is named.
//
//   vornak-pattern PATTERN [options]      (ring, fan, wall, stream, spiral)
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "pattern.h"

namespace {

int usage(const std::string &message)
{
    std::fprintf(stderr, "vornak-pattern: error: %s\n", message.c_str());
    return 2;
}

// The parser's "Could not convert: --count = x" in this tool's words.
std::string notANumber(const std::string &what)
{
    const std::string head = "Could not convert: ";
    std::size_t equals = what.find(" = ");
    if (what.rfind(head, 0) != 0 || equals == std::string::npos) return what;
    return what.substr(head.size(), equals - head.size()) + " needs a number, not '" + what.substr(equals + 3) + "'";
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

CLI::App *ring(CLI::App &app, ringOptions &o)
{
    CLI::App *sub = app.add_subcommand("ring", "bullets round a centre, all out at once and round");
    sub->add_option("--count", o.count, "bullets in the ring")->capture_default_str();
    sub->add_option("--x", o.x, "the centre")->capture_default_str();
    sub->add_option("--y", o.y, "the centre")->capture_default_str();
    sub->add_option("--speed", o.speed, "pixels a frame")->capture_default_str();
    sub->add_option("--angle", o.angle, "the first bullet's (default: half the step, so that none flies level)");
    sub->add_option("--radius", o.radius, "how far from the centre they start")->capture_default_str();
    sub->add_option("--size", o.size, "each bullet's size")->capture_default_str();
    return sub;
}

CLI::App *fan(CLI::App &app, fanOptions &o)
{
    CLI::App *sub = app.add_subcommand("fan", "bullets from a point aimed at another, over a spread");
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

CLI::App *wall(CLI::App &app, wallOptions &o)
{
    CLI::App *sub = app.add_subcommand("wall", "a row falling together, with a gap");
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

CLI::App *stream(CLI::App &app, streamOptions &o)
{
    CLI::App *sub = app.add_subcommand("stream", "one bullet every few frames from a point");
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

CLI::App *spiral(CLI::App &app, spiralOptions &o)
{
    CLI::App *sub = app.add_subcommand("spiral", "a ring of arms turning a step each frame");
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

int main(int argc, char **argv)
{
    CLI::App app{"Prints a bullet pattern as stage lines, ready to paste into a stage: a comment naming the\n"
                 "pattern and its options, then the lines, paired and timed so that the shape comes out as named.",
                 "vornak-pattern"};
    app.require_subcommand(1);
    ringOptions ringWith;
    fanOptions fanWith;
    wallOptions wallWith;
    streamOptions streamWith;
    spiralOptions spiralWith;
    CLI::App *ringCommand = ring(app, ringWith), *fanCommand = fan(app, fanWith), *wallCommand = wall(app, wallWith),
             *streamCommand = stream(app, streamWith), *spiralCommand = spiral(app, spiralWith);
    // After the patterns, so that their own help does not repeat the list.
    app.footer(helpFooter());
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::RequiredError &) {
        return usage("name a pattern: ring, fan, wall, stream or spiral (--help shows each)");
    } catch (const CLI::ConversionError &e) {
        return usage(notANumber(e.what()));
    } catch (const CLI::ExtrasError &e) {
        return usage(std::string(e.what()) + " (vornak-pattern PATTERN --help lists its options)");
    } catch (const CLI::ParseError &e) {
        return usage(e.what());
    }
    patternLines made = ringCommand->parsed()     ? ringPattern(ringWith)
                        : fanCommand->parsed()    ? fanPattern(fanWith)
                        : wallCommand->parsed()   ? wallPattern(wallWith)
                        : streamCommand->parsed() ? streamPattern(streamWith)
                        : spiralCommand->parsed() ? spiralPattern(spiralWith)
                                                  : patternLines{};
    if (!made.error.empty()) return usage(made.error);
    std::cout << patternText(made);
    return 0;
}
