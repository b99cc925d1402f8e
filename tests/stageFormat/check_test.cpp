// The stage checker: each check at its line and column, lines that must stay
// quiet, folders, the shipped stages, its agreement with the game line by line, and
// its frames against the headless runner's trace.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../support/check_agreement.h"
#include "../support/support.h"
#include "headers/entities.h"
#include "stageFormat/shortestFloat.h"
#include "stageFormat/stageLine.h"

namespace fs = std::filesystem;
using testing_support::writeFile;

namespace {

// The findings for one line, placed third in a file with CRLF line ends.
std::vector<diagnostic> findingsForLine(const std::string &line)
{
    // The line under test is placed third, after a comment and an empty line, and the lines around
    // it end in CR LF, so each case also has to hold with a carriage return before the line feed.
    // The Drifter line that follows gives the stage a spawn line. That way a line under test that
    // spawns nothing does not also bring the whole-file empty-stage warning.
    std::istringstream in("# title\r\n\r\n" + line + "\r\nDrifter/400/-20/32/0/2\n");
    // The file name only labels the findings; the stage is read from the string stream.
    return checkStageStream(in, "t.lvl").diagnostics;
}

// Writes each finding as 'line:column id: message' on a line of its own. Comparing the result with
// the empty string therefore asserts that there are no findings and, on failure, prints every one
// of them.
std::string describe(const std::vector<diagnostic> &found)
{
    std::string text;
    for (const diagnostic &d : found)
        text += std::to_string(d.line) + ":" + std::to_string(d.column) + " " + d.id + ": " + d.message + "\n";
    return text;
}

} // namespace

TEST(StageCheck, EachCheckAtItsLineAndColumn)
{
    // Each case gives a line, the ID it must set off and the 1-based column of that finding; other
    // findings on the same line are allowed. For example, in 'Direct/400/-20/x/0/2' the text
    // 'Direct/', '400/' and '-20/' takes 15 bytes, so the unreadable size 'x' sits at column 16.
    struct {
        std::string line;
        const char *id;
        std::size_t column;
    } cases[] = {
        {"Direct/400/-20/x/0/2", "spawn-unreadable", 16},
        {"Direct/1e50/-20/46/0/2", "spawn-unreadable", 8},
        {"Bullet/1/1/99999999999/1/1", "spawn-unreadable", 12},
        {"Direct/ 400/-20//0/2", "spawn-unreadable", 17},
        {"Direct", "spawn-unreadable", 1},
        {"   ", "blank-spaces", 1},
        {"\t \t", "blank-spaces", 1},
        {"sleep/60", "wait-slip", 1},
        {"&Wait 60", "wait-slip", 2},
        {"Bulet/400/-20/10/0/2", "type-typo", 1},
        {"&Dierct/400/-20/46/0/1", "type-typo", 2},
        {"Direct/400/-20/46/0/1", "sinking-shooter", 8},
        {"Shotgunner/380/790/46/0/0", "sinking-shooter", 12},
        {"Bullet/400/-20/10/0/-2", "never-seen", 12},
        {"Sleep/abc", "wait-unreadable", 7},
        {"Sleep/", "wait-unreadable", 7},
        {"Sleep/0", "wait-unreadable", 7},
        {"&Sleep/-5", "wait-unreadable", 8},
        {"Sleep/3000000000", "wait-unreadable", 7},
        {" # wave 2", "not-a-comment", 2},
        {"\t# Sleep/2", "not-a-comment", 2},
        {"\xEF\xBB\xBF# title", "not-a-comment", 4},
        {"Bullet/300/0/10/0/3 Sleep/2", "sleep-in-line", 21},
        {"Wave/Sleep/5", "sleep-in-line", 6},
        {"Direct/400/300", "few-fields", 12},
        {"Direct/4OO/-20/46/0/2", "number-tail", 9},
        {"Bullet/400/-20/10.5/0/2", "number-tail", 18},
        {"Bullet/400/-20/0x10/0/2", "number-tail", 17},
        {"Sleep/12abc", "number-tail", 9},
        {"direct/400/-20/46/0/2", "type-case", 1},
        {"&&Direct/400/-20/46/0/2", "type-case", 2},
        {"Shotgunner /400/-20/46/0/2", "type-case", 1},
        {"\xEF\xBB\xBF"
         "Bullet/400/-20/10/0/2",
         "type-case", 1},
        {"Direct/400/-30/46/0/2", "offscreen-start", 12},
        {"Direct/825.5/100/46/0/2", "offscreen-start", 8},
        {"Bullet/400/-50/10/0/2", "offscreen-start", 12},
        {"Bullet/400/1010/10/0/-2", "offscreen-start", 12},
        {"Bullet/400/-20/10/2/0", "never-leaves", 21},
        {"Bullet/400/-20/10/0/0.1", "never-leaves", 21},
        {"Bullet/nan/-20/10/0/2", "non-finite", 8},
        {"Direct/400/-20/46/-inf/1", "non-finite", 19},
        {"Bullet/400/-20/0/0/2", "bad-size", 16},
        {"Direct/400/-20/-5/0/1", "bad-size", 16},
        {"Direct/400/-20/46/0/1/the leader", "trailing-fields", 23},
        {"Core/400/200/64/0/0", "still-enemy", 17},
        {"Direct/400/-20/90/0/1", "large-size", 16},
        {"Bullet/400/-20/21/0/2", "large-size", 16},
    };
    for (const auto &c : cases) {
        std::vector<diagnostic> found = findingsForLine(c.line);
        bool there = false;
        for (const diagnostic &d : found) there = there || (d.id == c.id && d.line == 3 && d.column == c.column);
        EXPECT_TRUE(there) << c.line << ": wanted " << c.id << " at 3:" << c.column << ", got\n" << describe(found);
        // Every ID named here must be in the checker's table of checks, and every finding with
        // that ID must carry the table's level. ASSERT stops the test at the first unknown ID.
        const checkInfo *info = findCheck(c.id);
        ASSERT_NE(info, nullptr) << c.id;
        for (const diagnostic &d : found)
            if (d.id == c.id) {
                EXPECT_EQ(d.level, info->level) << c.line;
            }
    }
}

