// fake_assets.h: stand-in asset files for tests that run the real start-up. The
// headless stand-in reads a texture's size from its PNG header alone and only needs a
// sound or font file to open, so a few bytes each will do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fake_assets {

inline void writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A PNG signature and IHDR chunk that the stand-in reads as a width x height texture.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
    bytes += std::string(5, '\0');
    return bytes;
}

// The eight textures at the generated assets' sizes, and the font, under resources/.
inline void writeTexturesAndFont()
{
    for (const char *ship : {"playerIdle", "playerLeft", "playerRight"})
        writeFile(std::string("resources/") + ship + ".png", pngHeader(64, 96));
    writeFile("resources/playerShot.png", pngHeader(20, 20));
    writeFile("resources/playerShot2.png", pngHeader(20, 20));
    writeFile("resources/enemyIdle.png", pngHeader(64, 64));
    writeFile("resources/enemyShot.png", pngHeader(64, 64));
    writeFile("resources/stageBackground.png", pngHeader(800, 1920));
    writeFile("resources/MagicDecimal.ttf", "font");
}

// The five sounds, as files that open.
inline void writeSounds()
{
    for (const char *sound : {"shoot", "graze", "select", "dead", "damage"})
        writeFile(std::string("resources/") + sound + ".wav", "RIFF");
}

} // namespace fake_assets
