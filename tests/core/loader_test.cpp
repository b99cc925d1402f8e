// The stage loader: which lines become waits, which become spawn entries.
#include <sys/stat.h>

#include "../support/support.h"
#include "headers/stages.h"

using testing_support::writeFile;

// An empty fixture; GameTest gives each test its own stage files.
class Loader : public GameTest {};

struct loaded {
    std::string text;
    int units;
    // The defaulted == lets whole vectors be compared in EXPECT_EQ.
    bool operator==(const loaded &) const = default;
};

// Keeps only text and units from each entry, so the cases need not spell out file line numbers.
static std::vector<loaded> load(const std::string &name)
{
    std::vector<loaded> out;
    for (const entry &e : loadStage(name)) out.push_back({e.text, e.units});
    return out;
}

// Prints an entry as {text, units} in the failure messages.
std::ostream &operator<<(std::ostream &os, const loaded &l) { return os << "{" << l.text << ", " << l.units << "}"; }

TEST_F(Loader, KindsOfLine)
{
    const std::string line = "Direct/400/-20/40/0/2";
    struct {
        const char *what;
        std::string file;
        std::vector<loaded> queue;
    } cases[] = {
        {"the worked example",
         "# wave 1\nDirect/400/-20/40/0/2\nSleep/3\n\nBullet/100/0/10/0/5\n",
         {{line, 1}, {"Sleep", 3}, {"Bullet/100/0/10/0/5", 1}}},
        {"Sleep/ 12", "Sleep/ 12\n", {{"Sleep", 12}}},
        {"Sleep/12abc", "Sleep/12abc\n", {{"Sleep", 12}}},
        {"&Sleep/4", "&Sleep/4\n", {{"Sleep", 4}}},
        {"Sleep/+7", "Sleep/+7\n", {{"Sleep", 7}}},
        {"Sleep alone is a spawn line", "Sleep\n", {{"Sleep", 1}}},
        {"Sleep/0", "Sleep/0\n", {}},
        {"Sleep/-5", "Sleep/-5\n", {}},
        {"Sleep/x", "Sleep/x\n", {}},
        {"Sleep/ with nothing", "Sleep/\n", {}},
        {"Sleep/ out of 32 bits", "Sleep/2147483648\nSleep/-99999999999\n", {}},
        {"Sleep/2000000000", "Sleep/2000000000\n", {{"Sleep", 2000000000}}},
        {"the first slash counts", "Wave/Sleep/5\n", {}},
        {"wait text anywhere", "x Sleep/5 y\n", {{"Sleep", 5}}},
        {"space then #", " # not a comment\n", {{" # not a comment", 1}}},
        {"space then # with a wait", " # Sleep/2\n", {{"Sleep", 2}}},
        {"CRLF", "Sleep/3\r\n" + line + "\r\n", {{"Sleep", 3}, {line, 1}}},
        {"a CRLF blank line", "\r\n#c\r\n" + line + "\r\n", {{line, 1}}},
        {"a lone carriage return", "A/1\rB/2\n", {{"A/1\rB/2", 1}}},
        {"a carriage return at the very end", "A/1\r", {{"A/1\r", 1}}},
        {"no final line feed", line, {{line, 1}}},
        {"empty file", "", {}},
        {"NUL bytes", std::string("A/1\0/2\n", 7), {{std::string("A/1\0/2", 6), 1}}},
    };
    for (const auto &c : cases) {
        writeFile("stageData/s.lvl", c.file);
        EXPECT_EQ(load("s"), c.queue) << c.what;
    }
}

TEST_F(Loader, MissingOrUnreadableFileGivesAnEmptyQueue)
{
    EXPECT_TRUE(loadStage("absent").empty());
    // A directory named like a stage file is also read as an empty queue.
    std::filesystem::create_directories("stageData/folder.lvl");
    EXPECT_TRUE(loadStage("folder").empty());
}

TEST_F(Loader, OnlyRegularFilesAreRead)
{
    // A pipe with no writer would block the open forever; /dev/zero never ends.
    std::filesystem::create_directories("stageData");
    ASSERT_EQ(mkfifo("stageData/pipe.lvl", 0600), 0);
    EXPECT_TRUE(loadStage("pipe").empty());
    // A link to /dev/zero is refused, while the link to a regular file below is followed.
    std::filesystem::create_symlink("/dev/zero", "stageData/zero.lvl");
    EXPECT_TRUE(loadStage("zero").empty());
    writeFile("stageData/real.lvl", "Sniper/1/1/1/0/0\n");
    std::filesystem::create_symlink("real.lvl", "stageData/linked.lvl");
    EXPECT_EQ(loadStage("linked").size(), 1u);
}

TEST_F(Loader, NameIsUsedAsItIs)
{
    // A non-ASCII name reaches the file system unchanged.
    writeFile("stageData/Ёлка.lvl", "Bullet/1/2/3/4/5\n");
    EXPECT_EQ(loadStage("Ёлка").size(), 1u);
}

// A file of huge waits: read as written, one wait a unit, it would ask for 2e9
// strings a line. Here each line is one entry, and loading it stays small.
TEST_F(Loader, HugeWaitsCostOneEntryEach)
{
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "Sleep/2000000000\n";
    writeFile("stageData/long.lvl", text);
    stageQueue queue = loadStage("long");
    ASSERT_EQ(queue.size(), 1000u);
    for (const entry &e : queue) EXPECT_EQ(e.units, 2000000000);
    // Prints the entry size for comparison; the measure is not checked.
    std::cout << "[ measure  ] 1000 lines of Sleep/2000000000: " << queue.size() << " entries of " << sizeof(entry)
              << " bytes; one entry per unit would be 2e12 strings of " << sizeof(std::string) << " bytes\n";
}

// Each entry keeps the number of its file line; only a line feed ends a line.
TEST_F(Loader, EntriesKeepTheirFileLine)
{
    writeFile("stageData/n.lvl", "# title\r\nA/1\r\n\nSleep/4\nB/2\rC/3\n  \n#x\nSleep/0\nD/4");
    std::vector<std::pair<std::string, std::size_t>> got;
    for (const entry &e : loadStage("n")) got.emplace_back(e.text, e.line);
    const std::vector<std::pair<std::string, std::size_t>> want = {
        {"A/1", 2}, {"Sleep", 4}, {"B/2\rC/3", 5}, {"  ", 6}, {"D/4", 9}};
    EXPECT_EQ(got, want);
}