TEST(StageCheck, LinesThatGiveNoDiagnostic)
{
    // Each line, between the title, the empty line and the Drifter that findingsForLine adds, must
    // give no finding at all. Several sit just inside a limit whose other side warns in
    // EachCheckAtItsLineAndColumn: y -49 against -50, y 1009 against 1010, -25 against -30, and
    // size 20 against 21. A hex x '0x190' passes while a hex size '0x10' does not, and 'Sleep'
    // alone and 'Sleep/ 12' read as waits.
    for (const char *line : {"Direct/400/-20/46/1/2",
                             "&Shotgunner/200/-20/30/0/1",
                             "Bullet/ 500 / 200 /10/0/2",
                             "Sleep/60",
                             "&Sleep/4",
                             "Sleep/ 12",
                             "Sleep",
                             "# wave 2",
                             "",
                             "Drifter/300/-20/32/0/2",
                             "Direct/-25/-25/46/1/1",
                             "Direct/825/985/46/-1/-1",
                             "Bullet/400/-49/10/0/2",
                             "Bullet/400/1009/20/0/-0.5",
                             "Bullet/0x190/-20/10/0/3e0",
                             "Bullet/400/-20/20/0/2 ",
                             "Core/400/200/64/0.5/0",
                             "Direct/-20/100/46/2.5/0",
                             "Shotgunner/600/-20/46/0.5/1.2",
                             "Bullet/0/-40/14/-0.5/2",
                             "Bullet/400/1000/10/0/-3",
                             "Direct/400/600/46/0/-1"}) {
        EXPECT_EQ(describe(findingsForLine(line)), "") << "'" << line << "'";
    }
}

// A file with no line that spawns, and the counting of lines: only a line feed ends one.
TEST(StageCheck, WholeFileFindings)
{
    // A file holding only a comment and a wait has no spawn line; its one finding is the
    // empty-stage warning, and the summary counts it.
    std::istringstream comments("# only comments\nSleep/120\n");
    stageReport quiet = checkStageStream(comments, "c.lvl");
    ASSERT_EQ(quiet.diagnostics.size(), 1u);
    EXPECT_EQ(quiet.diagnostics[0].id, "empty-stage");
    EXPECT_EQ(quiet.summary.warnings, 1);

    std::istringstream lines("A/1\rSleep/0\n\nSleep/x\r\n\r\nSleep/-1");
    // This file has no spawn line either; silencing empty-stage keeps that warning out of both the
    // findings and the counts.
    stageReport found = checkStageStream(lines, "l.lvl", {"empty-stage"});
    std::vector<std::size_t> at;
    for (const diagnostic &d : found.diagnostics) at.push_back(d.line);
    EXPECT_EQ(at, (std::vector<std::size_t>{1, 3, 5})) << describe(found.diagnostics);
    EXPECT_EQ(found.summary.errors, 2); // line 1 is a wait of one, with Sleep/ inside it
    EXPECT_EQ(found.summary.warnings, 1);
}

TEST(StageCheck, SilencedWarningsAndNotesAreLeftOutButErrorsStay)
{
    std::istringstream in("direct/400/-20/46/0/1/x\nSleep/0\n");
    stageReport report = checkStageStream(in, "s.lvl", {"type-case", "trailing-fields", "wait-unreadable"});
    ASSERT_EQ(report.diagnostics.size(), 1u) << describe(report.diagnostics);
    EXPECT_EQ(report.diagnostics[0].id, "wait-unreadable");
    EXPECT_EQ(report.summary.warnings, 0);
}

TEST(StageCheck, SummaryCountsFramesAndSpawnsByKind)
{
    // Five lines spawn. Four are of the three known types; 'Core' is none of them, so it counts as
    // drifting. Sleep/0 is the one error.
    std::istringstream in("Sleep/119\nBullet/1/-20/10/0/2\nDirect/1/-20/40/0/1\n&Shotgunner/1/-20/40/0/1\n"
                          "Core/1/-20/40/0/1\nSleep/0\n");
    stageSummary s = checkStageStream(in, "s.lvl").summary;
    // 123 units in 62 frames fits two units to a frame, rounded up; PairMarksAgainstTheFrames
    // shows the same halving, with 239 units putting a line in frame 119.
    EXPECT_EQ(s.units, 123);
    EXPECT_EQ(s.frames, 62);
    EXPECT_EQ(s.of(bulletType), 1);
    EXPECT_EQ(s.of(directType), 1);
    EXPECT_EQ(s.of(shotgunnerType), 1);
    EXPECT_EQ(s.drifting, 1);
    EXPECT_EQ(s.errors, 1);
}

class StageFolder : public GameTest {};

TEST_F(StageFolder, StrayEntriesAndTheTitleOrder)
{
    // The folder gets three stage files, a text file, a file with no extension, a .txt beside a
    // stage of the same stem, and a subfolder.
    for (const char *name : {"stage1.lvl", "stage10.lvl", "stage2.lvl", "notes.txt", "ab"})
        writeFile(fs::path("stageData") / name, "Direct/400/-20/46/0/2\n");
    writeFile("stageData/stage2.txt", "Direct/400/-20/46/0/2\n");
    fs::create_directories("stageData/old");
    folderReport report = checkStageFolder("stageData");
    // Stages come back sorted by name as text, not by number, so stage10 falls between stage1 and
    // stage2.
    std::vector<fs::path> stages = {"stageData/stage1.lvl", "stageData/stage10.lvl", "stageData/stage2.lvl"};
    EXPECT_EQ(report.stages, stages);
    std::vector<std::string> got;
    for (const diagnostic &d : report.diagnostics) got.push_back(d.file + " " + d.id);
    // Each stray entry gets one stray-entry finding, in name order, and the folder itself gets one
    // title-order finding, listed last.
    std::vector<std::string> want = {"stageData/ab stray-entry", "stageData/notes.txt stray-entry",
                                     "stageData/old stray-entry", "stageData/stage2.txt stray-entry",
                                     "stageData title-order"};
    EXPECT_EQ(got, want) << describe(report.diagnostics);

    // Once stage10 and the strays are gone the folder gives no finding, so title-order went with
    // stage10 sorting before stage2.
    fs::remove("stageData/stage10.lvl");
    for (const char *stray : {"notes.txt", "ab", "old", "stage2.txt"}) fs::remove(fs::path("stageData") / stray);
    EXPECT_TRUE(checkStageFolder("stageData").diagnostics.empty());
}

TEST(ShippedStages, CheckCleanWithNoWarnings)
{
    // The stage folder of the source tree must give no folder finding and hold exactly three
    // stages. Each stage must open and check with no error and no warning; notes are not counted
    // here.
    folderReport folder = checkStageFolder(fs::path(VORNAK_SOURCE_DIR) / "stageData");
    EXPECT_EQ(describe(folder.diagnostics), "");
    ASSERT_EQ(folder.stages.size(), 3u);
    for (const fs::path &stage : folder.stages) {
        stageReport report = checkStageFile(stage);
        EXPECT_TRUE(report.readable) << stage;
        EXPECT_EQ(report.summary.errors + report.summary.warnings, 0) << stage << "\n" << describe(report.diagnostics);
    }
}

