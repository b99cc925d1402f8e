// quadSampler.cpp: the inverse of raylib's DrawTexturePro: each pixel centre is taken
// back into the quad's own space and from there to a texel.
#include "quadSampler.h"

#include <algorithm>
#include <cmath>

namespace {

bool allFinite(const texturedQuad &q)
{
    const float values[] = {q.source.x, q.source.y, q.source.width, q.source.height, q.dest.x,   q.dest.y,
                            q.dest.width, q.dest.height, q.origin.x, q.origin.y, q.rotation};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Floors and wraps into 0..size-1, as GL_REPEAT does.
int wrap(double u, int size)
{
    double cell = std::floor(u);
    double m = std::fmod(cell, static_cast<double>(size));
    if (m < 0) m += size;
    return static_cast<int>(m);
}

struct bounds {
    int x0, y0, x1, y1; // pixels x0..x1-1, y0..y1-1
};

// The pixels whose centres may lie inside the rotated quad, clipped to the canvas.
bounds pixelBounds(const texturedQuad &q, double c, double s, int width, int height)
{
    double xs[4], ys[4];
    const double lx[4] = {0, q.dest.width, 0, q.dest.width};
    const double ly[4] = {0, 0, q.dest.height, q.dest.height};
    for (int i = 0; i < 4; ++i) {
        double dx = lx[i] - q.origin.x, dy = ly[i] - q.origin.y;
        xs[i] = q.dest.x + dx * c - dy * s;
        ys[i] = q.dest.y + dx * s + dy * c;
    }
    auto first = [](double v, int limit) { return static_cast<int>(std::clamp(std::ceil(v - 0.5), 0.0, double(limit))); };
    return {first(*std::min_element(xs, xs + 4), width), first(*std::min_element(ys, ys + 4), height),
            first(*std::max_element(xs, xs + 4), width), first(*std::max_element(ys, ys + 4), height)};
}

} // namespace

bool sampleQuad(const Image &texture, texturedQuad q, int width, int height, std::vector<Color> &pixels,
                Rectangle &placed)
{
    if (texture.data == nullptr || !allFinite(q)) return false;
    bool flipX = q.source.width < 0;
    if (flipX) q.source.width = -q.source.width;
    if (q.source.height < 0) q.source.y -= q.source.height;
    q.dest.width = std::fabs(q.dest.width);
    q.dest.height = std::fabs(q.dest.height);
    if (q.dest.width == 0 || q.dest.height == 0) return false;

    double angle = q.rotation * (PI / 180.0);
    double c = q.rotation == 0 ? 1 : std::cos(angle), s = q.rotation == 0 ? 0 : std::sin(angle);
    bounds b = pixelBounds(q, c, s, width, height);
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return false;

    int w = b.x1 - b.x0, h = b.y1 - b.y0;
    pixels.assign(static_cast<std::size_t>(w) * h, Color{0, 0, 0, 0});
    const Color *texels = static_cast<const Color *>(texture.data);
    double stepU = q.source.width / q.dest.width, stepV = q.source.height / q.dest.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double px = b.x0 + x + 0.5 - q.dest.x, py = b.y0 + y + 0.5 - q.dest.y;
            double lx = px * c + py * s + q.origin.x, ly = -px * s + py * c + q.origin.y;
            if (lx < 0 || ly < 0 || lx >= q.dest.width || ly >= q.dest.height) continue;
            double u = flipX ? q.source.x + q.source.width - lx * stepU : q.source.x + lx * stepU;
            int tx = wrap(u, texture.width), ty = wrap(q.source.y + ly * stepV, texture.height);
            pixels[static_cast<std::size_t>(y) * w + x] = texels[static_cast<std::size_t>(ty) * texture.width + tx];
        }
    }
    placed = {static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(w), static_cast<float>(h)};
    return true;
}
