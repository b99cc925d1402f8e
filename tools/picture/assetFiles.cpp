// assetFiles.cpp: the checks made before a texture or font file is read: what the
// file is, how large it is, and for a PNG the size in its header.
#include "assetFiles.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "stageFormat/escapedBytes.h"

namespace {

// Used for both kinds of asset. The error_code overloads keep filesystem failures from throwing: a
// path that is missing or not a regular file is "not a file", and a failed size query is "cannot
// read it".
std::string fileProblem(const std::string &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return "not a file";
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return "cannot read it";
    // The byte limit shifted right by 20 gives the same limit in MiB.
    if (size > largestAssetFile) return "larger than " + std::to_string(largestAssetFile >> 20) + " MiB";
    return "";
}

// Four bytes as an unsigned big-endian number; the first is widened to long long before its shift
// of 24.
long long bigEndian32(const unsigned char *bytes)
{
    return static_cast<long long>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

} // namespace

std::string textureProblem(const std::string &path, long long &pixels)
{
    std::string problem = fileProblem(path);
    if (!problem.empty()) return problem;
    // The fixed PNG signature. The next chunk must be IHDR, whose name sits at bytes 12 to 15,
    // with its width and height at 16 to 23.
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[24];
    std::ifstream file(path, std::ios::binary);
    // A file shorter than 24 bytes fails the read and is reported as not a PNG.
    if (!file.read(reinterpret_cast<char *>(header), sizeof header) || std::memcmp(header, signature, 8) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0)
        return "not a PNG file";
    long long width = bigEndian32(header + 16), height = bigEndian32(header + 20);
    if (width < 1 || height < 1 || width > largestTextureSide || height > largestTextureSide)
        return "a texture of " + std::to_string(width) + " x " + std::to_string(height) + ", past " +
               std::to_string(largestTextureSide) + " each way";
    // Both sides are at most largestTextureSide, so the product fits in long long; `pixels` is set
    // only when the texture passes.
    pixels = width * height;
    return "";
}

std::string fontProblem(const std::string &path) { return fileProblem(path); }

std::string shownPath(const std::string &path) { return escapedBytes(path); }
