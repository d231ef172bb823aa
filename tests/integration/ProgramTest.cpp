// The `tread` program's command line, run as a child process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/DataFolderLock.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TestSupport.h"

namespace {

// The exit code stays -1 when the pipe could not be opened or the shell did not exit normally. No
// test expects -1, so such a run fails its exit code check.
struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Starts the program; `shell` runs first in the same shell (limits, traps),
// `env` goes before the program.
FILE* Start(const std::string& args, const std::string& env = "", const std::string& shell = "") {
    // The display probe loads the GL driver, whose allocations at exit are not ours.
    std::string command = shell + " ASAN_OPTIONS=detect_leaks=0 " + env + " '" + std::string(TREAD_EXE) + "' " + args +
                          " 2>&1";
    // The shell reads this as: `shell`, then variable settings, then `env`, then the quoted
    // program and its arguments. Since `env` stands in front of the program, it may also be a
    // wrapping command such as `env -u DISPLAY` or `timeout 120`. Nothing is escaped here, so
    // callers quote their own paths. popen returns at once, without waiting for the program, and
    // the caller must hand the pipe to Finish.
    return popen(command.c_str(), "r");
}

// Takes over the pipe and closes it. The output is read to its end first, because closing early
// would lose text and could stop the child with SIGPIPE on its next write. pclose then waits for
// the child, so when this returns the run is over and its files can be examined.
ProgramRun Finish(FILE* pipe) {
    ProgramRun run;
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
    int status = pclose(pipe);
    // pclose gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Blocks until the program has ended. Launches that must overlap call Start and Finish separately
// instead.
ProgramRun Tread(const std::string& args, const std::string& env = "", const std::string& shell = "") {
    return Finish(Start(args, env, shell));
}

}  // namespace

TEST(ProgramTest, HeadlessRunPrintsItsCountsAndKeepsProgress) {
    testsupport::TempDir dir;
    ProgramRun run = Tread("--headless --frames 30 --data-dir '" + dir.Path().string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // 24 steps in 0.5 s: the load of "Main" starts its fixed-step clock afresh.
    EXPECT_NE(run.output.find("frames 30, fixed steps 24"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("AB:TestABVariable: default"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "progress.db"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "analytics.jsonl"));
}

TEST(ProgramTest, BadOptionsExitWithTwo) {
    // One of each kind of mistake: an unknown option, a count out of range, a count that is no
    // number, an unknown scene and an empty duration. All share exit code 2, which keeps a wrong
    // command line apart from the 1 that other tests here expect when a valid one fails at run
    // time.
    const char* cases[] = {"--bogus", "--frames -3", "--frames ten", "--scene Nowhere", "--headless --seconds 0"};
    for (const char* args : cases) {
        ProgramRun run = Tread(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
    ProgramRun help = Tread("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

TEST(ProgramTest, ScreenshotSizeIsChecked) {
    testsupport::TempDir dir;
    ProgramRun run = Tread("--screenshot '" + dir.File("x.png") + "' --size 0x0 --data-dir '" + dir.Path().string() + "'");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--size"), std::string::npos);
}

TEST(ProgramTest, WithoutADisplayItRunsHeadlessOrSaysHowTo) {
    testsupport::TempDir dir;
    const std::string data = " --frames 5 --data-dir '" + dir.Path().string() + "'";
    // A server: SDL offers only its invisible offscreen driver.
    ProgramRun server = Tread(data, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(server.exitCode, 0) << server.output;
    EXPECT_NE(server.output.find("running headless instead"), std::string::npos) << server.output;
    // Said once, first, with no display library's own chatter (--verbose lets it through).
    EXPECT_EQ(server.output.rfind("tread: no display", 0), 0u) << server.output;
    EXPECT_EQ(server.output.find("XDG_RUNTIME_DIR"), std::string::npos) << server.output;
    EXPECT_NE(server.output.find("frames 5,"), std::string::npos);
    // No video driver at all: a clear message and exit code 1.
    ProgramRun none = Tread(data, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-driver");
    // Unlike the server case above, a driver named explicitly but not available does not fall back
    // to a headless run; the message only has to mention the option that would work.
    EXPECT_EQ(none.exitCode, 1) << none.output;
    EXPECT_NE(none.output.find("--headless"), std::string::npos) << none.output;
}

TEST(ProgramTest, BadValuesSayWhatIsWrongAndWhatWouldDo) {
    struct Case {
        const char* args;
        const char* message;
    };
    // Each message is a fragment searched for in the output, so a row can pin just the part that
    // matters to it. Many rows sit right at a limit: 18446744073709551616 is 2^64, one more than
    // the largest seed, and would wrap to 0 in a careless 64-bit parse. The largest frame count
    // matches the largest duration at 60 frames a second: 86400 * 60 = 5184000.
    const Case cases[] = {
        {"--seconds -5", "--seconds: must be more than 0 and at most 86400"},
        {"--seconds 0", "--seconds: must be more than 0"},
        {"--seconds 1e12", "at most 86400"},
        {"--seconds 1e18", "at most 86400"},
        {"--seconds abc", "--seconds: 'abc' is not a number"},
        {"--seconds nan", "'nan' is not a finite number"},
        {"--frames 0", "--frames: must be from 1 to 5184000"},
        {"--frames 2.5", "'2.5' is not a whole number"},
        {"--frames 99999999999999999999", "must be from 1 to 5184000"},
        {"--at -1", "--at: must be from 0 to 3600"},
        {"--at nan", "--at: 'nan' is not a finite number"},
        {"--seed -1", "--seed: must be a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616", "--seed: must be a whole number from 0 to 18446744073709551615"},
        {"--seed 12abc", "--seed: must be a whole number"},
        {"--size 0x0", "each from 1 to 8192"},
        {"--size 9000x10", "each from 1 to 8192"},
        {"--screenshot x.gif", "name a .png, .jpg, .bmp or .tga file"},
        {"--screenshot ''", "--screenshot: wants a file name"},
        {"--autoplay --skill nan", "--skill: 'nan' is not a finite number; give one from 0 to 1"},
        {"--autoplay --reaction nan", "--reaction: 'nan' is not a finite number"},
        {"--autoplay --anticipate inf", "--anticipate: 'inf' is not a finite number"},
        {"--autoplay --skill 1.5", "--skill: must be from 0 to 1; got 1.5"},
        {"--level 0x10", "--level: '0x10' is not a number"},
        {"--level 100000", "--level: must be from 1 to 99999"},
        {"--autoplay --races 0x10", "--races: '0x10' is not a number"},
        {"--autoplay --races 2.5", "--races: '2.5' is not a whole number"},
        {"--balance 1-2 --balance-races 1e3", "--balance-races: '1e3' is not a whole number"},
        {"--autoplay --shots ''", "--shots: wants a folder"},
        {"--shots shots", "--shots requires --autoplay"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Tread(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
        // The largest double is about 1.797693e308, so these digits would appear if a message
        // printed the type's own limit instead of a range that means something to the user.
        EXPECT_EQ(run.output.find("1797693"), std::string::npos) << "no raw double range: " << run.output;
    }
    // The accepted side of the seed limit, 2^64 - 1. The unnamed TempDir lives until the end of
    // this full statement, so it outlasts the run that uses its path.
    ProgramRun top = Tread("--headless --frames 1 --seed 18446744073709551615 --data-dir '" +
                           testsupport::TempDir().Path().string() + "'");
    EXPECT_EQ(top.exitCode, 0) << "the largest seed is a seed\n" << top.output;
}

TEST(ProgramTest, HelpExplainsScenesAndDefaults) {
    ProgramRun help = Tread("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* text : {"Main (", "FirstLook (", "remote-config.json", "1 to 8192", ".jpg"})
        EXPECT_NE(help.output.find(text), std::string::npos) << text << "\n" << help.output;
}

// Screenshots go through a real offscreen GL context; without one they are skipped.
class ProgramScreenshot : public ::testing::Test {
protected:
    // GTEST_SKIP returns from the function it stands in and so cannot be used here, where a value
    // is returned. The missing context is recorded in skipped_ instead, and a test must look at
    // that after each call, before it checks the exit code.
    ProgramRun Shot(const std::string& file, const std::string& shell = "") {
        ProgramRun run = Tread("--screenshot '" + file + "' --at 0 --size 270x480 --data-dir '" + data_.Path().string() +
                                   "'",
                               "SDL_VIDEODRIVER=offscreen", shell);
        if (run.output.find("no OpenGL context") != std::string::npos) skipped_ = true;
        return run;
    }
    // Kept apart from out_, so the store and other files of a run never count as screenshot
    // leftovers when a test checks that out_ is empty.
    testsupport::TempDir data_;
    testsupport::TempDir out_;
    bool skipped_ = false;
};

TEST_F(ProgramScreenshot, WritesTheTypeItsNameAsksFor) {
    struct Case {
        const char* name;
        std::string signature;
    };
    // The length of each signature decides how many bytes are compared: 4, 3 and 2. A hex escape
    // takes in every hex digit that follows it, so "\x89PNG" works only because P is not one; a
    // signature going on with a letter from A to F would need a split literal.
    const Case cases[] = {{"a.png", "\x89PNG"}, {"b.jpg", "\xFF\xD8\xFF"}, {"c.bmp", "BM"}};
    for (const Case& c : cases) {
        ProgramRun run = Shot(out_.File(c.name));
        if (skipped_) GTEST_SKIP() << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(out_.File(c.name), std::ios::binary);
        // Filled with zero bytes first, so a missing or too short file leaves zeros behind and
        // fails the comparison.
        std::string head(c.signature.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, c.signature) << c.name;
    }
}

TEST_F(ProgramScreenshot, AFailedWriteIsAnErrorWithTheReason) {
    struct Case {
        std::string file;
        std::string shell;   // a file-size limit stands in for a disk that fills up
        std::string reason;
    };
    // Writes to /dev/full always fail as if the disk were full. In the last row the limit would
    // normally end the program with SIGXFSZ; ignoring that signal in the shell is inherited by the
    // program, so the write returns an error that can be reported.
    const Case cases[] = {
        {"/dev/full", "", "No space left on device"},
        {out_.File("no/such/folder/x.png"), "", "No such file or directory"},
        {out_.File("cut.png"), "trap '' XFSZ; ulimit -f 8;", "File too large"},
    };
    for (const Case& c : cases) {
        ProgramRun run = Shot(c.file, c.shell);
        if (skipped_) GTEST_SKIP() << run.output;
        EXPECT_EQ(run.exitCode, 1) << c.file << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot write " + c.file + ": " + c.reason), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("wrote"), std::string::npos) << run.output;
    }
    // Looks at the folder after all three failures, so it also shows that the missing folders of
    // the second case were not created.
    EXPECT_TRUE(std::filesystem::is_empty(out_.Path())) << "no cut file, no temporary file left";
}

TEST(ProgramTest, ADamagedFontIsRefusedAndTheGameGoesOn) {
    testsupport::TempDir dir;
    const std::string cut = dir.File("cut.ttf");
    {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        if (!in) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
        // The first 5000 bytes keep the real beginning of the font but lose most of its data, so
        // the file looks like a font until it is read further.
        std::string bytes(5000, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(cut, std::ios::binary) << bytes;
    }
    // Headless runs draw no text and never open the font; a drawn frame does.
    ProgramRun headless =
        Tread("--headless --seconds 1 --data-dir '" + dir.File("data") + "'", "TREAD_FONT='" + cut + "'");
    EXPECT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_NE(headless.output.find("frames 60,"), std::string::npos) << headless.output;
    const std::string shot = dir.File("shot.png");
    ProgramRun drawn = Tread("--screenshot '" + shot + "' --at 0 --size 270x480 --data-dir '" + dir.File("data") + "'",
                             "SDL_VIDEODRIVER=offscreen TREAD_FONT='" + cut + "'");
    // Comes after the headless checks, so those still count on a machine without offscreen GL.
    if (drawn.output.find("no OpenGL context") != std::string::npos) GTEST_SKIP() << "no offscreen GL here";
    EXPECT_EQ(drawn.exitCode, 0) << drawn.output;
    // The message names the font by its file name without folder or extension: cut.ttf becomes
    // 'cut'.
    EXPECT_NE(drawn.output.find("font: 'cut' is damaged"), std::string::npos) << drawn.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << drawn.output;
}

// The play script builds (quietly when nothing changed) and runs the game from
// the caller's folder: relative paths land there, not in the repository.
TEST(PlayScript, RelativePathsMeanTheCallersFolder) {
    testsupport::TempDir caller;
    // Built by hand because Start runs the program directly, while this test is about the script.
    // The `cd` gives the script a working folder that is neither the source nor the build folder,
    // so a file written relative to either of those would be missed by the checks below.
    const std::string command = "cd '" + caller.Path().string() + "' && ASAN_OPTIONS=detect_leaks=0 TREAD_BUILD_DIR='" +
                                std::string(TREAD_BUILD_DIR) + "' SDL_VIDEODRIVER=offscreen bash '" +
                                std::string(TREAD_SOURCE_DIR) +
                                "/scripts/play.sh' --screenshot shot.png --at 0 --size 64x64 --data-dir reldata 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (run.output.find("no OpenGL context") != std::string::npos) GTEST_SKIP() << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(caller.Path() / "shot.png")) << run.output;
    EXPECT_TRUE(std::filesystem::exists(caller.Path() / "reldata" / "progress.db")) << run.output;
    // Ninja prints this when everything is up to date; the script has to keep it from the player.
    EXPECT_EQ(run.output.find("no work to do"), std::string::npos) << run.output;
}

// One game per data folder: a launch on a folder that another running game
// holds says so and exits 1, and touches nothing there.
TEST(ProgramTest, ALaunchOnAFolderAnotherGameHoldsIsRefused) {
    testsupport::TempDir dir;
    const std::string data = dir.File("data");
    // The test process itself plays the other game, which is why the message must carry getpid().
    // `running` has to stay in scope until the last launch has been refused.
    engine::DataFolderLock::Attempt running = engine::DataFolderLock::Take(data);
    ASSERT_TRUE(running.lock);
    const std::string said = "is in use by another running game (process " + std::to_string(getpid()) +
                             "); close that game first, or give another folder with --data-dir";
    // A plain run, the autopilot and a tool: each must ask for the folder when it is named with
    // --data-dir.
    for (const char* args : {"--headless --frames 5", "--headless --autoplay --races 1 --seed 1",
                             "--headless --print-track --level 3"}) {
        ProgramRun run = Tread(std::string(args) + " --data-dir '" + data + "'");
        EXPECT_EQ(run.exitCode, 1) << args << "\n" << run.output;
        EXPECT_NE(run.output.find(said), std::string::npos) << args << "\n" << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "progress.db"));
}

// Launches started together on one folder: each plays or is refused, and the
// stored level is never below the highest level any of them reached.
TEST(ProgramTest, LaunchesAtOnceNeverTakeTheLevelBack) {
    testsupport::TempDir dir;
    const std::string data = " --data-dir '" + dir.File("data") + "'";
    // All four are started before the first is waited for, so they can overlap. Calling Tread in
    // the loop would run them one after another and never contest the folder.
    std::vector<FILE*> launches;
    for (int i = 1; i <= 4; ++i)
        launches.push_back(Start("--headless --autoplay --races 3 --seed " + std::to_string(i) + data));
    // Group 1 is the level raced and group 2 the result. regex_match needs the whole line to fit,
    // so other output lines are passed over.
    const std::regex race(R"(race \d+ level=(\d+) result=(won|lost) .*)");
    int highest = 1, played = 0;
    for (FILE* launch : launches) {
        ProgramRun run = Finish(launch);
        // Being refused is a valid outcome here, but only for the reason that the folder is taken;
        // any other failure with code 1 is caught by the message check.
        if (run.exitCode == 1) {
            EXPECT_NE(run.output.find("in use by another running game"), std::string::npos) << run.output;
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ++played;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            // A won race reaches the next level: "level=3 result=won" counts as 4, while "level=3
            // result=lost" counts as 3. The maximum is taken over all launches, whichever order
            // they played in.
            std::smatch m;
            if (std::regex_match(line, m, race)) highest = std::max(highest, std::stoi(m[1]) + (m[2] == "won" ? 1 : 0));
        }
    }
    // Without this, four refusals would leave `highest` at 1 and say nothing about stored
    // progress.
    EXPECT_GE(played, 1);
    // Opened only now, when Finish has waited for every launch and none of them can still be
    // writing.
    auto store = engine::KeyValueStore::Open(dir.File("data/progress.db"));
    EXPECT_GE(store->GetInt("Level"), highest);
}

// Tools never touch the person's progress: without --data-dir, like the
// autopilot, --print-track and --balance run in a folder of their own.
TEST(ProgramTest, ToolsLeaveTheDefaultProfileAlone) {
    testsupport::TempDir home;
    // With XDG_DATA_HOME pointing at `home`, this is the path of the default profile. The test
    // depends on that: with a different path the file would stay unchanged whatever the tools did.
    const std::string file = home.File("tread/progress.db");
    {
        auto store = engine::KeyValueStore::Open(file);
        store->SetInt("Level", 32);
        store->SetInt("Coin", 400);
        // Closed before the bytes are read below, so the copy in `before` holds the finished file
        // and not one with writes still to come.
        ASSERT_TRUE(store->Close());
    }
    std::ifstream in(file, std::ios::binary);
    // Reads the whole file as raw bytes; the empty braces make the end-of-stream iterator.
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    const std::string env = "XDG_DATA_HOME='" + home.Path().string() + "'";
    for (const char* args : {"--headless --print-track --level 2 --seed 1", "--headless --balance 2-2 --balance-races 1",
                             "--headless --autoplay --races 1 --level 2 --seed 1"}) {
        ProgramRun run = Tread(args, env);
        EXPECT_EQ(run.exitCode, 0) << args << "\n" << run.output;
        std::ifstream now(file, std::ios::binary);
        // Comparing bytes also catches a rewrite that leaves Level and Coin as they were. With ==
        // inside EXPECT_TRUE, a failure prints the message and not two binary files.
        EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(now)), {}) == before) << args << ": the file changed";
    }
    EXPECT_EQ(engine::KeyValueStore::Open(file)->GetInt("Level"), 32);
}

// The temporary folder is looked up with care: a TMPDIR that is missing or a
// file is said once and /tmp is used instead.
TEST(ProgramTest, ABadTmpdirFallsBackToTmp) {
    testsupport::TempDir dir;
    std::ofstream(dir.File("a-file")) << "not a folder";
    // The two ways a folder can be unusable here: the first path was never created, the second
    // exists but is a plain file.
    for (const std::string& tmpdir : {dir.File("missing"), dir.File("a-file")}) {
        ProgramRun run = Tread("--headless --autoplay --races 1 --seed 1", "TMPDIR='" + tmpdir + "'");
        EXPECT_EQ(run.exitCode, 0) << tmpdir << "\n" << run.output;
        EXPECT_NE(run.output.find("tread: TMPDIR ('" + tmpdir + "') is not a folder; using /tmp"), std::string::npos)
            << run.output;
        // The warning alone is not enough; the race must still have been run.
        EXPECT_NE(run.output.find("race 1 level=1"), std::string::npos) << run.output;
    }
}

// In a window the autopilot is an attract mode that plays until closed, so a
// count of races there is refused with what to do instead (not run forever).
TEST(ProgramTest, RacesInAWindowAreRefused) {
    testsupport::TempDir dir;
    // If the refusal were lost, the program would play until its window is closed and the test
    // would hang. `timeout` ends it after 120 seconds with exit code 124, which fails the check
    // for 2.
    ProgramRun run = Tread("--autoplay --races 1 --data-dir '" + dir.Path().string() + "'",
                           "SDL_VIDEODRIVER=offscreen timeout 120");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--races counts the races of a headless run; in a window the autopilot plays until the "
                              "window is closed (add --headless"),
              std::string::npos)
        << run.output;
}

// The autopilot's races are printed even when nothing could be saved, but the
// run says so and exits 1.
TEST(ProgramTest, AutoplayThatCouldNotSaveExitsWithOne) {
    testsupport::TempDir dir;
    // A plain file in the folder's place makes saving fail for every user, even root, whom a
    // read-only folder would not stop.
    std::ofstream(dir.File("a-file")) << "where the data folder should be";
    ProgramRun run = Tread("--headless --autoplay --races 1 --seed 1 --data-dir '" + dir.File("a-file") + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("race 1 level=1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("tread: the progress of this run could not be saved in '" + dir.File("a-file") + "'"),
              std::string::npos)
        << run.output;
    // The same command with a usable folder exits 0, which ties the 1 above to the failed save and
    // not to the race or its options.
    ProgramRun saved = Tread("--headless --autoplay --races 1 --seed 1 --data-dir '" + dir.File("data") + "'");
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
}