// The checker's limits are the passes' own.
TEST(StageCheck, OffscreenStartFollowsTheGamesLimits)
{
    // x straddles -25 and 825, and y straddles -50, -25, 985 and 1010. At each point a drifter
    // line and a bullet line are checked, and the checker's offscreen-start verdict must match
    // what the game's enemyOut and bulletOut answer for the same entity, given the field sizes 800
    // and 960.
    for (float x : {-25.5f, -25.0f, -24.9f, 0.0f, 824.9f, 825.0f, 825.1f})
        for (float y : {-50.0f, -49.9f, -25.1f, -25.0f, 985.0f, 985.5f, 1009.9f, 1010.0f}) {
            char text[96];
            // %.9g writes a float with enough digits to read back as the same float, so the line
            // text and the entity built from x and y hold one value.
            std::snprintf(text, sizeof text, "Drifter/%.9g/%.9g/32/1/1", x, y);
            bool warned = describe(findingsForLine(text)).find("offscreen-start") != std::string::npos;
            EXPECT_EQ(warned, enemyOut(enemy(x, y, 32, 1, 1, "Drifter"), 800, 960)) << text;
            std::snprintf(text, sizeof text, "Bullet/%.9g/%.9g/10/0/1", x, y);
            warned = describe(findingsForLine(text)).find("offscreen-start") != std::string::npos;
            EXPECT_EQ(warned, bulletOut(bullet(false, x, y, 1, 10, 10, 0, 1), 960)) << text;
        }
}

class CheckAgreement : public GameTest {};

TEST_F(CheckAgreement, VerdictsAreTheGamesOwn)
{
    // Each line probes an edge of the reading: too few fields, a size at the int limit, hex, nan,
    // -inf, '.5' and 1e-3, 1e50, a doubled mark with extra fields, and waits of 0, 256, 257 and
    // two billion. Others cover a CR inside a line, text wrapped around a Sleep, a byte order mark
    // mid-file, and a last line ending in a lone CR.
    writeFile("stageData/a.lvl", "# c\nDirect/400/-20/40.9/0/2\nSleep/3\nSleep\n &Sleep/2\n #x/1/2\n"
                                 "Bullet/1/2/3\nBullet/1/2/2147483647/4/5\nDirect/nan/-inf/0x10/.5/1e-3\n"
                                 "Direct/1e50/1/1/1/1\n&&Direct/1/2/3/4/5/6/7\nSleep/0\nx Sleep/5 y\n"
                                 "A/1\rB/2\nSleep/256\nSleep/257\nSleep/2000000000\n\xEF\xBB\xBF"
                                 "Bullet/1/1/1/1/1\r");
    // The test expects disagreement to return the empty string for the stage named 'a'.
    EXPECT_EQ(check_agreement::disagreement("a"), "");
}

// The frame in which each spawn line comes out, against vornak-headless: a spawned
// enemy is drawn where it starts in that frame, a bullet one step along.
class CheckTimeline : public GameTest {};

namespace {

// The boxes read from the trace and the boxes expected from a verdict both pass through this one
// formatting, so equal floats give equal text. The spaces on both sides keep one number from
// running into the next.
std::string destination(float x, float y, float w, float h)
{
    char text[128];
    std::snprintf(text, sizeof text, " %.9g %.9g %.9g %.9g ", static_cast<double>(x), static_cast<double>(y),
                  static_cast<double>(w), static_cast<double>(h));
    return text;
}

// For each frame, the destination boxes of what is drawn from the enemy pictures.
std::map<long long, std::multiset<std::string>> drawnByFrame(const std::string &tracePath, long long &deathFrame)
{
    // Maps each trace frame to the boxes drawn in it; a multiset, since two things can be drawn at
    // the same box in one frame.
    std::map<long long, std::multiset<std::string>> drawn;
    std::ifstream trace(tracePath);
    std::string line;
    // Lines before the first 'frame N' line count as frame -1. deathFrame stays -1 unless some
    // line names dead.wav, and only the first such frame is kept.
    long long frame = -1;
    deathFrame = -1;
    while (std::getline(trace, line)) {
        // rfind with position 0 is a starts-with test: it finds the text only at the start of the
        // line.
        if (line.rfind("frame ", 0) == 0) frame = std::stoll(line.substr(6));
        if (line.find("dead.wav") != std::string::npos && deathFrame < 0) deathFrame = frame;
        bool picture =
            line.find("enemyIdle.png") != std::string::npos || line.find("enemyShot.png") != std::string::npos;
        // Only DrawTexturePro lines drawing one of the two enemy pictures count; every other
        // drawing is skipped.
        if (line.rfind("DrawTexturePro", 0) != 0 || !picture) continue;
        // After the last quote, which closes the picture's name, come the four numbers of the
        // source box and then the four of the destination box; only the destination is kept.
        std::istringstream words(line.substr(line.rfind('"') + 1));
        float source[4], dest[4];
        for (float &v : source) words >> v;
        for (float &v : dest) words >> v;
        drawn[frame].insert(destination(dest[0], dest[1], dest[2], dest[3]));
    }
    return drawn;
}

// An enemy is expected at its start box in its first frame, and a bullet one momentum step along.
// For example, Bullet/1/-20/10/0/2 is expected at (1, -18) with size 10 both ways.
std::string firstDrawing(const lineVerdict &v)
{
    auto size = static_cast<float>(v.size);
    if (v.kind == lineVerdict::spawnsBullet) return destination(v.x + v.momentumX, v.y + v.momentumY, size, size);
    return destination(v.x, v.y, size, size);
}

// Runs vornak-headless in `folder` (which holds stageData/ and resources/) with Z on
// frame `pick` after `downs` presses of Down, and checks each spawn line of `stage`
// in the frame the checker gives, until the ship is hit. Returns how many it checked.
int spawnsInTheirFrames(const fs::path &folder, const fs::path &stage, std::size_t downs, long long &hitFrame)
{
    std::vector<timelineRow> rows;
    // The callback collects the checker's timeline rows in the order it gives them, and the
    // summary's frame count sets how long the run lasts.
    stageSummary summary = checkStageFile(folder / stage, {}, [&](const timelineRow &r) { rows.push_back(r); }).summary;
    // Down is pressed on frames 0, 2, and so on, and Z on frame 2 * downs. With two Downs, Z falls
    // on frame 4 and the stage's frame 0 is trace frame 5.
    const long long pick = static_cast<long long>(2 * downs); // the stage's frame 0 is the next one
    std::ofstream keys(folder / "pick.keys");
    for (std::size_t d = 0; d < downs; ++d) keys << 2 * d << " DOWN\n";
    keys << pick << " Z\n";
    keys.close();
    std::string command = "cd '" + folder.string() + "' && " + VORNAK_HEADLESS + " --frames " +
                          std::to_string(summary.frames + pick + 2) + " --keys pick.keys --trace trace.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    long long death;
    auto drawn = drawnByFrame((folder / "trace.txt").string(), death);
    // The death frame is turned back into a stage frame, or -1 when the ship is never hit.
    hitFrame = death < 0 ? -1 : death - pick - 1;
    int checked = 0;
    std::map<long long, std::multiset<std::string>> expected;
    for (const timelineRow &row : rows) {
        const lineVerdict &v = row.verdict;
        // Waits, comments and lines that spawn nothing have no drawing to look for.
        if (v.kind != lineVerdict::spawnsBullet && v.kind != lineVerdict::spawnsEnemy) continue;
        // Converts the row's stage frame to its trace frame, the same shift the hit frame was
        // undone by.
        long long frame = row.firstFrame + pick + 1;
        // After the hit the trace no longer follows the stage, so checking stops at the first
        // spawn line due in or after the frame of the death sound.
        if (death >= 0 && frame >= death) break;
        std::string box = firstDrawing(v);
        // expected holds, for each frame, the boxes of the spawn lines met so far. The frame's
        // drawings with this box must number as many as those.
        expected[frame].insert(box);
        EXPECT_EQ(drawn[frame].count(box), expected[frame].count(box))
            << stage << ":" << row.line << " in frame " << row.firstFrame;
        // Not a frame early, unless a line just like it comes out then.
        EXPECT_EQ(drawn[frame - 1].count(box), expected[frame - 1].count(box))
            << stage << ":" << row.line << " a frame early";
        ++checked;
    }
    return checked;
}

// The stage with every spawn line made a harmless drifter that leaves at once, each
// at a place of its own; comments and waits as they are, so every line keeps its units.
void writeHarmlessTwin(const fs::path &stage, const fs::path &twin)
{
    std::ifstream in(stage, std::ios::binary);
    std::ofstream out(twin, std::ios::binary);
    std::string line;
    std::vector<diagnostic> ignored;
    // Reads the file one stage line at a time, numbered from 1. Both streams are binary, so a
    // copied line keeps its bytes.
    for (std::size_t number = 1; nextStageLine(in, line); ++number) {
        // Only the verdict's kind is used; its findings go into a vector that is never read.
        lineVerdict v = checkLine(line, number, ignored);
        bool spawns = v.kind == lineVerdict::spawnsBullet || v.kind == lineVerdict::spawnsEnemy;
        out << (spawns ? "Drifter/700/" + std::to_string(50 + number % 500) + "/32/-40/0" : line) << "\n";
    }
}

} // namespace

