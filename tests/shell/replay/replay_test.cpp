// Pads, replays and their checking, headless and through the trace.
#include <cstring>

#include "../../support/shell_support.h"
#include "shell/replay/playable.h"
#include "shell/replay/playback.h"
#include "shell/replay/recorder.h"
#include "shell/replay/replay.h"
#include "shell/replay/sha256.h"
#include "shell/run/practice.h"

namespace fs = std::filesystem;

namespace {

// A stage that fires at the ship and drops bullets near it: a run's score and length
// depend on every key.
const char *const busyStage = "Direct/200/100/30/0.5/0.25\nSleep/30\nShotgunner/600/50/30/0/0.5\n"
                              "Sleep/50\nBullet/380/0/10/0/4\nSleep/80\nBullet/420/0/12/0/5\nSleep/4000\n";

// The path of the one file in replays/, or an empty string when there is none or more than one,
// which the tests treat as a failed recording.
std::string onlyReplay()
{
    std::vector<fs::path> found;
    for (const auto &entry : fs::directory_iterator("replays")) found.push_back(entry.path());
    return found.size() == 1 ? found[0].string() : "";
}

// Binary mode, so carriage returns and other bytes reach the reader exactly as the file holds
// them.
std::string readAll(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

class Replays : public Shell {
protected:
    // --verify, with what it printed.
    int verify(const std::string &path)
    {
        // Statuses seen below: 0 when the replay plays as recorded, 1 when it plays otherwise or
        // its stage is missing or changed, 2 when the file cannot be read as a replay.
        testing::internal::CaptureStdout();
        run({"--verify", path});
        said = testing::internal::GetCapturedStdout();
        return status;
    }

    // What the last verify call printed to standard output.
    std::string said;
};

TEST_F(Replays, PadButtonsAndTheStickActAsTheirKeys)
{
    writeFile("stageData/s.lvl", busyStage);
    frames keyboard = run({"--stage", "s", "--frames", "120"},
                          "0-30 Z\n10-40 LEFT\n35-60 DOWN RIGHT\n50-70 LEFT_SHIFT\n80 M\n90 M\n95-110 UP\n"
                          "112-118 LEFT\n");
    // Each pad word does the work of a key above, on the same frames. PAD_A stands for Z, PAD_LEFT
    // for LEFT, PAD_DOWN with STICK_X=0.6 for DOWN RIGHT, and PAD_R1 then PAD_R2 for the
    // LEFT_SHIFT of 50-70. PAD_BACK stands for M, STICK_Y=-1 for UP and STICK_X=-0.9 for LEFT.
    frames pad = run({"--stage", "s", "--frames", "120"}, "0-30 PAD_A\n10-40 PAD_LEFT\n35-60 PAD_DOWN STICK_X=0.6\n"
                                                          "50-60 PAD_R1\n61-70 PAD_R2\n80 PAD_BACK\n90 PAD_BACK\n"
                                                          "95-110 STICK_Y=-1\n112-118 STICK_X=-0.9\n");
    EXPECT_EQ(firstDifference(pad, keyboard), "");
    // Inside the dead zone the stick is no arrow at all.
    frames still = run({"--stage", "s", "--frames", "60"});
    // Leans of -0.4 and 0.49 match no input at all while 0.6 above counts as RIGHT, so the
    // threshold lies between 0.49 and 0.6 in size.
    frames leaning = run({"--stage", "s", "--frames", "60"}, "0-59 STICK_X=-0.4 STICK_Y=0.49\n");
    EXPECT_EQ(firstDifference(leaning, still), "");
}

TEST_F(Replays, StartPausesLikeP)
{
    writeFile("stageData/s.lvl", busyStage);
    // PAD_START pauses on frame 3 and resumes on frame 8, so frames 3 to 7 draw the pause text and
    // frame 8 does not.
    frames f = run({"--stage", "s", "--frames", "12"}, "3 PAD_START\n8 PAD_START\n");
    for (int k = 3; k < 8; ++k) EXPECT_TRUE(anyStartsWith(f[k], "DrawTextEx \"Paused\"")) << k;
    EXPECT_FALSE(anyStartsWith(f[8], "DrawTextEx \"Paused\""));
}

TEST_F(Replays, ARecordedRunPlaysAgainFromItsKeyScript)
{
    writeFile("stageData/s.lvl", busyStage);
    // A pause, a pad and a death: the replay holds only what the game saw.
    frames played = run({"--stage", "s", "--record", "--frames", "400"},
                        "0-60 PAD_A\n10-40 LEFT\n20 P\n30 P\n41-300 STICK_X=0.8\n");
    std::string path = onlyReplay();
    ASSERT_FALSE(path.empty());
    replay kept;
    std::string error;
    ASSERT_TRUE(readReplay(readAll(path), path, kept, error)) << error;
    EXPECT_EQ(kept.stage, "s");
    EXPECT_EQ(kept.stageSha, sha256Hex(busyStage));
    // The run ended in a death: its last frame is the one before the score screen.
    ASSERT_LT(kept.frames, 390);
    // The 10 paused frames, 20 to 29, are in the trace but not in the replay's count, so the score
    // screen first shows at index kept.frames + 10.
    EXPECT_TRUE(anyStartsWith(played[kept.frames + 10], "DrawTextEx \"NICE ONE!!!!!!\""));
    EXPECT_FALSE(anyStartsWith(played[kept.frames + 9], "DrawTextEx \"NICE ONE!!!!!!\""));

    frames again = run({"--stage", "s", "--frames", std::to_string(kept.frames), "--keys", path});
    // Drop the paused frames and everything from the score screen on, so both traces cover the
    // same kept.frames game frames.
    played.erase(played.begin() + 20, played.begin() + 30);
    played.resize(kept.frames);
    // The replayed run stops at its --frames limit and closes the window, a line the cut recording
    // has no counterpart for.
    ASSERT_EQ(again.back().back(), "CloseWindow");
    again.back().pop_back();
    EXPECT_EQ(firstDifference(again, played), "");
}

TEST_F(Replays, VerifyTellsAFreshReplayFromAChangedStageOrAnEditedReplay)
{
    writeFile("stageData/s.lvl", busyStage);
    run({"--stage", "s", "--from", "1", "--record", "--frames", "300"}, "0-50 Z\n5-200 RIGHT\n");
    std::string path = onlyReplay();
    ASSERT_FALSE(path.empty());
    // The --from value is written into the header with six decimals.
    EXPECT_NE(readAll(path).find("# from: 1.000000\n"), std::string::npos);
    EXPECT_EQ(verify(path), 0) << said;
    EXPECT_NE(said.find(", as recorded"), std::string::npos) << said;

    std::string text = readAll(path);
    // Keep the header and the 0-50 Z line, up to and with the newline before 5-, and cut RIGHT
    // short to 5-10: the run then leaves its recorded course and verify gives 1.
    writeFile("edited.keys", text.substr(0, text.find("\n5-") + 1) + "5-10 RIGHT\n");
    EXPECT_EQ(verify("edited.keys"), 1);
    EXPECT_NE(said.find("went its own way"), std::string::npos) << said;

    // Only a note is added, yet the stage text no longer matches the digest in the header, and
    // that alone refuses it.
    writeFile("stageData/s.lvl", std::string(busyStage) + "# a note\n");
    EXPECT_EQ(verify(path), 1);
    EXPECT_NE(said.find("s.lvl has changed since the replay was made"), std::string::npos) << said;
    fs::remove("stageData/s.lvl");
    EXPECT_EQ(verify(path), 1);
    EXPECT_NE(said.find("is not in stageData/"), std::string::npos) << said;
}

TEST_F(Replays, VerifyRefusesWhatIsNotAReplay)
{
    writeFile("stageData/s.lvl", busyStage);
    const char *const cases[] = {
        "",                                                                       // empty
        "0-10 Z\n",                                                               // a plain key script
        "# Vornak replay\n# stage: \"s\"\n# score: 5\n",                          // cut short: no frames
        "# Vornak replay\n# stage: \"s\"\n# score: 5\n# frames: x\n",             // a frame count that is no number
        "# Vornak replay\n# stage: s\n# score: 5\n# frames: 10\n",                // an unquoted stage
        "# Vornak replay\n# stage: \"s\"\n# score: 5\n# frames: 10\n0-3 SPACE\n", // a key that is no key
        "\x89PNG\r\n\x1a\n",                                                      // not text at all
        "# Vornak replay\n# stage: \"\"\n# score: 5\n# frames: 10\n",             // a stage with no name
        "# Vornak replay\n# stage: \"s\\xzz\"\n# score: 5\n# frames: 10\n",       // an escape that is none
        "# Vornak replay\n# stage: \"s\"\n# score: 5\n# frames: 999999999\n",     // more than three days
        "# Vornak replay\n# stage: \"s\"\n# untouchable: maybe\n# score: 5\n# frames: 10\n",
    };
    // Each text is refused with status 2 and exactly one line on standard error. They run from an
    // empty file and a bare key script to an unquoted or empty stage name, a bad escape, too many
    // frames and an untouchable value of maybe.
    for (const char *text : cases) {
        writeFile("bad.keys", text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(verify("bad.keys"), 2) << text;
        std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
    // A file that is not there gets status 2 as well; its message is captured only to keep it out
    // of the test output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(verify("missing.keys"), 2);
    testing::internal::GetCapturedStderr();
}

// The game's --replay and the runner's --verify refuse a replay for the same reasons.
TEST_F(Replays, AReplayIsRefusedWhenItsStageIsMissingOrChanged)
{
    writeFile("stageData/s.lvl", busyStage);
    writeFile("drafts/s.lvl", busyStage);
    writeFile("drafts/other.lvl", "Sleep/60\n");
    replay recorded;
    recorded.stage = "s";
    recorded.stageSha = fileSha("stageData/s.lvl");
    const struct {
        std::vector<std::string> stages;
        std::string stageFile;
        replayRefusal want;
    } cases[] = {
        {{"s"}, "", replayRefusal::none},
        {{"t", "u"}, "", replayRefusal::stageMissing},
        {{}, "drafts/s.lvl", replayRefusal::none},                  // a given file needs no listed stage
        {{"s"}, "drafts/other.lvl", replayRefusal::stageChanged},   // another text, whatever its name
        {{"s"}, "drafts/missing.lvl", replayRefusal::stageChanged}, // a file that is not there is no text of it
    };
    // With no stage file, the name is looked up in the listed stages. With one, only that file's
    // text is compared with the recorded digest, and a file that is not there counts as changed,
    // not missing.
    for (const auto &c : cases) EXPECT_EQ(refusalOf(recorded, c.stages, c.stageFile), c.want) << c.stageFile;
    writeFile("stageData/s.lvl", std::string(busyStage) + "# a note\n");
    EXPECT_EQ(refusalOf(recorded, {"s"}, ""), replayRefusal::stageChanged);
    EXPECT_EQ(stageMissingText(recorded), "its stage \"s\" is not in stageData/");
}

TEST_F(Replays, AStageNameIsShownAsTheHeaderWritesIt)
{
    writeFile("stageData/stage1.lvl", busyStage);
    // The stage name holds an escaped NUL. It still reads as a replay (status 1, not 2), and the
    // message shows the name escaped as the header wrote it.
    writeFile("nul.keys", "# Vornak replay\n# stage: \"stage1\\x00x\"\n# score: 0\n# frames: 10\n");
    EXPECT_EQ(verify("nul.keys"), 1);
    EXPECT_NE(said.find("its stage \"stage1\\x00x\" is not in stageData/"), std::string::npos) << said;
}

TEST_F(Replays, AnUntouchableRunIsVerifiedAndPlayedUntouchable)
{
    // A bullet that hits a ship standing still within a few frames.
    writeFile("stageData/s.lvl", "Bullet/404/700/4/0/10\nSleep/2000\n");
    // The bullet reaches a still ship within a few frames, so only untouchable mode lets the run
    // last all 90.
    run({"--stage", "s", "--untouchable", "--record", "--frames", "90"});
    std::string path = onlyReplay();
    ASSERT_FALSE(path.empty());
    std::string text = readAll(path);
    EXPECT_NE(text.find("\n# untouchable: yes\n"), std::string::npos) << text;
    EXPECT_EQ(verify(path), 0) << said;
    // The same replay from before the header had the line: the bullet ends it.
    std::size_t line = text.find("# untouchable: yes\n");
    // With the header line taken out, the same keys die to the bullet and the run no longer
    // matches its record.
    writeFile("touchable.keys", text.erase(line, std::strlen("# untouchable: yes\n")));
    EXPECT_EQ(verify("touchable.keys"), 1) << said;

    // Reset all state the runs above touched before starting playback in this process.
    game = GameState{};
    standin::reset();
    resetShell();
    startUp();
    ASSERT_TRUE(startPlayback(path));
    int frame = 0;
    for (; frame < 300 && !game.titleScreen; ++frame) {
        standin::nextFrame();
        shellFrame();
        EXPECT_FALSE(game.dead) << frame;
    }
    // Playback never dies and returns to the title after exactly the 90 recorded frames.
    EXPECT_EQ(frame, 90);
}

TEST_F(Replays, AStickKeepsItsLeanThroughAReplay)
{
    const int stickX = padStickKey + GAMEPAD_AXIS_LEFT_X, stickY = padStickKey + GAMEPAD_AXIS_LEFT_Y;
    const std::string text = "# Vornak replay\n# stage: \"s\"\n# score: 0\n# frames: 20\n"
                             "0-9 STICK_X=0.5\n5-30 STICK_Y=-0.8\n40 Z\n";
    replay read, again;
    std::string error;
    ASSERT_TRUE(readReplay(text, "r.keys", read, error)) << error;
    // The header's 20 frames cut 5-30 to 5-19 and drop the statement at 40, which lies past the
    // last frame, 19.
    EXPECT_EQ(read.keys, (std::vector<heldKeys>{{0, 9, stickX, 0.5f}, {5, 19, stickY, -0.8f}}));
    std::string written = replayText(read);
    EXPECT_NE(written.find("\n0-9 STICK_X=0.5\n5-19 STICK_Y=-0.8\n"), std::string::npos) << written;
    ASSERT_TRUE(readReplay(written, "r.keys", again, error)) << error;
    EXPECT_EQ(again.keys, read.keys);
}

// Files far larger than any replay are refused before they are read whole; the
// statements of one that fits are kept as statements, however many frames they hold.
TEST_F(Replays, HostileSizesAreRefusedOrReadInBoundedMemory)
{
    writeFile("stageData/s.lvl", busyStage);
    const std::string header = "# Vornak replay\n# stage: \"s\"\n# score: 5\n";
    // Two ways past the limit: largestKeyScript + 1 NUL bytes, and a valid header followed by a 20
    // MiB key word (20 << 20 = 20971520 bytes). Both get the same size message.
    const std::string tooLarge[] = {std::string(largestKeyScript + 1, '\0'),
                                    header + "# frames: 10\n0 " + std::string(20 << 20, 'Z') + "\n"};
    for (const char *frames : {"15552001", "2147483648", "99999999999999999999"}) {
        replay read;
        std::string error;
        EXPECT_FALSE(readReplay(header + "# frames: " + frames + "\n", "r.keys", read, error));
        EXPECT_EQ(error, "r.keys:4: more frames than a replay can have (15552000, three days): " + std::string(frames));
    }
    for (const std::string &text : tooLarge) {
        writeFile("big.keys", text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(verify("big.keys"), 2);
        std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(error, "vornak-headless: big.keys: more than 16 MiB: too large for a replay\n");
    }

    // 300 statements of ten million frames each, plus one ending far past the frame count and one
    // starting exactly at it. They are kept as ranges, not expanded frame by frame.
    std::string wide = header + "# frames: 10000000\n";
    for (int i = 0; i < 300; ++i) wide += "0-9999999 Z\n";
    wide += "5-999999999999999 LEFT\n10000000 RIGHT\n";
    replay read;
    std::string error;
    ASSERT_TRUE(readReplay(wide, "wide.keys", read, error)) << error;
    ASSERT_EQ(read.keys.size(), 301u);
    // LEFT is cut to the last frame, 9999999; RIGHT at 10000000 lies past it and is dropped,
    // leaving 301.
    EXPECT_EQ(read.keys.back(), (heldKeys{5, 9999999, KEY_LEFT}));
}

// Replays the replay fuzzer found, kept in tests/fixtures/fuzz/replay/.
TEST_F(Replays, FuzzFindingsAreRefusedAsTheyShouldBe)
{
    const struct {
        const char *file;
        const char *error;
    } cases[] = {
        // A carriage return in a header value, which the line written back lost.
        {"carriage-return-in-sha", "f:5: a header line that does not read: # stage sha256: \\x0d"},
    };
    for (const auto &c : cases) {
        replay read;
        std::string error;
        EXPECT_FALSE(readReplay(readAll(std::string(VORNAK_FIXTURES "/fuzz/replay/") + c.file), "f", read, error));
        EXPECT_EQ(error, c.error) << c.file;
    }
}

// A header line said twice is refused with both lines: which of the two the run was
// recorded with, nobody can tell.
TEST(ReplayHeader, ALineSaidTwiceIsRefusedNamingBoth)
{
    // Duplicates are caught after key lines too, and whatever the value. A trailing CR is left out
    // of the echoed line, and # a note and # framesx are no header lines, so they pass.
    const std::string head = "# Vornak replay\n# stage: \"s\"\n# score: 5\n# frames: 10\n";
    const struct {
        std::string text;
        const char *error;
    } cases[] = {
        {head + "# frames: 20\n0 Z\n", "r:5: the header's frames line again (line 4 has it): # frames: 20"},
        {head + "0 Z\n# frames: 10\n", "r:6: the header's frames line again (line 4 has it): # frames: 10"},
        {head + "# score: 5\n", "r:5: the header's score line again (line 3 has it): # score: 5"},
        {head + "# stage: \"t\"\n", "r:5: the header's stage line again (line 2 has it): # stage: \"t\""},
        {head + "# version: a\n# version: b\n", "r:6: the header's version line again (line 5 has it): # version: b"},
        {head + "# untouchable: no\r\n# untouchable: no\r\n",
         "r:6: the header's untouchable line again (line 5 has it): # untouchable: no"},
        {head + "# stage sha256: unreadable\n# stage sha256: unreadable\n",
         "r:6: the header's stage sha256 line again (line 5 has it): # stage sha256: unreadable"},
        {head + "# a note\n# framesx: 3\n0 Z\n", ""},
    };
    for (const auto &c : cases) {
        replay read;
        std::string error;
        // An empty expected error means the text must be read.
        EXPECT_EQ(readReplay(c.text, "r", read, error), *c.error == '\0') << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST_F(Replays, AReplayLostToAnUnwritableFolderIsSaidOnceAndTheGamePlaysOn)
{
    writeFile("stageData/s.lvl", "Bullet/404/700/4/0/10\nSleep/2000\n");
    // A plain file named replays stops the folder from being made.
    writeFile("replays", "a file where the folder should be");
    testing::internal::CaptureStderr();
    // Two runs that end in deaths, with R between them.
    frames f = run({"--stage", "s", "--record", "--frames", "40"}, "15 R\n");
    std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_NE(error.find("a replay was not kept: cannot make replays/"), std::string::npos) << error;
    EXPECT_TRUE(anyStartsWith(f[39], "DrawTextEx \"NICE ONE!!!!!!\""));
}

TEST_F(Replays, AStageNameCannotPutAReplayOutsideReplays)
{
    replay run;
    run.stage = "../../etc/passwd";
    run.score = 55;
    // Each '.' and '/' of the stage name becomes '_', so ../../ turns into six underscores; the
    // given time text and the score follow.
    EXPECT_EQ(replayFileName(run, "2026-12-16_10-00-00"), "______etc_passwd_2026-12-16_10-00-00_score-55.keys");
    // The header keeps the name as it is, quoted, and reads it back.
    run.stage = "a \"quoted\"\nname\\";
    run.frames = 3;
    run.keys = {{0, 0, KEY_Z}, {2, 2, KEY_Z}, {2, 2, KEY_LEFT}};
    replay back;
    std::string error;
    ASSERT_TRUE(readReplay(replayText(run), "x", back, error)) << error;
    EXPECT_EQ(back.stage, run.stage);
    EXPECT_EQ(back.frames, run.frames);
    EXPECT_EQ(back.keys, run.keys);
}

TEST_F(Replays, PlaybackDrivesTheGameThenReturnsToTheTitle)
{
    writeFile("stageData/s.lvl", "Sniper/200/100/30/0/0\nSleep/4000\n");
    run({"--stage", "s", "--record", "--frames", "90"}, "0-50 Z\n5-60 LEFT\n");
    std::string path = onlyReplay();
    game = GameState{};
    standin::reset();
    standin::traceToMemory();
    resetShell();
    startUp();
    ASSERT_TRUE(startPlayback(path));
    // The player's keys do nothing to it.
    standin::holdKey(0, 200, KEY_RIGHT);
    int frame = 0;
    for (; frame < 200 && !game.titleScreen; ++frame) {
        standin::nextFrame();
        shellFrame();
        if (frame == 10) {
            EXPECT_LT(game.character.posX, 400);
        }
    }
    EXPECT_EQ(frame, 90);
    // The trace holds the Replay label drawn during playback.
    EXPECT_GE(testing_support::indexOf("DrawTextEx \"Replay\" 690 10 20 3 253 249 0 255"), 0);

    writeFile("stageData/s.lvl", "Sleep/60\n");
    // With the stage changed, startPlayback refuses, and the next frame is the title with the
    // reason drawn on it.
    EXPECT_FALSE(startPlayback(path));
    standin::nextFrame();
    standin::clearTrace();
    shellFrame();
    EXPECT_TRUE(game.titleScreen);
    EXPECT_FALSE(testing_support::linesStartingWith("DrawTextEx \"replay not played: s.lvl has changed").empty());
}

// Digests of the empty text, abc, a 56-byte text whose padding spills into a second 64-byte block
// (56 + 1 + 8 = 65 bytes), and a million bytes.
TEST(Sha256, KnownDigests)
{
    const struct {
        std::string text;
        const char *digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto &c : cases) EXPECT_EQ(sha256Hex(c.text), c.digest) << c.text.size();
}

TEST_F(Replays, TInAPausedReplayStopsItAtTheTitle)
{
    writeFile("stageData/s.lvl", "Sniper/200/100/30/0/0\nSleep/4000\n");
    run({"--stage", "s", "--record", "--frames", "90"}, "0-50 Z\n");
    std::string path = onlyReplay();
    game = GameState{};
    standin::reset();
    resetShell();
    startUp();
    ASSERT_TRUE(startPlayback(path));
    // P on frame 10 pauses the replay and T on frame 12 ends it: playback stops, the title shows
    // and no start is left current.
    standin::holdKey(10, 10, KEY_P);
    standin::holdKey(12, 12, KEY_T);
    for (int frame = 0; frame <= 12; ++frame) {
        standin::nextFrame();
        shellFrame();
    }
    EXPECT_TRUE(game.titleScreen);
    EXPECT_FALSE(playingBack());
    EXPECT_EQ(currentStart(), nullptr);
}
