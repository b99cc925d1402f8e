// figureWords.cpp: the figures written out, and read back from JSON.
#include "figureWords.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "../../stageFormat/shortestFloat.h"
#include "../run/moment.h"

namespace {

// The gap as few digits as read back as itself: 8, 2.5, 0.25.
std::string pixelsText(float pixels) { return shortestFloat(pixels); }

// Reads a member as an int only when it is a JSON integer from 0 to 2147483647. A missing member,
// a float such as 3.0, a string or a negative number gives false and leaves out untouched.
bool readInt(const nlohmann::ordered_json &json, const char *name, int &out)
{
    auto found = json.find(name);
    if (found == json.end() || !found->is_number_integer()) return false;
    long long value = found->get<long long>();
    if (value < 0 || value > 2147483647LL) return false;
    out = static_cast<int>(value);
    return true;
}

bool readCloseCall(const nlohmann::ordered_json &json, std::optional<closeCall> &out)
{
    // A null closestCall means the run had no close call, as figuresJson writes it, so it succeeds
    // and clears out.
    if (json.is_null()) {
        out.reset();
        return true;
    }
    auto pixels = json.find("pixels");
    closeCall call;
    // Pixels may be an integer or a float, since figuresJson writes whole gaps such as 8 as
    // integers; the frame must pass readInt.
    if (!json.is_object() || pixels == json.end() || !pixels->is_number() || !readInt(json, "frame", call.frame))
        return false;
    // Read as a double and narrowed to float, which gives back the float whose shortest digits
    // were written.
    call.pixels = static_cast<float>(pixels->get<double>());
    out = call;
    return true;
}

} // namespace

std::vector<std::string> figureLines(const runFigures &figures)
{
    std::string closest = "closest call: none";
    if (figures.closest)
        closest = "closest call: " + pixelsText(figures.closest->pixels) + " px, at " +
                  preciseClockText(figures.closest->frame);
    return {
        "time survived: " + preciseClockText(figures.frames),
        "kills: " + std::to_string(figures.kills),
        "grazes: " + std::to_string(figures.grazes),
        "shots: " + std::to_string(figures.shotsFired) + " fired, " + std::to_string(figures.shotsHit) + " hit",
        closest,
    };
}

nlohmann::ordered_json figuresJson(const runFigures &figures)
{
    nlohmann::ordered_json closest = nullptr;
    if (figures.closest) {
        // The same digits as the words: 8, not 8.0; 2.5, not 2.5000000953674316.
        double pixels = std::strtod(pixelsText(figures.closest->pixels).c_str(), nullptr);
        closest = {
            {"pixels", pixels}, {"frame", figures.closest->frame}, {"time", preciseClockText(figures.closest->frame)}};
        // A whole gap is stored as an integer, so 8.0 is written as 8; readCloseCall accepts
        // either form.
        if (pixels == std::floor(pixels)) closest["pixels"] = static_cast<long long>(pixels);
    }
    return {
        {"frames", figures.frames},
        {"time", preciseClockText(figures.frames)},
        {"kills", figures.kills},
        {"grazes", figures.grazes},
        {"shots", {{"fired", figures.shotsFired}, {"hit", figures.shotsHit}}},
        {"closestCall", closest},
    };
}

bool figuresFromJson(const nlohmann::ordered_json &json, runFigures &out)
{
    runFigures read;
    // Only the counts are read. The time strings figuresJson writes beside them are not, so a time
    // that disagrees with frames is ignored.
    if (!json.is_object() || !readInt(json, "frames", read.frames) || !readInt(json, "kills", read.kills) ||
        !readInt(json, "grazes", read.grazes))
        return false;
    auto shots = json.find("shots");
    auto closest = json.find("closestCall");
    if (shots == json.end() || !shots->is_object() || !readInt(*shots, "fired", read.shotsFired) ||
        !readInt(*shots, "hit", read.shotsHit) || closest == json.end() || !readCloseCall(*closest, read.closest))
        return false;
    out = read;
    return true;
}
