// The `tread` program's command line, run as a child process.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

ProgramRun Tread(const std::string& args, const std::string& env = "") {
    // The display probe loads the GL driver, whose allocations at exit are not ours.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 " + env + " '" + std::string(TREAD_EXE) + "' " + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(ProgramTest, HeadlessRunPrintsItsCountsAndKeepsProgress) {
    testsupport::TempDir dir;
    ProgramRun run = Tread("--headless --frames 30 --data-dir '" + dir.Path().string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("frames 30, fixed steps 25"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("AB:TestABVariable: default"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "progress.db"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "analytics.jsonl"));
}

TEST(ProgramTest, BadOptionsExitWithTwo) {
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
    EXPECT_EQ(none.exitCode, 1) << none.output;
    EXPECT_NE(none.output.find("--headless"), std::string::npos) << none.output;
}