TEST_F(CheckTimeline, SpawnFramesAreTheHeadlessRunners)
{
    fake_assets::writeTexturesAndFont();
    fake_assets::writeSounds();
    // The shipped stages are copied in, so the headless run and the checker read the same files.
    fs::copy(fs::path(VORNAK_SOURCE_DIR) / "stageData", "stageData");
    std::vector<fs::path> stages = checkStageFolder("stageData").stages;
    ASSERT_EQ(stages.size(), 3u);
    for (std::size_t k = 0; k < stages.size(); ++k) {
        // The stage itself, until a ship that stands still is hit.
        long long hit;
        // Stage k is started with k presses of Down, so the test relies on the menu listing the
        // stages in the order checkStageFolder returns them.
        int checked = spawnsInTheirFrames(".", stages[k], k, hit);
        // More than ten spawn lines must be seen in their frames before the ship is hit.
        EXPECT_GT(checked, 10) << stages[k];
        // Its harmless twin, to its very end: the same units, so the same frames.
        fs::create_directories("twin/stageData");
        // The twin's resources are removed before each copy, so copying them for a later stage
        // does not meet the files left by an earlier one.
        fs::remove_all("twin/resources");
        fs::copy("resources", "twin/resources");
        writeHarmlessTwin(stages[k], "twin/stageData/twin.lvl");
        long long twinHit;
        // twin.lvl is the only stage in twin/stageData, so it is started with no press of Down.
        int twinChecked = spawnsInTheirFrames("twin", "stageData/twin.lvl", 0, twinHit);
        // Drifters never shoot, as HazardsOfLinesThatRead shows, so the twin's run must never see
        // the ship hit.
        EXPECT_EQ(twinHit, -1) << stages[k];
        stageSummary real = checkStageFile(stages[k]).summary, twin = checkStageFile("twin/stageData/twin.lvl").summary;
        // The twin keeps every wait and every line, so it must last the same frames; with no hit
        // to stop it, every spawn line must have been checked.
        EXPECT_EQ(twin.frames, real.frames);
        EXPECT_EQ(twinChecked, real.spawns());
        std::cout << "[ measure  ] " << stages[k].string() << ": " << checked << " spawn lines in their frames until "
                  << "the ship is hit in frame " << hit << "; the harmless twin: all " << twinChecked << " to frame "
                  << twin.frames << "\n";
    }
}

namespace {

// The findings of one ID in a stage given as text.
std::vector<diagnostic> findingsOf(const std::string &stage, const std::string &id)
{
    // Checks the whole stage and keeps only the findings of one ID, moving each out of the vector
    // the check returned.
    std::istringstream in(stage);
    std::vector<diagnostic> found;
    for (diagnostic &d : checkStageStream(in, "s.lvl").diagnostics)
        if (d.id == id) found.push_back(std::move(d));
    return found;
}

} // namespace

// Near misses of the three types warn with the type meant; names that are plainly
// other words are drifters, a feature, and never warn.
TEST(StageCheck, TypeTyposWarnAndDrifterNamesDoNot)
{
    const struct {
        const char *type, *meant;
    } slips[] = {{"Shotguner", "Shotgunner"}, {"Dierct", "Direct"},          {"Bulet", "Bullet"},
                 {"Directs", "Direct"},       {"Shotgunner2", "Shotgunner"}, {"Drect", "Direct"},
                 {"Bullett", "Bullet"},       {"Shotgun", "Shotgunner"},     {"ShotGuner", "Shotgunner"},
                 {"Bullet_2", "Bullet"},      {"BigBullet", "Bullet"},       {"Direkt", "Direct"}};
    for (const auto &slip : slips) {
        std::string line = std::string(slip.type) + "/-20/100/30/2/0";
        std::vector<diagnostic> found = findingsOf(line + "\n", "type-typo");
        ASSERT_EQ(found.size(), 1u) << line << "\n" << describe(findingsForLine(line));
        EXPECT_EQ(found[0].message.rfind(std::string("did you mean '") + slip.meant + "'? the type", 0), 0u)
            << found[0].message;
    }
    // Names with no close type give no finding at all with the same fields. That includes 'Shot'
    // and 'Gunner', though 'Shotgun' warns.
    for (const char *name :
         {"Core", "Sniper", "Drifter", "Bob", "Eye",  "Boss", "Pellet", "Rock",     "Diver", "Shooter",
          "Dart", "Bat",    "A",       "x",   "Wave", "Bulb", "Gunner", "Detector", "Shot",  "Butler"}) {
        std::string line = std::string(name) + "/-20/100/30/2/0";
        EXPECT_EQ(describe(findingsForLine(line)), "") << line;
    }
}

