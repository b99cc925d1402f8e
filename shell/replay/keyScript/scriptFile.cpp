// scriptFile.cpp: a key script's file read in chunks up to its bound.
#include "scriptFile.h"

#include <cerrno>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "keyscript.h"
#include "namedFile.h"

namespace {

scriptFile readAll(int fd, std::string &text, std::string &why)
{
    // A pipe's first bytes come from readPipeStart and are already in text before the loop starts.
    if (isPipe(fd) && !readPipeStart(fd, text, why)) return scriptFile::unreadable;
    std::vector<char> chunk(1 << 16);
    for (;;) {
        auto got = read(fd, chunk.data(), static_cast<unsigned>(chunk.size()));
        // An interrupted read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = errorWords(errno);
            return scriptFile::unreadable;
        }
        if (got == 0) return scriptFile::read;
        // A chunk that would take text past largestKeyScript stops the read before it is appended.
        // A device that never ends therefore stops near 16 MiB.
        if (text.size() + static_cast<std::size_t>(got) > largestKeyScript) return scriptFile::tooLarge;
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

} // namespace

scriptFile readScriptFile(const std::string &path, std::string &text, std::string &why)
{
    text.clear();
    int fd = openToRead(path, why);
    if (fd < 0) return scriptFile::unreadable;
    scriptFile result = readAll(fd, text, why);
    close(fd);
    // On failure, swapping with an empty string also drops the storage a partly read file took.
    if (result != scriptFile::read) std::string().swap(text);
    return result;
}

std::string tooLargeMessage(const std::string &path, const std::string &what)
{
    // largestKeyScript shifted right by 20 is the bound in MiB, which is 16.
    return path + ": more than " + std::to_string(largestKeyScript >> 20) + " MiB: too large for a " + what;
}

std::string unreadableMessage(const std::string &path, const std::string &what, const std::string &why)
{
    return "cannot read the " + what + " " + path + (why.empty() ? "" : ": " + why);
}
