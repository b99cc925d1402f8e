// scratch.h: what the fuzzers that read files of their own share: a scratch working
// directory for the run, removed at its end, and libFuzzer's paths made absolute
// before the fuzzer moves into it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz_scratch {

inline std::filesystem::path &folder()
{
    static std::filesystem::path path;
    return path;
}

inline void remove()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
}

// The paths given on the command line (corpus directories, inputs to rerun, -dict,
// -artifact_prefix, -exact_artifact_path) made absolute; crash files go to the
// directory the fuzzer was started from.
inline void absoluteArguments(int *argc, char ***argv)
{
    static std::vector<std::string> texts;
    static std::vector<char *> pointers;
    const std::string here = std::filesystem::current_path().string() + "/";
    bool prefixGiven = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        std::size_t equals = arg.find('=');
        std::string flag = arg[0] == '-' && equals != std::string::npos ? arg.substr(0, equals + 1) : "";
        bool pathFlag = flag == "-dict=" || flag == "-artifact_prefix=" || flag == "-exact_artifact_path=";
        prefixGiven = prefixGiven || flag == "-artifact_prefix=";
        if (i > 0 && arg[0] != '-' && arg[0] != '/') arg = here + arg;
        if (pathFlag && equals + 1 < arg.size() && arg[equals + 1] != '/') arg = flag + here + arg.substr(equals + 1);
        texts.push_back(arg);
    }
    if (!prefixGiven) texts.push_back("-artifact_prefix=" + here);
    for (std::string &text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(texts.size());
    *argv = pointers.data();
}

// Makes the scratch directory and works inside it from then on.
inline void enter(int *argc, char ***argv, const char *fuzzer)
{
    absoluteArguments(argc, argv);
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vornak-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "%s: mkdtemp: cannot make a scratch directory\n", fuzzer);
        std::exit(1);
    }
    folder() = pattern;
    std::filesystem::current_path(folder());
    std::atexit(remove);
}

} // namespace fuzz_scratch
