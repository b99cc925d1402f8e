// scratchFolder.h: a new empty folder in the temporary folder, named uniquely by the
// system (mkdtemp), so that two runs of the tests on one machine never share one.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace testing_support {

inline std::filesystem::path scratchFolder(const std::string &name)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder " + pattern);
    return pattern;
}

} // namespace testing_support
