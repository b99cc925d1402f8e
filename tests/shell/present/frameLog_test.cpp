// The frame log, which the real-window tests read to know which frame they see: held
// against the trace of the same run, frame by frame.
#include <map>
#include <sstream>

#include "../../support/shell_support.h"

namespace {

struct logLine {
    long long frame;
    std::string what;
};

std::vector<logLine> readLog(const std::string &path)
{
    std::vector<logLine> out;
    for (const std::string &line : readLines(path)) {
        std::istringstream words(line);
        logLine l;
        words >> l.frame >> std::ws;
        std::getline(words, l.what);
        out.push_back(l);
    }
    return out;
}

// The trace's sound-device lines of each frame, in the frame log's words.
std::vector<std::string> soundCalls(const std::vector<std::string> &frame)
{
    const std::map<std::string, std::string> names = {{"PlaySound \"resources/shoot.wav\"", "PlaySound shoot"},
                                                      {"PlaySound \"resources/graze.wav\"", "PlaySound graze"},
                                                      {"PlaySound \"resources/select.wav\"", "PlaySound select"},
                                                      {"PlaySound \"resources/dead.wav\"", "PlaySound death"},
                                                      {"PlaySound \"resources/damage.wav\"", "PlaySound damage"},
                                                      {"InitAudioDevice", "InitAudioDevice"},
                                                      {"CloseAudioDevice", "CloseAudioDevice"}};
    std::vector<std::string> out;
    for (const std::string &line : frame)
        if (names.count(line)) out.push_back(names.at(line));
    return out;
}

// "PlaySound select closed" is the trace's PlaySound of select.wav; "InitAudioDevice
// ready" its InitAudioDevice.
std::string callOf(const std::string &event)
{
    std::istringstream words(event);
    std::string call, sound;
    words >> call;
    if (call == "PlaySound" && words >> sound) call += " " + sound;
    return call;
}

} // namespace

TEST_F(Shell, FrameLogNamesEachFrameItsScreenKeysAndSoundsAsTheTraceHasThem)
{
    writeFile("stageData/a.lvl", "# a bullet falling onto the ship's heart\nSleep/10\nBullet/404/700/4/0/10\n");
    writeFile("stageData/b.lvl", "Sleep/600\n");
    // Z picks a; M mutes and Z fires while muted; a pause by P and one by focus; the
    // bullet ends the run; F12 on the score screen; M unmutes.
    frames f = run({"--frames", "40", "--frame-log", "frames.log"},
                   "2 Z\n4 M\n5-7 Z\n8 P\n10 P\n12-13 UNFOCUSED\n15 P\n33 F12\n36 M\n");
    ASSERT_EQ(status, 0);

    // Each frame's own line comes last, after what happened in it.
    std::vector<std::vector<std::string>> events(f.size());
    std::vector<std::string> shown;
    for (const logLine &l : readLog("frames.log")) {
        ASSERT_EQ(l.frame, static_cast<long long>(shown.size())) << l.what;
        if (l.what.rfind("shown ", 0) == 0)
            shown.push_back(l.what);
        else
            events[shown.size()].push_back(l.what);
    }
    ASSERT_EQ(shown.size(), f.size());
    // Frame 0's events follow the start-up's, which the trace writes before "frame 0".
    for (std::size_t k = 1; k < f.size(); ++k) {
        std::vector<std::string> calls;
        for (const std::string &e : events[k])
            if (e.rfind("TakeScreenshot", 0) != 0) calls.push_back(callOf(e));
        EXPECT_EQ(calls, soundCalls(f[k])) << "frame " << k;
    }
    // The screen each frame ran, its keys, and the device's state at each request.
    for (auto [k, line] : std::vector<std::pair<int, std::string>>{{0, "shown title 800x960"},
                                                                   {2, "shown title 800x960 Z"},
                                                                   {3, "shown stage 800x960"},
                                                                   {8, "shown paused 800x960 P"},
                                                                   {10, "shown stage 800x960 P"},
                                                                   {13, "shown paused 800x960 UNFOCUSED"},
                                                                   {14, "shown paused 800x960"},
                                                                   {23, "shown death 800x960"},
                                                                   {36, "shown death 800x960 M"}})
        EXPECT_EQ(shown[static_cast<std::size_t>(k)], line) << "frame " << k;
    EXPECT_EQ(events[2], std::vector<std::string>{"PlaySound select open"});
    EXPECT_EQ(events[6], std::vector<std::string>{"PlaySound shoot closed"});
    ASSERT_EQ(events[36].size(), 1u);
    EXPECT_EQ(events[36][0].rfind("InitAudioDevice ready ", 0), 0u) << events[36][0];
    EXPECT_EQ(events[33], std::vector<std::string>{"TakeScreenshot \"screenshots/a-000015.png\""});
}

TEST_F(Shell, FrameLogThatCannotBeWrittenIsRefused)
{
    run({"--frames", "1", "--frame-log", "no/such/folder/frames.log"});
    EXPECT_EQ(status, 2);
}
