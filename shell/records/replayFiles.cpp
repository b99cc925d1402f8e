// replayFiles.cpp: reading a replay for the book.
#include "replayFiles.h"

#include <fstream>
#include <system_error>

#include "../replay/keyScript/keyscript.h"
#include "../replay/replay.h"
#include "../replay/sha256.h"

// The size is checked before anything is read, so an oversized file is never loaded. The
// error_code forms keep a vanished or unreadable file from throwing.
bool readReplayBytes(const std::filesystem::path &file, std::string &bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > largestKeyScript) return false;
    std::ifstream in(file, std::ios::binary);
    bytes.assign(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // The string is cut to what was actually read, in case the file shrank after its size was
    // taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad() && in.is_open();
}

// Only the header is parsed. The hash covers every byte, so any change to the file makes it a
// different entry. out is left untouched when the header does not read.
bool keptReplayOf(const std::string &bytes, const std::string &file, keptReplay &out, std::string &error)
{
    replay run;
    if (!readReplayHeader(bytes, file, run, error)) return false;
    out = keptReplay{};
    out.file = file;
    out.hash = sha256Hex(bytes);
    out.stageSha = run.stageSha;
    out.kind = {run.stage, run.fromFrame, run.grace};
    out.untouchable = run.untouchable;
    out.score = run.score;
    out.frames = run.frames;
    return true;
}
