// quadSampler.cpp: the inverse of raylib's DrawTexturePro: each pixel centre is taken
// back into the quad's own space and from there to a texel.
#include "quadSampler.h"

#include <algorithm>
#include <cmath>

namespace {

// A NaN or infinite field would reach the floors and integer casts below, so such a quad draws
// nothing.
bool allFinite(const texturedQuad &q)
{
    const float values[] = {q.source.x,   q.source.y,    q.source.width, q.source.height, q.dest.x,  q.dest.y,
                            q.dest.width, q.dest.height, q.origin.x,     q.origin.y,      q.rotation};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Floors and wraps into 0..size-1, as GL_REPEAT does.
int wrap(double u, int size)
{
    double cell = std::floor(u);
    // Most coordinates fall inside the texture and skip the fmod.
    if (cell >= 0 && cell < size) return static_cast<int>(cell);
    double m = std::fmod(cell, static_cast<double>(size));
    // fmod keeps the sign of cell, so a negative remainder is moved up. For example, u = -0.3 with
    // size 4 floors to -1, fmod gives -1, and the texel is 3.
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
    // These are the four corners in the quad's own space. Each is shifted by origin, then turned
    // by the cosine c and sine s about (dest.x, dest.y).
    const double lx[4] = {0, q.dest.width, 0, q.dest.width};
    const double ly[4] = {0, 0, q.dest.height, q.dest.height};
    for (int i = 0; i < 4; ++i) {
        double dx = lx[i] - q.origin.x, dy = ly[i] - q.origin.y;
        xs[i] = q.dest.x + dx * c - dy * s;
        ys[i] = q.dest.y + dx * s + dy * c;
    }
    auto first = [](double v, int limit) {
        // Pixel k's centre is k + 0.5, so the first centre at or past v is ceil(v - 0.5); v = 2.3
        // gives 2. On the maximum the same formula gives the exclusive end: v = 4.5 gives 4,
        // because centre 4.5 is not inside. Clamping in double keeps huge values away from the int
        // cast.
        return static_cast<int>(std::clamp(std::ceil(v - 0.5), 0.0, double(limit)));
    };
    return {first(*std::min_element(xs, xs + 4), width), first(*std::min_element(ys, ys + 4), height),
            first(*std::max_element(xs, xs + 4), width), first(*std::max_element(ys, ys + 4), height)};
}

// As the GPU does it: from the quad's own coordinate (0 to its size) to a texture
// coordinate from 0 to 1, in single precision, and from there to a texel.
int texelOf(double local, float size, float from, float length, int texels, bool flip)
{
    // Example: local 3.5 of size 8 gives t = 0.4375. Source x 16 and width 16 on a 64-texel
    // texture give t0 = 0.25 and t1 = 0.5, so the result is 0.359375 * 64 = 23, texel 23.
    float t = static_cast<float>(local / size);
    float t0 = from / texels, t1 = (from + length) / texels;
    // Swapping the ends makes the source read from right to left.
    if (flip) std::swap(t0, t1);
    return wrap((t0 + (t1 - t0) * t) * texels, texels);
}

// With no rotation, a column's texel is the same on every row and a row's on every
// column: each is worked out once.
void sampleUpright(const Image &texture, const texturedQuad &q, bool flipX, const bounds &b, std::vector<Color> &out)
{
    int w = b.x1 - b.x0, h = b.y1 - b.y0;
    std::vector<int> columns(static_cast<std::size_t>(w), -1);
    for (int x = 0; x < w; ++x) {
        // This is the column's centre in the quad's own space. The test is half-open, so a centre
        // on the right edge is outside, and -1 marks columns the quad misses.
        double lx = b.x0 + x + 0.5 - q.dest.x + q.origin.x;
        if (lx >= 0 && lx < q.dest.width)
            columns[x] = texelOf(lx, q.dest.width, q.source.x, q.source.width, texture.width, flipX);
    }
    const Color *texels = static_cast<const Color *>(texture.data);
    for (int y = 0; y < h; ++y) {
        double ly = b.y0 + y + 0.5 - q.dest.y + q.origin.y;
        if (ly < 0 || ly >= q.dest.height) continue;
        // The row's start in the texture is found once per row; the texture is laid out row by
        // row, texture.width Color values per row.
        const Color *row = texels + static_cast<std::size_t>(texelOf(ly, q.dest.height, q.source.y, q.source.height,
                                                                     texture.height, false)) *
                                        texture.width;
        Color *target = out.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            if (columns[x] >= 0) target[x] = row[columns[x]];
    }
}

void sampleTurned(const Image &texture, const texturedQuad &q, bool flipX, double c, double s, const bounds &b,
                  std::vector<Color> &out)
{
    int w = b.x1 - b.x0, h = b.y1 - b.y0;
    const Color *texels = static_cast<const Color *>(texture.data);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double px = b.x0 + x + 0.5 - q.dest.x, py = b.y0 + y + 0.5 - q.dest.y;
            // The transpose of the rotation turns the pixel centre back by the angle, into the
            // quad's own space.
            double lx = px * c + py * s + q.origin.x, ly = -px * s + py * c + q.origin.y;
            if (lx < 0 || ly < 0 || lx >= q.dest.width || ly >= q.dest.height) continue;
            int tx = texelOf(lx, q.dest.width, q.source.x, q.source.width, texture.width, flipX);
            int ty = texelOf(ly, q.dest.height, q.source.y, q.source.height, texture.height, false);
            out[static_cast<std::size_t>(y) * w + x] = texels[static_cast<std::size_t>(ty) * texture.width + tx];
        }
    }
}

} // namespace

bool sampleQuad(const Image &texture, texturedQuad q, int width, int height, std::vector<Color> &pixels,
                Rectangle &placed, bool &opaque)
{
    if (texture.data == nullptr || !allFinite(q)) return false;
    bool flipX = q.source.width < 0;
    if (flipX) q.source.width = -q.source.width;
    // A negative source height stays negative, but its start moves to the far edge. For example, y
    // 0 with height -16 becomes y 16, so t runs from 16 down to 0 and the rows come out reversed
    // without a flag.
    if (q.source.height < 0) q.source.y -= q.source.height;
    // Negative dest sizes are drawn at their absolute size.
    q.dest.width = std::fabs(q.dest.width);
    q.dest.height = std::fabs(q.dest.height);
    if (q.dest.width == 0 || q.dest.height == 0) return false;

    double angle = q.rotation * (PI / 180.0);
    // A zero rotation uses an exact 1 and 0, so the upright path sees no cosine rounding.
    double c = q.rotation == 0 ? 1 : std::cos(angle), s = q.rotation == 0 ? 0 : std::sin(angle);
    bounds b = pixelBounds(q, c, s, width, height);
    // The bounds are empty when the quad lies wholly off the canvas.
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return false;

    int w = b.x1 - b.x0, h = b.y1 - b.y0;
    pixels.assign(static_cast<std::size_t>(w) * h, Color{0, 0, 0, 0});
    if (q.rotation == 0)
        sampleUpright(texture, q, flipX, b, pixels);
    else
        sampleTurned(texture, q, flipX, c, s, b, pixels);
    // Uncovered pixels were set to alpha 0, so a patch with any gap is never opaque.
    opaque = std::all_of(pixels.begin(), pixels.end(), [](Color p) { return p.a == 255; });
    placed = {static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(w), static_cast<float>(h)};
    return true;
}
