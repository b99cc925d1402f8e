// languageServer_bench.cpp: the time from a didChange to its publishDiagnostics in
// vornak-check --lsp (the change applied, the text checked from the change on, the
// findings written), on each shipped stage, on stages of 3,000 and 700,000 lines made
// of stage1 over and over (about the most the server's bound on a document keeps),
// and on 1,000,000 short lines, every other one a slip with a finding. Each change
// types a character into the middle line and the next takes it out again; on the
// long stage also a digit at the end of the first wait from the middle on, which
// moves the time of every later line. "written" is what the server writes for one.
// Run build/vornak-language-server-bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "stageFormat/stageCheck.h"
#include "stageFormat/stageLine.h"
#include "tools/languageServer/languageServer.h"
#include "tools/languageServer/serverBounds.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Counts what the server writes and keeps none of it.
class countingBuffer : public std::streambuf {
public:
    std::size_t written = 0;

protected:
    std::streamsize xsputn(const char *, std::streamsize count) override
    {
        written += static_cast<std::size_t>(count);
        return count;
    }
    int_type overflow(int_type c) override
    {
        ++written;
        return c;
    }
};

std::string shippedStage(const std::string &name)
{
    std::ifstream file(fs::path(VORNAK_SOURCE_DIR) / "stageData" / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// stage1's lines over and over; a wait of one after each copy keeps the next copy's
// pairs in their frames, as the checker wants them.
std::string stageOfLines(long long lines)
{
    std::istringstream shipped(shippedStage("stage1.lvl"));
    std::vector<std::string> source;
    for (std::string line; nextStageLine(shipped, line);) source.push_back(line);
    std::istringstream again(shippedStage("stage1.lvl"));
    if (checkStageStream(again, "stage1.lvl").summary.units % 2 == 1) source.push_back("Sleep/1");
    std::string text;
    for (long long i = 0; i < lines; ++i) text += source[static_cast<std::size_t>(i) % source.size()] + '\n';
    return text;
}

// A wait and a slip ("direct" for "Direct"), over and over.
std::string slipsOfLines(long long lines)
{
    std::string text;
    for (long long i = 0; i < lines; ++i) text += i % 2 == 0 ? "direct/1/2/3/4/5\n" : "Sleep/2\n";
    return text;
}

json message(const std::string &method, json params)
{
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
}

// The middle line, or the first wait from it on when `wait`; and where on it to type.
std::pair<std::size_t, std::size_t> placeToType(const std::string &text, bool wait)
{
    std::size_t middle = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') / 2);
    if (!wait) return {middle, 0};
    std::istringstream lines(text);
    std::size_t number = 0;
    for (std::string line; nextStageLine(lines, line); ++number)
        if (number >= middle && line.rfind("Sleep/", 0) == 0) return {number, line.size()};
    return {middle, 0};
}

void changeToFindings(benchmark::State &state, const std::string &text, bool wait = false)
{
    countingBuffer counted;
    std::ostream out(&counted), log(&counted);
    languageServer server(out, log);
    const std::string uri = "file:///bench.lvl";
    server.handle({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"}, {"params", {{"capabilities", {}}}}});
    server.handle(
        message("textDocument/didOpen",
                {{"textDocument", {{"uri", uri}, {"languageId", "vornak"}, {"version", 1}, {"text", text}}}}));
    auto [line, character] = placeToType(text, wait);
    json at = {{"line", line}, {"character", character}};
    json typed = {{"range", {{"start", at}, {"end", at}}}, {"text", wait ? "0" : "x"}};
    json undone = {{"range", {{"start", at}, {"end", {{"line", line}, {"character", character + 1}}}}}, {"text", ""}};
    if (text.size() > largestDocument) state.SkipWithError("a text past the server's bound, which it does not keep");
    std::size_t opened = counted.written;
    long long version = 1;
    for (auto _ : state) {
        json change = message("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", ++version}}},
                                                         {"contentChanges", {version % 2 == 0 ? typed : undone}}});
        server.handle(change);
        benchmark::DoNotOptimize(counted.written);
    }
    state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    state.counters["written"] =
        benchmark::Counter(static_cast<double>(counted.written - opened), benchmark::Counter::kAvgIterations);
}

void Shipped(benchmark::State &state, const char *name) { changeToFindings(state, shippedStage(name)); }
BENCHMARK_CAPTURE(Shipped, stage1, "stage1.lvl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Shipped, stage2_graze, "stage2-graze.lvl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Shipped, stage3_finale, "stage3-finale.lvl")->Unit(benchmark::kMillisecond);

void Lines(benchmark::State &state) { changeToFindings(state, stageOfLines(state.range(0))); }
BENCHMARK(Lines)->Arg(3000)->Arg(700000)->Unit(benchmark::kMillisecond);

void WaitLines(benchmark::State &state) { changeToFindings(state, stageOfLines(state.range(0)), true); }
BENCHMARK(WaitLines)->Arg(3000)->Arg(700000)->Unit(benchmark::kMillisecond);

void SlipLines(benchmark::State &state) { changeToFindings(state, slipsOfLines(state.range(0))); }
BENCHMARK(SlipLines)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
