// standin.cpp: the raylib calls that the game makes, defined headless, and their
// control (standin.h). Drawing, sound and window calls only write a line to the
// trace; keys come from a script; textures are sized from their PNG header; nothing
// reads a clock or the environment.
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>

#include "../shell/replay/keyScript/keySchedule.h"
#include "raylib.h"
#include "standin.h"
#include "trace.h"

// raylib leaves its audio buffer opaque; here it only remembers the sound's path.
struct rAudioBuffer {
    // Only the path is kept, so that soundPath can name the sound in the SetSoundVolume and
    // PlaySound trace lines.
    std::string path;
};

namespace {

struct standinState {
    int width = 0;
    int height = 0;
    bool audioReady = false;
    // Left at 0, WindowShouldClose answers true on its first call, so setFrameLimit must come
    // before a run.
    long long frameLimit = 0;
    long long framesRun = 0;
    keySchedule keys;
    std::vector<int> heldNow;
    std::vector<int> heldBefore;
    std::vector<std::string> texturePaths;
    std::vector<int> codepoints;
    std::FILE *traceFile = nullptr;
    // This can be set together with traceFile; emit then writes each line to both.
    bool traceMemory = false;
    std::vector<std::string> lines;
};

standinState state;

// Sounds outlive a reset: a game state from before it may still hold their handles.
std::deque<rAudioBuffer> sounds;

// Every traced call checks this first, so no traceLine is built when nothing would receive it.
bool tracing() { return state.traceFile != nullptr || state.traceMemory; }

void emit(const traceLine &line)
{
    if (state.traceFile != nullptr) {
        std::fputs(line.line().c_str(), state.traceFile);
        std::fputc('\n', state.traceFile);
    }
    if (state.traceMemory) state.lines.push_back(line.line());
}

std::string texturePath(Texture texture)
{
    // Id 0 is the empty texture that LoadTexture returns for a file it cannot size. That texture,
    // and any id past the table, is traced with an empty path.
    if (texture.id == 0 || texture.id > state.texturePaths.size()) return "";
    return state.texturePaths[texture.id - 1];
}

std::string soundPath(Sound sound) { return sound.stream.buffer != nullptr ? sound.stream.buffer->path : ""; }

bool fileOpens(const char *path)
{
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

// The PNG header stores width and height most significant byte first: bytes 00 00 01 90 give 400.
std::uint32_t bigEndian32(const unsigned char *bytes)
{
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           std::uint32_t{bytes[3]};
}

// A linear search over one frame's held key codes.
bool held(const std::vector<int> &keys, int key)
{
    for (int k : keys)
        if (k == key) return true;
    return false;
}

} // namespace

namespace standin {

// This also stops tracing, to a file and to memory, and sets the frame limit back to 0.
void reset() { state = standinState{}; }
void setFrameLimit(long long frames) { state.frameLimit = frames; }
long long framesRun() { return state.framesRun; }
const std::vector<int> &fontCodepoints() { return state.codepoints; }
void holdKey(long long first, long long last, int key) { state.keys.add({first, last, key}); }
void holdKeys(std::vector<heldKeys> script) { state.keys.add(std::move(script)); }

// The "frame" line carries the number of the frame now starting, counted from 0; framesRun then
// names the next one.
void nextFrame()
{
    if (tracing()) emit(traceLine("frame").integer(state.framesRun));
    // The previous frame's keys must be moved aside before the new ones are read, or IsKeyPressed
    // could not tell a first frame of a hold.
    state.heldBefore = std::move(state.heldNow);
    state.heldNow = state.keys.keysIn(state.framesRun);
    ++state.framesRun;
}

void traceToFile(std::FILE *out) { state.traceFile = out; }
void traceToMemory() { state.traceMemory = true; }
const std::vector<std::string> &tracedLines() { return state.lines; }
void clearTrace() { state.lines.clear(); }

} // namespace standin

// Window and frame pacing.

void InitWindow(int width, int height, const char *title)
{
    state.width = width;
    state.height = height;
    if (tracing()) emit(traceLine("InitWindow").integer(width).integer(height).str(title));
}

void CloseWindow()
{
    if (tracing()) emit(traceLine("CloseWindow"));
}

bool WindowShouldClose()
{
    // With a limit of 3, the first three calls start frames 0, 1 and 2 and answer false. The
    // fourth call finds framesRun at 3 and answers true without starting a frame.
    if (state.framesRun >= state.frameLimit) return true;
    standin::nextFrame();
    return false;
}

void SetTargetFPS(int fps)
{
    if (tracing()) emit(traceLine("SetTargetFPS").integer(fps));
}

void SetExitKey(int key)
{
    if (tracing()) emit(traceLine("SetExitKey").integer(key));
}

// The pad: plugged in when the script names any of its buttons or its stick.
bool IsGamepadAvailable(int gamepad) { return gamepad == 0 && state.keys.namesPad(); }

// A pad button is held when the script holds padButtonKey plus that button in the current frame;
// only pad 0 exists.
bool IsGamepadButtonDown(int gamepad, int button) { return gamepad == 0 && held(state.heldNow, padButtonKey + button); }

float GetGamepadAxisMovement(int gamepad, int axis)
{
    // The frame under way is the one last started.
    if (gamepad != 0 || state.framesRun == 0) return 0;
    return state.keys.leanIn(state.framesRun - 1, padStickKey + axis);
}

void ToggleBorderlessWindowed()
{
    if (tracing()) emit(traceLine("ToggleBorderlessWindowed"));
}

// The window reads as out of focus in exactly the frames where the script holds unfocusedKey.
bool IsWindowFocused() { return !held(state.heldNow, unfocusedKey); }

int GetScreenWidth() { return state.width; }
int GetScreenHeight() { return state.height; }

// Keyboard.

bool IsKeyDown(int key) { return held(state.heldNow, key); }
// This is true only in the first frame of a hold: a key held over frames 5..8 reads pressed in
// frame 5 alone.
bool IsKeyPressed(int key) { return held(state.heldNow, key) && !held(state.heldBefore, key); }

// Drawing.

void BeginDrawing()
{
    if (tracing()) emit(traceLine("BeginDrawing"));
}

void EndDrawing()
{
    if (tracing()) emit(traceLine("EndDrawing"));
}

void ClearBackground(Color color)
{
    if (tracing()) emit(traceLine("ClearBackground").color(color));
}

void DrawTexturePro(Texture2D texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, Color tint)
{
    if (!tracing()) return;
    emit(traceLine("DrawTexturePro")
             .str(texturePath(texture))
             .rect(source)
             .rect(dest)
             .vec(origin)
             .real(rotation)
             .color(tint));
}

void DrawCircle(int centerX, int centerY, float radius, Color color)
{
    if (tracing()) emit(traceLine("DrawCircle").integer(centerX).integer(centerY).real(radius).color(color));
}

void DrawTextEx(Font, const char *text, Vector2 position, float fontSize, float spacing, Color tint)
{
    if (!tracing()) return;
    emit(traceLine("DrawTextEx").str(text).vec(position).real(fontSize).real(spacing).color(tint));
}

void DrawRectangle(int posX, int posY, int width, int height, Color color)
{
    if (tracing())
        emit(traceLine("DrawRectangle").integer(posX).integer(posY).integer(width).integer(height).color(color));
}

void DrawRectangleLinesEx(Rectangle rec, float lineThick, Color color)
{
    if (tracing()) emit(traceLine("DrawRectangleLinesEx").rect(rec).real(lineThick).color(color));
}

void TakeScreenshot(const char *fileName)
{
    if (tracing()) emit(traceLine("TakeScreenshot").str(fileName));
}

// Assets.

Texture2D LoadTexture(const char *fileName)
{
    // The eight-byte PNG signature. After it come a four-byte chunk length, "IHDR" at byte 12,
    // then width at 16 and height at 20, so 24 bytes suffice.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Texture2D texture{};
    unsigned char header[24];
    std::ifstream file(fileName, std::ios::binary);
    // A short, missing or non-PNG file skips this block and returns the zeroed texture, id 0 and
    // size 0 by 0, which is still traced.
    if (file.read(reinterpret_cast<char *>(header), sizeof header) && std::memcmp(header, signature, 8) == 0 &&
        std::memcmp(header + 12, "IHDR", 4) == 0) {
        state.texturePaths.push_back(fileName);
        // Ids start at 1, leaving 0 for a texture that failed to load.
        texture.id = static_cast<unsigned int>(state.texturePaths.size());
        texture.width = static_cast<int>(bigEndian32(header + 16));
        texture.height = static_cast<int>(bigEndian32(header + 20));
        texture.mipmaps = 1;
        texture.format = PIXELFORMAT_UNCOMPRESSED_R8G8B8A8;
    }
    if (tracing()) emit(traceLine("LoadTexture").str(fileName).integer(texture.width).integer(texture.height));
    return texture;
}

Sound LoadSound(const char *fileName)
{
    Sound sound{};
    // A deque keeps the addresses of its elements when more are added at its end, so earlier Sound
    // handles stay valid as later sounds load. A file that does not open gets a null buffer and
    // traces with an empty path.
    if (fileOpens(fileName)) sound.stream.buffer = &sounds.emplace_back(rAudioBuffer{fileName});
    if (tracing()) emit(traceLine("LoadSound").str(fileName));
    return sound;
}

// raylib 5.5 made the codepoint table const; take whichever the installed header says.
template <typename> struct thirdParameter;
// Matches a four-parameter function type and yields the type of its third parameter.
template <typename R, typename A, typename B, typename C, typename D> struct thirdParameter<R(A, B, C, D)> {
    using type = C;
};
using codepointTable = thirdParameter<decltype(LoadFontEx)>::type;

Font LoadFontEx(const char *fileName, int fontSize, codepointTable codepoints, int codepointCount)
{
    Font font{};
    // A null table or a count of 0 leaves the codepoints of the previous call in place.
    if (codepoints != nullptr && codepointCount > 0) state.codepoints.assign(codepoints, codepoints + codepointCount);
    // A font file that does not open gives baseSize 0 and glyphCount 0, though the codepoints
    // above are already kept.
    if (fileOpens(fileName)) {
        font.baseSize = fontSize;
        font.glyphCount = codepointCount;
    }
    if (tracing()) emit(traceLine("LoadFontEx").str(fileName).integer(fontSize).integer(codepointCount));
    return font;
}

// Audio.

void InitAudioDevice()
{
    // Only IsAudioDeviceReady reads this flag; sounds load and play in the trace whether or not it
    // is set.
    state.audioReady = true;
    if (tracing()) emit(traceLine("InitAudioDevice"));
}

void CloseAudioDevice()
{
    state.audioReady = false;
    if (tracing()) emit(traceLine("CloseAudioDevice"));
}

bool IsAudioDeviceReady() { return state.audioReady; }

void SetSoundVolume(Sound sound, float volume)
{
    if (tracing()) emit(traceLine("SetSoundVolume").str(soundPath(sound)).real(volume));
}

void PlaySound(Sound sound)
{
    if (tracing()) emit(traceLine("PlaySound").str(soundPath(sound)));
}
