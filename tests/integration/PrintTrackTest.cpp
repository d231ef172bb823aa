// `tread --print-track`: the chain a level builds, its finish and the
// standings, and a replay that prints the same chain.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the game binary as a child process in its print-track mode and checks the text it writes: a
// line for each tile, then the finish line, then two racer lines. PrintTrack turns an argument
// string into an exit code and a list of lines. The tests match those lines by position against
// the regular expressions, or pick them by prefix to compare two runs. Runs that share a data
// directory also share the stored chain.
struct Printed {
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout only; logs go to stderr
};

Printed PrintTrack(const std::string& args) {
    // Leak detection is off because a leak report at exit would change the exit code under test.
    // The arguments reach the shell as they are, so callers put the quotes around paths.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(TREAD_EXE) +
                                "' --headless --print-track " + args + " 2>/dev/null";
    Printed out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::string text;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) text.append(buf.data(), n);
    // The pipe is read to its end first, so the child can't block on a full pipe while pclose
    // waits for it. The result is a wait status, not an exit code, hence the macros.
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.lines.push_back(line);
    return out;
}

std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

const std::regex kTile(R"(tile (\d+) z=(-?\d+) kind=(\d) (BlackTile|DirtTile|IceTile|SnowTile|LavaTile|WaterTile))");
const std::regex kFinish(R"(finish z=(-?\d+) kind=(\d) \w+Tile)");
const std::regex kRacer(R"(racer (\d) (\S+) 0)");

}  // namespace

TEST(PrintTrackTest, PrintsEveryTileTheFinishAndBothRacers) {
    struct Case {
        int level;
        std::size_t tiles;
        int finishZ;
    };
    // Tiles start at -20 and stand 40 apart, with the finish 40 past the last: level 5 has tiles
    // at -20, 20, 60 and 100, so its finish is at 140.
    for (const Case& c : {Case{1, 2, 60}, Case{5, 4, 140}, Case{8, 6, 220}}) {
        testsupport::TempDir dir;
        const Printed p = PrintTrack("--level " + std::to_string(c.level) + " --seed 5 --data-dir '" +
                                     dir.Path().string() + "'");
        ASSERT_EQ(p.exitCode, 0);
        // The 3 are the finish and the two racers. A wrong count must stop the test here, since
        // the code below indexes up to tiles + 2.
        ASSERT_EQ(p.lines.size(), c.tiles + 3) << "level " << c.level;
        for (std::size_t i = 0; i < c.tiles; ++i) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(p.lines[i], m, kTile)) << p.lines[i];
            EXPECT_EQ(std::stoi(m[1]), static_cast<int>(i));
            EXPECT_EQ(std::stoi(m[2]), -20 + 40 * static_cast<int>(i));
        }
        std::smatch f;
        ASSERT_TRUE(std::regex_match(p.lines[c.tiles], f, kFinish)) << p.lines[c.tiles];
        EXPECT_EQ(std::stoi(f[1]), c.finishZ);
        std::smatch r1, r2;
        ASSERT_TRUE(std::regex_match(p.lines[c.tiles + 1], r1, kRacer)) << p.lines[c.tiles + 1];
        ASSERT_TRUE(std::regex_match(p.lines[c.tiles + 2], r2, kRacer)) << p.lines[c.tiles + 2];
        EXPECT_EQ(r1[1], "1");
        EXPECT_EQ(r2[1], "2");
        EXPECT_NE(r1[2], r2[2]) << "two racers, two names";
    }
}

TEST(PrintTrackTest, ReplayPrintsTheStoredChainAgain) {
    testsupport::TempDir dir;
    const std::string data = " --data-dir '" + dir.Path().string() + "'";
    const Printed first = PrintTrack("--level 9 --seed 1" + data);
    ASSERT_EQ(first.exitCode, 0);
    {
        // The inner scope drops the store before the next child opens the same file, and the
        // commit puts the flag where that process can read it.
        auto store = engine::KeyValueStore::Open((dir.Path() / "progress.db").string());
        store->SetInt("ISRPED", 1);
        ASSERT_TRUE(store->Commit());
    }
    // Another seed: only the store can make the chain the same.
    const Printed again = PrintTrack("--level 9 --seed 99" + data);
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(Starting(again.lines, "tile"), Starting(first.lines, "tile"));
    EXPECT_EQ(Starting(again.lines, "finish"), Starting(first.lines, "finish"));
    auto store = engine::KeyValueStore::Open((dir.Path() / "progress.db").string());
    // The replay run must have set the flag back to 0; the default of -1 tells a missing key from
    // a real 0.
    EXPECT_EQ(store->GetInt("ISRPED", -1), 0);
}

TEST(PrintTrackTest, LevelBelowOneIsRefused) {
    EXPECT_EQ(PrintTrack("--level 0").exitCode, 2);
    EXPECT_EQ(PrintTrack("--level x").exitCode, 2);
}
