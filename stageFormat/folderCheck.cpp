// folderCheck.cpp: a stage folder as the title screen lists it: which entries open a
// stage, which are listed but open none, and whether the order will surprise.
#include <algorithm>
#include <cctype>
#include <system_error>

#include "headers/stages.h"
#include "stageCheck.h"

namespace fs = std::filesystem;

namespace {

// The reasons are tried in order: a folder, then a name too short to end in ".lvl", then a name
// that does not end in it, and only then a matching name that is not a regular file.
std::string strayReason(const fs::path &entry, const std::string &name)
{
    std::error_code error;
    std::string file = entry.filename().string();
    if (fs::is_directory(entry, error)) return "a folder";
    if (file.size() < 4) return "a name shorter than four bytes";
    if (file != name + ".lvl") return "a name without '.lvl' at its end";
    return "not a regular file";
}

// Picking a stray entry opens NAME.lvl in the same folder; the message depends on whether that is
// a regular file the title lists already.
diagnostic strayEntry(const fs::path &folder, const fs::path &entry)
{
    std::string name = menuName(entry);
    fs::path opens = folder / (name + ".lvl");
    std::error_code error;
    std::string result = fs::is_regular_file(opens, error) ? "which is listed already under its own name"
                                                           : "which is not a stage file, so nothing ever happens in it";
    return {severity::warning,
            "stray-entry",
            entry.string(),
            1,
            1,
            "the title screen lists this entry (" + strayReason(entry, name) + ") as " + quotedVisible(name) +
                ", and picking it opens " + quotedVisible(opens.string()) + ", " + result,
            "",
            {}};
}

// How a person would order the names: digits as numbers, case ignored.
bool naturalLess(const std::string &a, const std::string &b)
{
    // i and j move separately because digit runs of different lengths are compared as whole
    // numbers: "stage2" sorts before "stage10", since 2 < 10.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            // At most 18 digits of a run are read, so stoull cannot overflow; longer runs compare
            // by their first 18. Equal values such as "007" and "7" decide nothing and comparing
            // goes on after both runs.
            unsigned long long x = std::stoull("0" + a.substr(i, std::min<std::size_t>(ei - i, 18)));
            unsigned long long y = std::stoull("0" + b.substr(j, std::min<std::size_t>(ej - j, 18)));
            if (x != y) return x < y;
            i = ei, j = ej;
            continue;
        }
        // Other bytes compare with ASCII case folded, so "Boss" and "boss" tie here.
        int x = std::tolower(static_cast<unsigned char>(a[i])), y = std::tolower(static_cast<unsigned char>(b[j]));
        if (x != y) return x < y;
        ++i, ++j;
    }
    // When one side runs out, the one with fewer bytes left goes first; equal remainders give
    // false, so ties keep their order.
    return a.size() - i < b.size() - j;
}

void checkOrder(const fs::path &folder, const std::vector<std::string> &names, std::vector<diagnostic> &out)
{
    // A stable sort of a copy, compared with the listed order: only when the two differ is the
    // note written, listing the names as the title shows them.
    std::vector<std::string> natural = names;
    std::stable_sort(natural.begin(), natural.end(), naturalLess);
    if (natural == names) return;
    std::string listed;
    for (const std::string &name : names) listed += (listed.empty() ? "" : ", ") + visibleText(name);
    out.push_back({severity::note,
                   "title-order",
                   folder.string(),
                   0,
                   0,
                   "the title screen lists these stages byte by byte, not as numbers or letters would go: " + listed,
                   "",
                   {}});
}

} // namespace

folderReport checkStageFolder(const fs::path &folder, const silencedChecks &silenced)
{
    folderReport report;
    std::vector<std::string> names;
    for (const fs::path &entry : stageFolderEntries(folder)) {
        std::error_code error;
        std::string name = menuName(entry);
        // A stage needs its file name to be its menu name plus ".lvl" and to be a regular file;
        // every other entry the title lists becomes a stray-entry warning.
        if (entry.filename() == name + ".lvl" && fs::is_regular_file(entry, error)) {
            report.stages.push_back(entry);
            names.push_back(name);
        } else
            report.diagnostics.push_back(strayEntry(folder, entry));
    }
    // Only entries that open a stage take part in the order check.
    checkOrder(folder, names, report.diagnostics);
    // Not wrong in any stage, but a check of the folder would check nothing, silently.
    if (report.stages.empty())
        report.diagnostics.push_back({severity::warning,
                                      "no-stages",
                                      folder.string(),
                                      0,
                                      0,
                                      "the folder holds no stage file (NAME.lvl), so nothing in it is checked",
                                      "",
                                      {}});
    // Silencing is applied last, by ID, so it reaches every finding gathered here, no-stages
    // included.
    std::erase_if(report.diagnostics, [&](const diagnostic &d) {
        return std::find(silenced.begin(), silenced.end(), d.id) != silenced.end();
    });
    return report;
}

std::string missingStageText(const fs::path &folder, const std::string &name)
{
    fs::path opens = folder / (name + ".lvl");
    std::error_code error;
    // Empty when the stage file is a regular file, which is what the title opens.
    if (fs::is_regular_file(opens, error)) return "";
    std::string listed;
    for (const fs::path &entry : stageFolderEntries(folder))
        if (menuName(entry) == name && entry != opens) listed = entry.filename().string();
    // A path that exists but is not a regular file, such as a folder, is told apart from one that
    // is absent.
    std::string what = fs::exists(opens, error) ? " is not a regular file" : " does not exist";
    return visibleText(opens.generic_string()) + what +
           (listed.empty() ? std::string() : " (the title lists it from " + quotedVisible(listed) + ")") +
           ", so the stage is empty";
}
