// scratchFiles.h: files and folders of the server's own in the temporary folder (TMPDIR,
// else /tmp), never beside the author's stages: each goes, with all it holds, when its
// owner lets go of it.
#pragma once

#include <string>

class scratchPath {
public:
    scratchPath() = default;
    // A new empty file named `prefix`, six letters and `suffix`; an empty path, with why,
    // if none.
    static scratchPath file(const std::string &prefix, const std::string &suffix, std::string &problem);
    // A new empty folder whose name starts with `prefix`; an empty path, with why, if none.
    static scratchPath folder(const std::string &prefix, std::string &problem);
    scratchPath(scratchPath &&other) noexcept;
    scratchPath &operator=(scratchPath &&other) noexcept;
    ~scratchPath();
    const std::string &path() const { return where; }

private:
    std::string where;
};
