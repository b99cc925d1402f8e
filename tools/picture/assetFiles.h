// assetFiles.h: which of the files that a trace names vornak-picture will load. A
// trace may come from anybody and name any path, so a texture must be a regular PNG
// file whose header gives a size within bounds, and a font a regular file of bounded
// size; any other is left out, as a file that does not load.
#pragma once

#include <cstdint>
#include <string>

constexpr std::uintmax_t largestAssetFile = 64 << 20; // bytes: far past the game's own
constexpr long long largestTextureSide = 4096;        // pixels: the game's largest is 1920

// Empty when the file may be loaded as a texture, else why not; `pixels` is the
// texture's width times height as its header gives them.
std::string textureProblem(const std::string &path, long long &pixels);

// Empty when the file may be loaded as a font, else why not.
std::string fontProblem(const std::string &path);

// A path in a one-line message: control bytes as \xHH.
std::string shownPath(const std::string &path);
