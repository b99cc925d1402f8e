// trace_fuzzer.cpp: libFuzzer target for vornak-picture's reading of a trace: the
// reader, the frames, the renderer and the three pictures made from them.
//
// An input is a trace, read as vornak-picture reads one with every picture asked
// for: frame 1 at full size, a sheet of every gameplay frame and the danger band,
// the sheet and the band then composed. Its paths reach the images and the font of
// a scratch resources/ folder: "resources/stageBackground.png", "enemyShot.png",
// "playerIdle.png", "checker.png" and "font.ttf" (when the build found one). A trace
// whose window is larger than 256 x 256 is skipped: its frames only cost more.
//
// A bad line must be reported at its place: a line from 1 to one past the input's
// last, a column from 1 to one past that line's end, with a short message free of
// control bytes. A crash, a sanitizer report or a broken invariant (abort) is a
// finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "contactSheet.h"
#include "dangerBand.h"
#include "frameShot.h"
#include "invariant.h"
#include "scratch.h"
#include "traceFrames.h"

namespace {

constexpr std::size_t largestInput = 1 << 16;
constexpr long long largestSide = 256;
constexpr std::size_t longestMessage = 400;

void writeImage(const char *path, int width, int height, Color color)
{
    Image image = GenImageColor(width, height, color);
    ImageDrawPixel(&image, 0, 0, Color{10, 200, 30, 128});
    ExportImage(image, path);
    UnloadImage(image);
}

bool largeWindow(const std::string &text)
{
    try {
        traceCall call;
        parseTraceLine(std::string_view(text).substr(0, text.find('\n')), 1, call);
        return call.name == "InitWindow" && (call.whole(0) > largestSide || call.whole(1) > largestSide);
    } catch (const traceError &) {
        return false;
    }
}

void checkError(const traceError &e, const std::string &text)
{
    std::vector<std::size_t> lengths;
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1)
        lengths.push_back(feed - start);
    if (start < text.size()) lengths.push_back(text.size() - start);
    CHECK(e.line >= 1 && e.line <= static_cast<long long>(lengths.size()) + 1);
    std::size_t length = e.line <= static_cast<long long>(lengths.size()) ? lengths[e.line - 1] : 0;
    CHECK(e.column >= 1 && static_cast<std::size_t>(e.column) <= length + 1);
    std::string message = e.what();
    CHECK(message.size() <= longestMessage);
    for (char c : message) CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
}

void compose(const traceSummary &summary, contactSheet &sheet, dangerBand &band, frameRenderer &renderer)
{
    if (summary.gameplayFrames == 0) return;
    Image picture = sheet.compose(summary, summary.stageName, renderer);
    if (picture.data != nullptr) UnloadImage(picture);
    picture = band.compose(summary, renderer);
    if (picture.data != nullptr) UnloadImage(picture);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_scratch::enter(argc, argv, "trace_fuzzer");
    SetTraceLogLevel(LOG_NONE);
    std::filesystem::create_directories("resources");
    writeImage("resources/stageBackground.png", 8, 16, Color{40, 40, 90, 255});
    writeImage("resources/enemyShot.png", 4, 4, Color{250, 80, 80, 255});
    writeImage("resources/playerIdle.png", 4, 6, Color{200, 200, 250, 200});
    writeImage("resources/checker.png", 3, 5, Color{90, 250, 90, 255});
#ifdef VORNAK_FUZZ_FONT
    std::filesystem::copy_file(VORNAK_FUZZ_FONT, "resources/font.ttf");
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > largestInput) return 0;
    std::string text(reinterpret_cast<const char *>(data), size);
    if (largeWindow(text)) return 0;
    std::istringstream in(text);
    frameRenderer renderer;
    frameShot shot(1);
    contactSheet sheet(1.0 / 60);
    dangerBand band;
    try {
        traceSummary summary = readFrames(in, renderer, {&shot, &sheet, &band});
        CHECK(summary.gameplayFrames <= summary.frames);
        compose(summary, sheet, band, renderer);
    } catch (const traceError &e) {
        checkError(e, text);
    }
    return 0;
}