// A wait written another way says what it meant and what the game does instead, and
// is the only finding of its line.
TEST(StageCheck, WaitSlipsSayWhatTheyMeant)
{
    const struct {
        const char *line, *meant, *does;
    } slips[] = {
        {"sleep/60", "did you mean Sleep/60?", "an enemy 'sleep' at (60, 60)"},
        {"SLEEP/60", "did you mean Sleep/60?", "an enemy 'SLEEP' at (60, 60)"},
        {"Sleep 60", "did you mean Sleep/60?", "spawns nothing, takes one unit"},
        {"Sleep:60", "did you mean Sleep/60?", "spawns nothing, takes one unit"},
        {"Wait/60", "did you mean Sleep/60?", "an enemy 'Wait' at (60, 60)"},
        {"wait 120", "did you mean Sleep/120?", "spawns nothing"},
        {"&sleep/4", "did you mean &Sleep/4?", "an enemy 'sleep' at (4, 4)"},
        {"Sleep60", "did you mean Sleep/60?", "spawns nothing"},
        {"Delay = 30", "did you mean Sleep/30?", "spawns nothing"},
    };
    for (const auto &slip : slips) {
        std::vector<diagnostic> found = findingsForLine(slip.line);
        ASSERT_EQ(found.size(), 1u) << slip.line << "\n" << describe(found);
        EXPECT_EQ(found[0].id, "wait-slip");
        EXPECT_EQ(found[0].message.rfind(slip.meant, 0), 0u) << found[0].message;
        EXPECT_NE(found[0].message.find(slip.does), std::string::npos) << found[0].message;
    }
    // Drifters whose names are wait words are drifters; "Sleep" alone is a wait of one.
    for (const char *line : {"Wait/400/-20/32/0/2", "Pause/1/1/1/1/1", "Sleep", "Sleepy/400/-20/32/0/2"})
        EXPECT_EQ(describe(findingsOf(std::string(line) + "\n", "wait-slip")), "") << line;
}

namespace {

// What the game does with a line: its kind, and its wait or its spawn.
std::string gameReading(std::string_view line)
{
    // Reads a line through the game's own functions and prints everything they yield, so lines the
    // game reads alike print alike.
    switch (kindOfLine(line)) {
    case lineKind::skipped:
        return "skipped";
    case lineKind::wait: {
        waitReading wait = readWaitLine(line);
        // A wait that does not read prints as a wait of 0.
        return "wait " + std::to_string(wait.reads() ? wait.units : 0);
    }
    case lineKind::spawn:
        break;
    }
    // The spawn case falls out of the switch to reach this reading.
    spawnReading spawn = readSpawnLine(line);
    if (!spawn.reads()) return "nothing";
    // shortestFloat prints each float, so two equal floats always give the same text.
    return std::string(spawn.type()) + (spawn.marked ? " marked " : " ") + shortestFloat(spawn.x) + " " +
           shortestFloat(spawn.y) + " " + std::to_string(spawn.size) + " " + shortestFloat(spawn.momentumX) + " " +
           shortestFloat(spawn.momentumY);
}

} // namespace

// A slip with a fix says the fix first, and the fix gives the line the author meant;
// where the game reads the fixed line the same, the message says so.
TEST(StageCheck, SlipsSayTheFixFirst)
{
    const struct {
        const char *line, *id, *start, *fixed;
        bool readSame;
    } slips[] = {
        {"Direct/400/-20/46/0/2,5", "number-tail", "did you mean '2.5'? a decimal is written with a '.'",
         "Direct/400/-20/46/0/2.5", false},
        {"Bullet/300,5/-20/10/0/3", "number-tail", "did you mean '300.5'?", "Bullet/300.5/-20/10/0/3", false},
        {"Bullet,300,-20,10,0,3", "spawn-unreadable",
         "did you mean 'Bullet/300/-20/10/0/3'? the fields of a line are separated by '/', not ','",
         "Bullet/300/-20/10/0/3", false},
        {"&Direct,400,-20,46,1,1", "spawn-unreadable", "did you mean '&Direct/400/-20/46/1/1'?",
         "&Direct/400/-20/46/1/1", false},
        {"Direct/400/-20,46,1,1", "few-fields", "did you mean 'Direct/400/-20/46/1/1'? the fields of a line",
         "Direct/400/-20/46/1/1", false},
        {"-- the rain --", "spawn-unreadable", "did you mean '# the rain --'? a comment starts with '#'",
         "# the rain --", false},
        {"// wave 2", "spawn-unreadable", "did you mean '# wave 2'? a comment starts with '#'", "# wave 2", false},
        {"  Sleep/120", "sleep-in-line", "did you mean 'Sleep/120'? the line begins with 2 spaces before 'Sleep/'",
         "Sleep/120", true},
        {"\tSleep/4", "sleep-in-line", "did you mean 'Sleep/4'? the line begins with a tab", "Sleep/4", true},
        {"  &Sleep/4", "sleep-in-line", "did you mean '&Sleep/4'? the line begins with 2 spaces", "&Sleep/4", false},
        {"Direct/400/-20/46/1/1/", "trailing-fields",
         "did you mean 'Direct/400/-20/46/1/1'? the '/' at the end starts an empty last field after the final '/'",
         "Direct/400/-20/46/1/1", true},
        {"direct/400/-20/46/0/2", "type-case", "did you mean 'Direct'? the type 'direct' is not 'Direct', so",
         "Direct/400/-20/46/0/2", false},
        {"&&Direct/400/-20/46/0/2", "type-case", "did you mean 'Direct'?", "&Direct/400/-20/46/0/2", false},
        {"  &Direct/400/-20/46/1/1", "type-case", "did you mean '&Direct'? the type '  &Direct' is not 'Direct'",
         "&Direct/400/-20/46/1/1", false},
        {"  &Dierct/400/-20/46/1/1", "type-typo", "did you mean '&Direct'? the type '  &Dierct' is not one",
         "&Direct/400/-20/46/1/1", false},
        {"Bulet/400/-20/10/0/2", "type-typo", "did you mean 'Bullet'? the type 'Bulet' is not one the game knows",
         "Bullet/400/-20/10/0/2", false},
        {"sleep/60", "wait-slip", "did you mean Sleep/60? A wait is written", "Sleep/60", false},
    };
    for (const auto &slip : slips) {
        std::string line = slip.line;
        std::vector<diagnostic> found = findingsOf(line + "\n", slip.id);
        ASSERT_EQ(found.size(), 1u) << line << "\n" << describe(findingsForLine(line));
        const diagnostic &d = found[0];
        EXPECT_EQ(d.message.rfind(slip.start, 0), 0u) << line << ": " << d.message;
        ASSERT_FALSE(d.fix.text.empty()) << line;
        std::string fixed = line;
        // The finding's fix replaces fix.length bytes at fix.offset with fix.text. Applied to the
        // line, it must give the line meant, and that line must no longer set off the check.
        fixed.replace(d.fix.offset, d.fix.length, d.fix.text);
        EXPECT_EQ(fixed, slip.fixed) << line;
        EXPECT_EQ(describe(findingsOf(fixed + "\n", slip.id)), "") << fixed;
        // Where the replacement changes nothing the game reads, as with two spaces before
        // Sleep/120 or a '/' at the end of a spawn line, the message must say the line reads the
        // same without it.
        if (slip.readSame) {
            EXPECT_EQ(gameReading(fixed), gameReading(line)) << line;
            EXPECT_NE(d.message.find("the same without"), std::string::npos) << d.message;
        }
    }
}

