// layout.cpp: pairs and waits. Each frame has two reads: a bullet on the second read
// carries the `&` mark, and a wait is as long as it takes to reach the frame the
// next bullet is meant for.
#include "layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../../headers/rules.h"

namespace {

// A bullet leaves only past the rows bulletTop and bulletBottom; the checker warns
// about one that stays a minute, so a nearly level one is given the least vertical
// speed that takes it off in 50 seconds.
constexpr double leaveWithin = 50 * framesPerSecond;

bool nudge(plannedBullet &b, double startY)
{
    double down = bulletBottom - startY, up = startY - bulletTop;
    double needed = (b.momentumY < 0 ? up : down) / leaveWithin;
    if (std::fabs(b.momentumY) >= needed) return false;
    // Rounded up at the third decimal, as the line will hold it.
    needed = std::ceil(needed * 1000) / 1000;
    b.momentumY = b.momentumY < 0 ? -needed : needed;
    return true;
}

std::string bulletLine(const plannedBullet &b, double x, double y, bool marked)
{
    return std::string(marked ? "&" : "") + std::string(bulletType) + "/" + stageNumber(x) + "/" + stageNumber(y) +
           "/" + std::to_string(b.size) + "/" + stageNumber(b.momentumX) + "/" + stageNumber(b.momentumY);
}

} // namespace

std::string stageNumber(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string patternComment(const std::string &name, const std::vector<std::pair<std::string, double>> &options)
{
    std::string text = "# vornak-pattern " + name;
    for (const auto &[option, value] : options) text += " --" + option + " " + stageNumber(value);
    return text;
}

laidOut layOut(std::vector<plannedBullet> bullets, int lastFrame)
{
    laidOut out;
    int frame = 0, read = 0; // the frame being read, and its reads used (0 or 1)
    auto waitUntil = [&](int wanted) {
        if (wanted <= frame) return;
        out.lines.push_back("Sleep/" + std::to_string(2 * (wanted - frame) - read));
        frame = wanted;
        read = 0;
    };
    for (plannedBullet &b : bullets) {
        waitUntil(b.born);
        double late = frame - b.born;
        if (nudge(b, b.y + late * b.momentumY)) ++out.nudged;
        out.lines.push_back(bulletLine(b, b.x + late * b.momentumX, b.y + late * b.momentumY, read == 1));
        if (++read == 2) {
            read = 0;
            ++frame;
        }
    }
    waitUntil(std::max(lastFrame, frame + read));
    out.frames = frame;
    return out;
}
