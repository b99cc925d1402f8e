// contactSheet.cpp: thumbnails are kept as the trace goes by (a quarter of the
// window each way, bicubic), and laid out once the run's length is known.
#include "contactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int gap = 8;
constexpr int captionHeight = 22;
constexpr int headerHeight = 64;
const Color sheetBackground = {24, 24, 32, 255};

} // namespace

// Each kept thumbnail owns an image made by ImageCopy, released here.
contactSheet::~contactSheet()
{
    for (thumbnail &t : thumbnails) UnloadImage(t.image);
}

bool contactSheet::beginFrame(const frameStart &start)
{
    // Frames between kept thumbnails: a frame every 2 seconds at 60 frames a second gives 120. The
    // result is never below 1, so a very short interval keeps every frame.
    step = std::max(1LL, std::llround(everySeconds * start.framesPerSecond));
    std::size_t pixels = static_cast<std::size_t>(std::max(1, start.width / scaleDown)) *
                         static_cast<std::size_t>(std::max(1, start.height / scaleDown));
    // How many thumbnails of this window's size fit in the pixel budget, kept between 1 and
    // mostFrames; it is worked out again on each frame from that frame's window.
    room = std::clamp<std::size_t>(mostPixels / pixels, 1, mostFrames);
    // Once the sheet is full no frame is drawn for it.
    return !start.runOver && start.gameplayIndex % step == 0 && thumbnails.size() < room;
}

void contactSheet::endFrame(const frameEnd &end, const Image *picture)
{
    // The same step test as beginFrame, so the frame kept is one chosen there; once the room is
    // used up, chosen frames are counted as dropped instead.
    if (!end.gameplay || end.gameplayIndex % step != 0) return;
    if (thumbnails.size() >= room) {
        dropped++;
        return;
    }
    // A frame with no picture is neither kept nor counted as dropped.
    if (picture == nullptr) return;
    Image small = ImageCopy(*picture);
    ImageResize(&small, std::max(1, picture->width / scaleDown), std::max(1, picture->height / scaleDown));
    thumbnails.push_back({small, end.gameplayIndex});
}

Image contactSheet::compose(const traceSummary &summary, const std::string &name, frameRenderer &renderer,
                            long long fromFrame) const
{
    if (thumbnails.empty()) return Image{};
    // Every cell is laid out at the first thumbnail's size.
    int w = thumbnails[0].image.width, h = thumbnails[0].image.height;
    int count = static_cast<int>(thumbnails.size());
    // Columns shrink to the count when there is less than one full row, and rows round up: 10
    // thumbnails give 8 columns and 2 rows.
    int cols = std::min(columns, count), rows = (count + columns - 1) / columns;
    int width = gap + cols * (w + gap);
    int height = headerHeight + rows * (h + captionHeight + gap);
    Image sheet = GenImageColor(width, height, sheetBackground);

    int fps = summary.framesPerSecond;
    renderer.drawText(sheet, name, {float(gap), 8}, 35, YELLOW);
    char line[128];
    // With fromFrame 0 the header gives only the run's length.
    std::string from = fromFrame > 0 ? "from " + clockText(fromFrame, fps) + ", " : "";
    std::snprintf(line, sizeof line, "%s%s long, a frame every %g s", from.c_str(),
                  clockText(summary.gameplayFrames, fps).c_str(), everySeconds);
    renderer.drawText(sheet, line, {float(gap), 44}, 15, RAYWHITE);
    for (int i = 0; i < count; ++i) {
        const thumbnail &t = thumbnails[i];
        float x = float(gap + (i % columns) * (w + gap));
        float y = float(headerHeight + (i / columns) * (h + captionHeight + gap));
        ImageDraw(&sheet, t.image, {0, 0, float(w), float(h)}, {x, y, float(w), float(h)}, WHITE);
        // Adding fromFrame makes each time the stage's own, not the run's.
        renderer.drawText(sheet, clockText(fromFrame + t.gameplayIndex, fps), {x, y + float(h) + 3}, 15, RAYWHITE);
    }
    return sheet;
}