// The words of findings with no fix: what the line lacks, in the author's terms.
TEST(StageCheck, FindingsNameWhatTheLineLacks)
{
    const struct {
        const char *line, *id, *words;
    } cases[] = {
        {"Direct", "spawn-unreadable", "the line has only 1 field, so this one reads the last again"},
        {"the rain", "spawn-unreadable", "(the fields of a line are separated by '/'; a comment starts with '#')"},
        {"Direct/400/-20/46/1/", "spawn-unreadable",
         "the momentum y field is the empty last field after the final '/': it does not read"},
        {"Sleep/", "wait-unreadable", "write the wait's length after the '/': nothing follows it"},
        {"Bullet/400/-20/2,5/0/2", "number-tail", "the size field '2,5' reads as 2; the game ignores ',5'"},
        {"Direct/400/-20/46/1/1/x", "trailing-fields", "the text after the sixth field, 'x', is ignored"},
    };
    for (const auto &c : cases) {
        std::vector<diagnostic> found = findingsOf(std::string(c.line) + "\n", c.id);
        ASSERT_EQ(found.size(), 1u) << c.line << "\n" << describe(findingsForLine(c.line));
        EXPECT_NE(found[0].message.find(c.words), std::string::npos) << c.line << ": " << found[0].message;
        EXPECT_TRUE(found[0].fix.text.empty()) << c.line;
    }
}

// Passages of spawn lines that a comment or a blank line parts, and no wait: the
// first line of the later one is warned of, naming the lines of the one above.
TEST(StageCheck, PassagesWithNoWaitBetweenThem)
{
    const std::string wave = "Drifter/100/-20/32/0/2\nDrifter/300/-20/32/0/2\n";
    const struct {
        std::string stage;
        std::size_t line; // of the warning, 0 for none
        const char *above;
    } cases[] = {
        {wave + "# wave 2\n" + wave, 4, "(lines 1 to 2)"},
        {wave + "\n" + wave, 4, "(lines 1 to 2)"},
        {"Sleep/30\n" + wave + "# wave 2\n\n# slow\n" + wave, 7, "(lines 2 to 3)"},
        {wave + "# wave 2\n" + wave + "# wave 3\n" + wave, 4, "(lines 1 to 2)"},
        {wave + "# wave 2\nSleep/60\n" + wave, 0, ""},
        {wave + "Sleep/60\n# wave 2\n" + wave, 0, ""},
        {wave + "# wave 2\nSleep/0\n" + wave, 0, ""},
        {wave + "# the same frame\n&" + wave, 0, ""},
        {wave + wave, 0, ""},
        {"Sleep/23\nBullet/60/-20/10/0/4\n# a wall\n" + wave, 0, ""},
        {"# title\n\n" + wave, 0, ""},
        {wave + "# wave 2\nsleep/60\n" + wave, 0, ""},
        {wave + "# wave 2\nDrifter/x/1/1/1/1\n" + wave, 5, "(lines 1 to 2)"},
    };
    for (const auto &c : cases) {
        std::vector<diagnostic> found = findingsOf(c.stage, "unspaced-passage");
        // No warning when a wait of any length, even Sleep/0, lies between the passages, when the
        // later passage is marked, when nothing parts them, or when a 'sleep/60' line, a spawn to
        // the game, lies between them.
        if (c.line == 0) {
            EXPECT_EQ(describe(found), "") << c.stage;
            continue;
        }
        ASSERT_FALSE(found.empty()) << c.stage;
        EXPECT_EQ(found[0].line, c.line) << c.stage;
        EXPECT_EQ(found[0].level, severity::warning);
        // The message must begin with this exact text, which names the lines of the passage above.
        EXPECT_EQ(found[0].message.rfind("these lines come out in the same frames as the passage above " +
                                             std::string(c.above) +
                                             ", with no wait between them: a Sleep between "
                                             "them spaces them",
                                         0),
                  0u)
            << found[0].message;
    }
    // The third wave of the fourth stage is warned of too, after the second.
    std::vector<diagnostic> three = findingsOf(cases[3].stage, "unspaced-passage");
    ASSERT_EQ(three.size(), 2u) << describe(three);
    EXPECT_EQ(three[1].line, 7u);
    // Silenced like the other warnings.
    std::istringstream in(cases[0].stage);
    // Silencing unspaced-passage leaves the first case with no finding.
    EXPECT_EQ(describe(checkStageStream(in, "t.lvl", {"unspaced-passage"}).diagnostics), "");
}

TEST(StageCheck, BlankSpacesSayTheyTakeAUnit)
{
    // A line of spaces and a tab gives one finding; its message quotes the tab as \t.
    std::vector<diagnostic> found = findingsForLine("  \t ");
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_NE(found[0].message.find("a line of only white space ('  \\t ') is not blank: it is a spawn line and "
                                    "takes a unit"),
              std::string::npos)
        << found[0].message;
}

