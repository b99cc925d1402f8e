// scriptFile.cpp: a key script's file read in chunks up to its bound.
#include "scriptFile.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "keyscript.h"

scriptFile readScriptFile(const std::string &path, std::string &text)
{
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, error)) return scriptFile::unreadable;
    text.clear();
    std::vector<char> chunk(1 << 16);
    while (file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || file.gcount() > 0) {
        std::size_t got = static_cast<std::size_t>(file.gcount());
        if (text.size() + got > largestKeyScript) {
            std::string().swap(text);
            return scriptFile::tooLarge;
        }
        text.append(chunk.data(), got);
    }
    return file.bad() ? scriptFile::unreadable : scriptFile::read;
}

std::string tooLargeMessage(const std::string &path, const std::string &what)
{
    return path + ": more than " + std::to_string(largestKeyScript >> 20) + " MiB: too large for a " + what;
}
