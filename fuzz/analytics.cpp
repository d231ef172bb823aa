// The analytics writer: whatever names and scores the game sends, every
// flushed event is one JSON line that parses back to it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/services/Analytics.h"
#include "fuzz/FuzzInput.h"

namespace {

const std::string& DataDir() {
    static const std::string dir = [] {
        // mkdtemp writes the chosen name into this array, so it must be writable. The static
        // initialiser runs once, and later inputs reuse the folder.
        char pattern[] = "/tmp/tread-fuzz-analytics-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) fuzz::Fail("mkdtemp");
        engine::Log::SetDefaultOutput(false);
        return std::string(made);
    }();
    return dir;
}

// dump() throws on a string that is not valid UTF-8, so the library's own encoder serves as the
// test.
bool ValidUtf8(const std::string& s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    engine::Analytics analytics;
    analytics.Configure({.dataDir = DataDir()});
    std::string file = analytics.EventsPath();
    // The folder outlives one input, so the previous input's events must go before lines are
    // counted.
    std::filesystem::remove(file);

    struct Sent {
        std::string status, name;
        std::optional<int> score;
    };
    std::vector<Sent> sent;
    while (!in.Empty() && sent.size() < 64) {
        auto status = static_cast<engine::ProgressionStatus>(in.Pick(3));
        std::string name = in.Text();
        std::optional<int> score;
        if (in.Bool()) score = in.Raw<int>();
        analytics.ProgressionEvent(status, name, score);
        sent.push_back({engine::ProgressionStatusName(status), name, score});
        // Flushing at points the input chooses checks that later flushes add to the file and keep
        // the order.
        if (in.Bool()) FUZZ_CHECK(analytics.Flush(), file);
    }
    FUZZ_CHECK(analytics.Flush(), file);

    std::ifstream lines(file);
    size_t i = 0;
    for (std::string line; std::getline(lines, line); ++i) {
        // Guards sent[i] below and catches surplus lines; the count after the loop catches missing
        // ones.
        FUZZ_CHECK(i < sent.size(), line);
        // With exceptions off, a malformed line gives a discarded value, which the next check
        // reports.
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        FUZZ_CHECK(!event.is_discarded() && event.is_object(), line);
        FUZZ_CHECK(event["status"] == sent[i].status, line);
        if (ValidUtf8(sent[i].name)) FUZZ_CHECK(event["name"] == sent[i].name, line);
        // Tested before event["score"] is read, since operator[] would insert a missing key as
        // null.
        FUZZ_CHECK(event.contains("score") == sent[i].score.has_value(), line);
        if (sent[i].score) FUZZ_CHECK(event["score"] == *sent[i].score, line);
    }
    FUZZ_CHECK(i == sent.size(), file);
    return 0;
}