// A marked line not read in the frame of the line before: the frames of both and
// the earlier line that moved the pairs; marks that hold say nothing.
TEST(StageCheck, PairMarksAgainstTheFrames)
{
    const struct {
        const char *stage;
        std::size_t line;  // the warning's line, 0 for none
        const char *words; // in its message
    } cases[] = {
        // A lone line, then an even wait: every pair after it is a read late.
        {"Bullet/400/-20/10/0/2\nSleep/238\nBullet/200/-40/20/0/3\n&Bullet/240/-40/20/0/3\n", 4,
         "comes out in frame 120, a frame after line 3 (frame 119) that it is marked to come out with: the units "
         "before line 3 add up to an odd number, 239, since line 1"},
        {"Sleep/59\nBullet/200/-40/20/0/3\n&Bullet/240/-40/20/0/3\n", 3, "since line 1 (a wait of 59 units"},
        // The pairs that one line moves are named once.
        {"Sleep/59\nBullet/1/-40/20/0/3\n&Bullet/2/-40/20/0/3\nSleep/120\nBullet/3/-40/20/0/3\n&Bullet/4/-40/20/0/3\n",
         3, "since line 1"},
        {"Sleep/60\n&Bullet/240/-40/20/0/3\n", 2, "line 1 is a wait"},
        {"# c\n\nBullet/1/-20/10/0/2\n# between\n&Bullet/2/-20/10/0/2\n", 0, ""},
        {"Sleep/40\nDirect/1/-20/40/1/1\n&Direct/2/-20/40/1/1\n", 0, ""},
        {"Sleep/1\nBullet/1/-20/10/0/2\nBullet/2/-20/10/0/2\n&Bullet/3/-20/10/0/2\n", 0, ""},
        {"&Bullet/1/-20/10/0/2\n", 0, ""},
        {"Bullet/1/-20/10/0/2\n&Sleep/3\n", 0, ""},
        {"Bullet/1/-20/10/0/2\nSleep/1\n&Sleep/4\n", 3, "since line 1 (a bullet at (1, -20), 1 unit)"},
        {"Bullet/1/-20/10/0/2\nSleep/59\nBullet/2/-20/10/0/2\n&Bullet/3/-20/10/0/2\n", 0, ""},
    };
    for (const auto &c : cases) {
        std::vector<diagnostic> found = findingsOf(c.stage, "pair-mark");
        // No warning when the units before the pair add up to an even number, as with Sleep/40 or
        // a bullet plus Sleep/59. None either when the marked line comes first, or when only a
        // comment lies before it.
        if (c.line == 0) {
            EXPECT_EQ(describe(found), "") << c.stage;
            continue;
        }
        // Exactly one pair-mark finding, on the marked line and at column 1.
        ASSERT_EQ(found.size(), 1u) << c.stage << describe(found);
        EXPECT_EQ(found[0].line, c.line) << c.stage;
        EXPECT_EQ(found[0].column, 1u);
        EXPECT_NE(found[0].message.find(c.words), std::string::npos) << found[0].message;
    }
}

// Every message shows what a screen would not: two texts that differ never look alike.
TEST(StageCheck, MessagesShowInvisibleBytes)
{
    // The stream holds a byte order mark, a control byte, a no-break space, a tab after a wait and
    // a lone 0xFF byte, each on a line whose finding quotes it.
    std::istringstream in("\xEF\xBB\xBF"
                          "Direct/400/-20/46/0/1\nDi\x01rect/4/-20/46/1/0\nBul\xC2\xA0let/1/1/1/1/1\n"
                          "Sleep/5\tx\nBullet/\xFF/1/1/1/1\n");
    std::string all;
    for (const diagnostic &d : checkStageStream(in, "s.lvl").diagnostics) all += d.message + "\n";
    // Each byte must appear in a message as a visible escape or marker.
    for (const char *seen : {"'<BOM>Direct' is not 'Direct'", "\\x01", "Bul<U+00A0>let", "'\\tx'", "'\\xff'"})
        EXPECT_NE(all.find(seen), std::string::npos) << seen << " in\n" << all;
    // No raw byte of these may appear in any message.
    for (const char *raw : {"\xEF\xBB\xBF", "\x01", "\t", "\xC2\xA0", "\xFF"})
        EXPECT_EQ(all.find(raw), std::string::npos) << "a raw byte in\n" << all;
}

// A long line, each check that quotes its text: the message quotes a few hundred
// bytes of it, cut with "…" at a character's start; the findings of vornak-check keep
// an excerpt of the line around the column, those of an editor the whole line.
TEST(StageCheck, LongLinesAreQuotedInAFewHundredBytes)
{
    // Each case is a line of about a mebibyte, and cutQuote says whether the message's quote must
    // contain '…'. twoByte is 1000 copies of a two-byte UTF-8 character, so a cut between its
    // bytes would leave a lone byte shown as \xa9.
    const std::string mib(1 << 20, 'x'), blanks(1 << 20, ' ');
    std::string twoByte;
    for (int i = 0; i < 1000; ++i) twoByte += "\xC3\xA9";
    const struct {
        std::string line;
        const char *id;
        bool cutQuote = true;
    } cases[] = {
        {std::string(1 << 20, '\0'), "spawn-unreadable"},
        {"Direct/400/-20/46/0/1/" + mib, "trailing-fields"},
        {"Direct/400/-20/46/0/1/" + twoByte, "trailing-fields"},
        {"Direct/400/-20/46/0/1/a" + twoByte, "trailing-fields"},
        {"Bullet/400/-20/10/0/2" + mib, "number-tail"},
        {"Direct/400/300" + blanks, "few-fields"},
        {"Sleep/" + mib, "wait-unreadable"},
        {blanks, "blank-spaces"},
        {"direct" + blanks + "/400/-20/46/0/2", "type-case"},
        {"Bullet" + mib + "/400/-20/46/0/2", "type-typo"},
        {"sleep " + std::string(1 << 20, '0') + "60", "wait-slip"},
        {"Bullet/" + std::string(1 << 20, '\x80') + "/-20/10/0/2", "spawn-unreadable"},
        {"Bullet/" + blanks + "400/-20/10/0/2z", "number-tail", false}, // far along a line, a short quote
    };
    for (const auto &c : cases) {
        // The same text is checked twice: once keeping each finding's whole line, and once keeping
        // only an excerpt.
        std::istringstream whole(c.line + "\n"), cut(c.line + "\n");
        std::vector<diagnostic> editor = checkStageStream(whole, "t.lvl").diagnostics;
        std::vector<diagnostic> terminal = checkStageStream(cut, "t.lvl", {}, {}, sourceKept::excerpt).diagnostics;
        const std::string what = c.line.substr(0, 30) + "... (" + c.id + ")";
        // Both ways give the same findings in the same order with the same messages; only the
        // source text they keep differs.
        ASSERT_EQ(editor.size(), terminal.size()) << what;
        bool seen = false;
        for (std::size_t i = 0; i < editor.size(); ++i) {
            const diagnostic &e = editor[i], &t = terminal[i];
            // seen needs a finding of the case's ID whose message contains '…' exactly when
            // cutQuote is set.
            seen = seen || (t.id == c.id && (t.message.find("…") != std::string::npos) == c.cutQuote);
            EXPECT_EQ(e.message, t.message) << what;
            EXPECT_LT(t.message.size(), 3000u) << what;
            EXPECT_EQ(t.message.find("\\xa9"), std::string::npos) << "a character cut in two: " << what;
            // An empty-stage finding belongs to the whole file, not to this line, so its source is
            // not compared.
            if (t.id == "empty-stage") continue;
            EXPECT_EQ(e.source, c.line) << what;
            // The excerpt is at most longestQuote plus 3 bytes. It is marked cut or starts past
            // the line's start, it is an exact piece of the line, and it holds the finding's
            // 1-based column: sourceStart <= column - 1 <= its end.
            EXPECT_LE(t.source.size(), longestQuote + 3) << what;
            EXPECT_TRUE(t.sourceCut || t.sourceStart > 0) << what;
            EXPECT_EQ(c.line.substr(t.sourceStart, t.source.size()), t.source) << what;
            EXPECT_LE(t.sourceStart, t.column - 1) << what;
            EXPECT_LE(t.column - 1, t.sourceStart + t.source.size()) << what;
        }
        EXPECT_TRUE(seen) << what << ": not found, or the quote is cut or not, in\n"
                          << describe(terminal).substr(0, 2000);
    }
}

