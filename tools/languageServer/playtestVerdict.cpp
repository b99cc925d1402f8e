// playtestVerdict.cpp: the playtester's JSON read as strictly as the server reads a
// client's messages: within its bounds, each field of the type it must be.
#include "playtestVerdict.h"

#include "messageBody.h"
#include "protocolValues.h"

namespace {

// The stage lines of a JSON list, each a line number from 1.
std::vector<std::size_t> linesOf(const nlohmann::json &list)
{
    // Anything but a list is refused, and so is every entry that is not a whole number of at least
    // 1.
    if (!list.is_array()) throw badParams("lines that are not a list");
    std::vector<std::size_t> lines;
    for (const nlohmann::json &line : list) {
        // nlohmann reads a negative number as a signed integer and 1.5 as a float, so only a whole
        // number of 0 or more passes the unsigned test; 0 is then refused because the stage's
        // lines count from 1.
        if (!line.is_number_unsigned() || line.get<std::size_t>() == 0) throw badParams("a line that is not one");
        lines.push_back(line.get<std::size_t>());
    }
    return lines;
}

playtestMoment momentOf(const nlohmann::json &entry)
{
    std::vector<std::size_t> lines = linesOf(memberAt(entry, "lines"));
    // Only the first line is kept as the moment's line, so a list must hold at least one; any
    // further lines are dropped.
    if (lines.empty()) throw badParams("a hard moment without a line");
    // uintegerAt bounds the difficulty to 0 through 2^31 - 1, so the cast to int cannot overflow.
    return {lines.front(), static_cast<int>(uintegerAt(entry, "difficulty")), stringAt(entry, "time")};
}

playtestVerdict verdictOf(const nlohmann::json &report, bool cleared)
{
    // "cleared" must be present, be a boolean and agree with the exit status. For example, status
    // 0 with "cleared": false is refused.
    if (!memberAt(report, "cleared").is_boolean() || report["cleared"] != cleared)
        throw badParams("a verdict that its exit status contradicts");
    // A missing "stopped" counts as false; only a report that says it stopped is refused.
    if (report.value("stopped", false)) throw badParams("a run stopped before the end");
    playtestVerdict verdict;
    verdict.cleared = cleared;
    verdict.reaction = static_cast<int>(uintegerAt(report, "reaction"));
    // "hit" is read only when the stage was not cleared, so a cleared report may leave it out.
    if (!cleared) {
        const nlohmann::json &hit = memberAt(report, "hit");
        verdict.hitTime = stringAt(hit, "time");
        verdict.hitLines = linesOf(memberAt(hit, "lines"));
    }
    const nlohmann::json &hardest = memberAt(report, "hardest");
    // The list may be empty; every entry goes through momentOf, so one bad entry refuses the whole
    // report.
    if (!hardest.is_array()) throw badParams("hardest moments that are not a list");
    for (const nlohmann::json &entry : hardest) verdict.hardest.push_back(momentOf(entry));
    return verdict;
}

// The first line of what it said on standard error, or how it ended.
std::string whyItFailed(const childOutcome &outcome)
{
    // A signal is reported before the status, since a killed process has no exit status worth
    // showing.
    if (outcome.signal != 0) return "it was ended by signal " + std::to_string(outcome.signal);
    // find gives npos when there is no newline, and substr then keeps all of err. For example,
    // "bad stage\nmore" with status 2 gives "it exited with 2: bad stage".
    std::string said = outcome.err.substr(0, outcome.err.find('\n'));
    return "it exited with " + std::to_string(outcome.status) + (said.empty() ? "" : ": " + said);
}

} // namespace

std::optional<playtestVerdict> readVerdict(const childOutcome &outcome, std::string &problem)
{
    // Only 0 (cleared) and 1 (not cleared) carry a report; any other status, or any signal, is a
    // failure.
    if (outcome.signal != 0 || (outcome.status != 0 && outcome.status != 1)) {
        problem = whyItFailed(outcome);
        return std::nullopt;
    }
    // mostOut >> 20 rounds down to whole MiB.
    if (outcome.outTooLong) {
        problem = "its report is longer than " + std::to_string(childProcess::mostOut >> 20) + " MiB";
        return std::nullopt;
    }
    bodyReading read = readMessageBody(outcome.out);
    if (read.error != 0) {
        problem = "its report does not read: " + read.problem;
        return std::nullopt;
    }
    try {
        // The exit status alone decides cleared; verdictOf refuses a report that says otherwise.
        return verdictOf(read.value, outcome.status == 0);
    } catch (const badParams &error) {
        problem = std::string("its report does not read: ") + error.what();
    }
    return std::nullopt;
}
