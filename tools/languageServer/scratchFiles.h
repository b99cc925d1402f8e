// scratchFiles.h: files and folders of the server's own in the temporary folder (TMPDIR,
// else /tmp), never beside the author's stages: each goes when its owner lets go of it.
#pragma once

#include <string>

class scratchFile {
public:
    scratchFile() = default;
    // A new empty file named `prefix`, six letters and `suffix`; an empty one, with why,
    // if none.
    static scratchFile make(const std::string &prefix, const std::string &suffix, std::string &problem);
    scratchFile(scratchFile &&other) noexcept;
    scratchFile &operator=(scratchFile &&other) noexcept;
    ~scratchFile();
    const std::string &path() const { return where; }

private:
    std::string where;
};

class scratchFolder {
public:
    scratchFolder() = default;
    // A new empty folder whose name starts with `prefix`; an empty one, with why, if none.
    static scratchFolder make(const std::string &prefix, std::string &problem);
    scratchFolder(scratchFolder &&other) noexcept;
    scratchFolder &operator=(scratchFolder &&other) noexcept;
    // Goes with all it holds.
    ~scratchFolder();
    const std::string &path() const { return where; }

private:
    std::string where;
};
