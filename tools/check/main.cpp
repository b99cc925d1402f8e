// main.cpp: vornak-check, the stage checker's command line. It checks stage files
// and folders of them as the game reads them and prints what it finds in the form
// that compilers use, so that editors can jump to each line.
//
//   vornak-check [options] [PATH...]     (no PATH: the stageData/ of this folder)
//   vornak-check --lsp                   a language server on standard input and output
//                                        (tools/languageServer/languageServer.h)
//   vornak-check --facts                 the kinds and the token legend that editors
//                                        colour by, as JSON (tools/languageServer/stageFacts.h)
//
// Exit status: 0 no errors, 1 errors (or warnings with -Werror), 2 a usage problem
// or a path that cannot be read.
#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "../../stageFormat/printing.h"
#include "../../stageFormat/stageCheck.h"
#include "../languageServer/languageServer.h"
#include "../languageServer/stageFacts.h"

namespace fs = std::filesystem;

namespace {

struct options {
    std::vector<std::string> paths;
    std::vector<std::string> warningFlags;
    std::string colour = "auto";
    std::string timeline;
    bool warningsAreErrors = false;
    bool languageServer = false;
    bool facts = false;
    silencedChecks silenced;
    bool useColour = false;
};

struct totals {
    int errors = 0, warnings = 0;
    bool unreadable = false;
};

std::string checkList()
{
    std::string text = "Checks (ID, kind, a line that sets it off):\n";
    for (const checkInfo &check : allChecks()) {
        const char *level = check.level == severity::error     ? "error"
                            : check.level == severity::warning ? "warning"
                                                               : "note";
        char row[200];
        std::snprintf(row, sizeof row, "  %-17s %-8s %-34s %s\n", check.id, level, check.example, check.what);
        text += row;
    }
    return text + "\n-W no-ID turns off one warning or note; -Werror makes warnings fail the check.\n";
}

// -W error, -W no-ID: anything else is a usage problem.
void readWarningFlags(options &opts)
{
    for (const std::string &flag : opts.warningFlags) {
        if (flag == "error") {
            opts.warningsAreErrors = true;
            continue;
        }
        const checkInfo *check = flag.rfind("no-", 0) == 0 ? findCheck(flag.substr(3)) : nullptr;
        if (check == nullptr) throw CLI::ValidationError("-W", "unknown warning option: -W" + flag);
        if (check->level == severity::error) throw CLI::ValidationError("-W", "an error cannot be turned off: " + flag);
        opts.silenced.push_back(check->id);
    }
}

void show(const std::vector<diagnostic> &found, const options &opts, totals &sum)
{
    for (const diagnostic &one : found) {
        printDiagnostic(std::cout, one, opts.useColour);
        sum.errors += one.level == severity::error;
        sum.warnings += one.level == severity::warning;
    }
}

void checkFile(const fs::path &path, bool timeline, const options &opts, totals &sum)
{
    std::size_t previousLine = 0;
    auto onRow = [&](const timelineRow &row) {
        printTimelineRow(std::cout, row, previousLine);
        previousLine = row.line;
    };
    std::error_code error;
    if (timeline && fs::is_regular_file(path, error)) printTimelineHeader(std::cout, path.string());
    // An excerpt of each line is all that is printed: the findings keep no more of it.
    stageReport report = checkStageFile(
        path, opts.silenced, timeline ? onRow : std::function<void(const timelineRow &)>(), sourceKept::excerpt);
    if (!report.readable) {
        std::cerr << "vornak-check: cannot read " << path.string() << '\n';
        sum.unreadable = true;
        return;
    }
    show(report.diagnostics, opts, sum);
    printSummary(std::cout, path.string(), report.summary, opts.useColour);
}

void checkPath(const fs::path &path, const options &opts, totals &sum)
{
    std::error_code error;
    if (!fs::is_directory(path, error)) return checkFile(path, false, opts, sum);
    fs::directory_iterator probe(path, error);
    if (error) {
        std::cerr << "vornak-check: cannot read " << path.string() << '\n';
        sum.unreadable = true;
        return;
    }
    folderReport folder = checkStageFolder(path, opts.silenced);
    show(folder.diagnostics, opts, sum);
    for (const fs::path &stage : folder.stages) checkFile(stage, false, opts, sum);
}

bool wantColour(const std::string &choice)
{
    if (choice == "always") return true;
    if (choice == "never") return false;
    return isatty(STDOUT_FILENO) == 1;
}

int run(const options &opts)
{
    totals sum;
    if (!opts.timeline.empty()) checkFile(opts.timeline, true, opts, sum);
    std::vector<std::string> paths = opts.paths;
    std::error_code error;
    if (paths.empty() && opts.timeline.empty() && !fs::exists("stageData", error)) {
        std::cerr << "vornak-check: cannot read stageData: there is none here (give a PATH, or run it in the folder "
                     "that holds stageData/)\n";
        return 2;
    }
    if (paths.empty() && opts.timeline.empty()) paths.push_back("stageData");
    for (const std::string &path : paths) checkPath(path, opts, sum);
    if (sum.unreadable) return 2;
    return sum.errors > 0 || (opts.warningsAreErrors && sum.warnings > 0) ? 1 : 0;
}

// --lsp: the language server on standard input and output, for an editor.
int serveEditor(const options &opts)
{
    if (!opts.paths.empty() || !opts.timeline.empty()) {
        std::cerr << "vornak-check: --lsp takes no PATH or --timeline: the editor sends the files\n";
        return 2;
    }
#ifdef _WIN32
    // The protocol's headers end in CR LF, which a text-mode stream would change.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    return serveLanguage(std::cin, std::cout, std::cerr);
}

} // namespace

int main(int argc, char **argv)
{
    options opts;
    CLI::App app{"vornak-check: checks Vornak stage files as the game reads them.\n"
                 "A PATH is a stage file or a folder of them; with none, ./stageData is checked.",
                 "vornak-check"};
    app.add_option("PATH", opts.paths, "stage files and folders to check");
    app.add_option("-W", opts.warningFlags, "-Werror: warnings fail the check; -Wno-ID: turn one check off")
        ->allow_extra_args(false);
    app.add_option("--color", opts.colour, "colour the output: never, always or auto (when a terminal)")
        ->check(CLI::IsMember({"never", "always", "auto"}));
    app.add_option("--timeline", opts.timeline, "list every timed line of FILE with its frame");
    app.add_flag("--lsp", opts.languageServer,
                 "serve the Language Server Protocol on standard input and output, for an editor");
    app.add_flag("--facts", opts.facts,
                 "print the kinds of a spawn line and the language server's token legend as JSON, for editors");
    app.footer(checkList());
    try {
        app.parse(argc, argv);
        readWarningFlags(opts);
    } catch (const CLI::CallForHelp &) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError &e) {
        std::cerr << "vornak-check: " << e.what() << '\n';
        return 2;
    }
    if (opts.languageServer) return serveEditor(opts);
    if (opts.facts) {
        std::cout << stageFacts().dump(2) << '\n';
        return 0;
    }
    opts.useColour = wantColour(opts.colour);
    return run(opts);
}