// The stage lines of the guide and the README set off none of the newcomer checks.
TEST(StageCheck, TheGuidesExamplesSetOffNoNewcomerCheck)
{
    // Stage lines come from fenced blocks whose opening fence is a bare ``` and from lines
    // indented four spaces outside any fence. They are joined and checked as one stage.
    for (const char *document : {"docs/stages.md", "README.md"}) {
        std::ifstream in(fs::path(VORNAK_SOURCE_DIR) / document);
        std::string line, lines;
        // Inside a fence, and whether it holds stage lines (a fence with no language).
        bool inFence = false, inBlock = false;
        while (std::getline(in, line)) {
            // A fence line opens or closes a fence. A closing fence also ends the block, since
            // inFence is then false.
            if (line.rfind("```", 0) == 0) {
                inFence = !inFence;
                inBlock = inFence && line.size() == 3;
                continue;
            }
            // Indented lines holding '$ ' are left out, and the four-space indent is cut from the
            // lines kept.
            bool indented = line.rfind("    ", 0) == 0 && line.find("$ ") == std::string::npos;
            if (inBlock || (indented && !inFence)) lines += line.substr(inBlock ? 0 : 4) + "\n";
        }
        // A missing or unreadable document yields no lines, so it fails here rather than passing
        // with nothing checked.
        ASSERT_FALSE(lines.empty()) << document;
        // Only these five checks must stay quiet; other checks may fire on the examples.
        for (const char *id : {"type-typo", "wait-slip", "blank-spaces", "sinking-shooter", "never-seen"})
            EXPECT_EQ(describe(findingsOf(lines, id)), "") << document << " " << id;
    }
}

TEST_F(StageFolder, AnEntryThatOpensNoStageSaysWhy)
{
    // The stage mystage exists only as a .txt, dir.lvl is a folder, gone exists nowhere, and
    // ok.lvl is a stage file.
    writeFile("stageData/mystage.txt", "Direct/400/-20/46/0/2\n");
    writeFile("stageData/ok.lvl", "Direct/400/-20/46/0/2\n");
    fs::create_directories("stageData/dir.lvl");
    EXPECT_EQ(missingStageText("stageData", "mystage"),
              "stageData/mystage.lvl does not exist (the title lists it from 'mystage.txt'), so the stage is empty");
    EXPECT_EQ(missingStageText("stageData", "dir"), "stageData/dir.lvl is not a regular file, so the stage is empty");
    EXPECT_EQ(missingStageText("stageData", "gone"), "stageData/gone.lvl does not exist, so the stage is empty");
    // A stage that opens gives the empty string.
    EXPECT_EQ(missingStageText("stageData", "ok"), "");
}

// The hazards of lines that read: a firing enemy whose path comes within reach of the
// ship's start, a bullet that is gone before it is ever drawn on the field.
TEST(StageCheck, HazardsOfLinesThatRead)
{
    // The cases come in pairs across each limit: x 530 against 560 for a still shooter, and for a
    // bullet x 810 against 804, and y -39 moving up against -41 moving down.
    const struct {
        const char *line, *id;
        bool warns;
    } cases[] = {
        {"Direct/400/-20/46/0/1", "sinking-shooter", true},          // straight down onto the ship
        {"Shotgunner/100/-20/46/0.5/1.2", "sinking-shooter", true},  // a slant that still reaches it
        {"Direct/530/804/46/0/0", "sinking-shooter", true},          // still, 126 pixels to the right
        {"Direct/560/804/46/0/0", "sinking-shooter", false},         // 156 pixels: out of reach
        {"Shotgunner/600/-20/46/0.5/1.2", "sinking-shooter", false}, // leaves by the side first
        {"Direct/-20/100/46/2.5/0", "sinking-shooter", false},
        {"Drifter/400/-20/46/0/1", "sinking-shooter", false}, // it never shoots
        {"Bullet/400/-20/10/0/-2", "never-seen", true},
        {"Bullet/-100/100/10/-1/1", "never-seen", true}, // off the side, leaving by the bottom
        {"Bullet/810/100/5/0/1", "never-seen", true},
        {"Bullet/400/-39/10/0/-30", "never-seen", true},
        {"Bullet/804/100/5/0/1", "never-seen", false}, // its box reaches the field
        {"Bullet/-100/100/10/1/1", "never-seen", false},
        {"Bullet/400/-41/10/0/5", "never-seen", false},
        {"Bullet/400/1000/10/0/-3", "never-seen", false},
    };
    // Each case must give exactly one finding of its ID when it warns, and none otherwise.
    for (const auto &c : cases)
        EXPECT_EQ(findingsOf(std::string(c.line) + "\n", c.id).size(), c.warns ? 1u : 0u) << c.line;
}
