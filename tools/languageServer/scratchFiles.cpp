// scratchFiles.cpp: mkstemps's files and mkdtemp's folders, removed by their owners.
#include "scratchFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// "TMP/PREFIXXXXXXXSUFFIX", writable, as mkstemps and mkdtemp fill it in; empty, with
// why, if there is no temporary folder.
std::vector<char> pattern(const std::string &prefix, const std::string &suffix, std::string &problem)
{
    std::error_code error;
    // The error_code form reports a missing temporary folder here instead of throwing.
    fs::path folder = fs::temp_directory_path(error);
    if (error) {
        problem = "no temporary folder: " + error.message();
        return {};
    }
    // For example, the prefix "vornak-playtest-" and no suffix give "<temporary
    // folder>/vornak-playtest-XXXXXX".
    std::string text = (folder / (prefix + "XXXXXX" + suffix)).string();
    // The trailing NUL is copied because mkstemps and mkdtemp rewrite the X's in place in a C
    // string. Success therefore never gives an empty vector, so empty can signal failure.
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

} // namespace

scratchPath scratchPath::file(const std::string &prefix, const std::string &suffix, std::string &problem)
{
    scratchPath made;
#if defined(_WIN32)
    (void)prefix;
    (void)suffix;
    problem = "no scratch files on this system";
#else
    std::vector<char> name = pattern(prefix, suffix, problem);
    if (name.empty()) return made;
    // The suffix's length tells mkstemps where the six X's end.
    int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        problem = std::string("cannot make a scratch file in the temporary folder: ") + std::strerror(errno);
        return made;
    }
    ::close(fd);
    made.where = name.data();
#endif
    return made;
}

scratchPath scratchPath::folder(const std::string &prefix, std::string &problem)
{
    scratchPath made;
#if defined(_WIN32)
    (void)prefix;
    problem = "no scratch folders on this system";
#else
    std::vector<char> name = pattern(prefix, "", problem);
    if (name.empty()) return made;
    // mkdtemp makes the folder readable and writable only by this user.
    if (::mkdtemp(name.data()) == nullptr) {
        problem = std::string("cannot make a scratch folder in the temporary folder: ") + std::strerror(errno);
        return made;
    }
    made.where = name.data();
#endif
    return made;
}

// The moved-from path is left empty, so its destructor removes nothing.
scratchPath::scratchPath(scratchPath &&other) noexcept : where(std::exchange(other.where, "")) {}

scratchPath &scratchPath::operator=(scratchPath &&other) noexcept
{
    if (this != &other) {
        // `gone` takes the old path and removes it when the block ends; the self-move check keeps
        // a path from deleting itself.
        scratchPath gone(std::move(*this));
        where = std::exchange(other.where, "");
    }
    return *this;
}

scratchPath::~scratchPath()
{
    std::error_code error;
    // remove_all takes a file or a folder with all it holds. A failure is left in `error` and
    // ignored, so the destructor never throws.
    if (!where.empty()) fs::remove_all(where, error);
}
