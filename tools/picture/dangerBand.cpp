// dangerBand.cpp: a hostile bullet is drawn centred on its position with its size
// as width, and the game tests it as a square reaching its size each way from its
// centre: that square is what the band marks, when it meets the ship's rows.
#include "dangerBand.h"

#include <algorithm>
#include <cmath>

namespace {

const Color bandBackground = {16, 16, 24, 255};
const Color tickColor = {70, 70, 90, 255};

// Columns first..last-1 of a row of `width`, from a span in window pixels.
void markSpan(std::vector<unsigned char> &row, double left, double right, unsigned char mark)
{
    if (!(right > left)) return;
    double width = static_cast<double>(row.size());
    int first = static_cast<int>(std::clamp(std::floor(left), 0.0, width));
    int last = static_cast<int>(std::clamp(std::ceil(right), 0.0, width));
    for (int x = first; x < last; ++x) row[x] = std::max(row[x], mark);
}

} // namespace

bool dangerBand::beginFrame(const frameStart &start)
{
    collecting = !start.runOver;
    width = start.width;
    row.assign(static_cast<std::size_t>(width), 0);
    return false;
}

void dangerBand::onCall(const traceCall &call)
{
    if (!collecting || call.name != "DrawTexturePro") return;
    double x = call.real(5), y = call.real(6), size = call.real(7);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(size)) return;
    if (call.text(0) == hostileBulletTexture) {
        bool meets = y + size >= shipRow - grazeReach && y - size <= shipRow + grazeReach;
        if (meets) markSpan(row, x - size, x + size, 1);
    } else if (isShipTexture(call.text(0))) {
        markSpan(row, x - 1.5, x + 1.5, 2);
    }
}

void dangerBand::endFrame(const frameEnd &end, const Image *)
{
    if (!end.gameplay) return;
    if (kept() >= std::clamp<std::size_t>(mostPixels / row.size(), 1, mostRows))
        dropped++;
    else
        rows.insert(rows.end(), row.begin(), row.end());
}

Image dangerBand::compose(const traceSummary &summary, frameRenderer &renderer, long long fromFrame) const
{
    if (rows.empty() || width == 0) return Image{};
    int height = static_cast<int>(rows.size() / static_cast<std::size_t>(width));
    Image band = GenImageColor(width, height, bandBackground);
    Color *pixels = static_cast<Color *>(band.data);
    // A faint line every 10 seconds, with its time, so that a moment can be found.
    int fps = summary.framesPerSecond;
    long long tick = 10LL * fps;
    for (long long y = (tick - fromFrame % tick) % tick; y < height; y += tick) {
        ImageDrawRectangle(&band, 0, static_cast<int>(y), width, 1, tickColor);
        renderer.drawText(band, clockText(fromFrame + y, fps), {4, float(y) + 2}, 15, tickColor);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == 1) pixels[i] = bulletColor;
        if (rows[i] == 2) pixels[i] = shipColor;
    }
    return band;
}
