#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "tests/support/TestSupport.h"

namespace {

// "e<i>", appended: GCC 12 at -O3 warns falsely (-Wrestrict) on "e" + std::string.
std::string EventName(size_t i) {
    std::string name = "e";
    name += std::to_string(i);
    return name;
}

namespace fs = std::filesystem;
using engine::Analytics;
using engine::AnalyticsConfig;
using engine::LogCapture;
using engine::LogKind;
using engine::ProgressionStatus;
using nlohmann::json;

std::vector<json> ReadLines(const std::string& path) {
    std::vector<json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// 2024-06-11T09:30:00.125Z: digits where the shape has 'd'.
bool IsIsoUtc(const std::string& text) {
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        bool ok = shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(AnalyticsTest, EventsBecomeJsonLinesThatParseBack) {
    testsupport::TempDir dir;
    Analytics analytics;
    analytics.Configure({.dataDir = dir.Path().string()});
    analytics.Initialize();
    analytics.ProgressionEvent(ProgressionStatus::Start, "level_00000");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "level_00007", 120);
    analytics.ProgressionEvent(ProgressionStatus::Fail, "quote\" and \xff byte", -3);
    std::string file = dir.File("analytics.jsonl");
    EXPECT_EQ(analytics.EventsPath(), file);
    EXPECT_FALSE(fs::exists(file)) << "buffered until the flush";

    ASSERT_TRUE(analytics.Flush());
    ASSERT_TRUE(analytics.Flush());  // nothing new: nothing written twice
    std::vector<json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[0]["name"], "level_00000");
    EXPECT_FALSE(lines[0].contains("score"));
    EXPECT_EQ(lines[1]["status"], "complete");
    EXPECT_EQ(lines[1]["score"], 120);
    EXPECT_EQ(lines[2]["status"], "fail");
    EXPECT_EQ(lines[2]["score"], -3);
    EXPECT_EQ(lines[2]["name"].get<std::string>().substr(0, 7), "quote\" ");
    for (const json& line : lines) {
        EXPECT_TRUE(IsIsoUtc(line["time"].get<std::string>())) << line["time"];
        EXPECT_EQ(line["session"], analytics.SessionId());
    }
    EXPECT_FALSE(analytics.SessionId().empty());
    EXPECT_NE(Analytics().SessionId(), analytics.SessionId());

    ASSERT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.Events()[1].name, "level_00007");
    EXPECT_EQ(analytics.Events()[1].score, 120);
    EXPECT_EQ(analytics.Events()[2].name, "quote\" and \xff byte") << "the record keeps the bytes as sent";

    analytics.ProgressionEvent(ProgressionStatus::Start, "level_00008");
    ASSERT_TRUE(analytics.Flush());
    EXPECT_EQ(ReadLines(file).size(), 4u) << "later flushes append";
}

TEST(AnalyticsTest, FailedWriteKeepsEventsUntilAFlushWorks) {
    testsupport::TempDir dir;
    std::string dataDir = dir.File("data");
    WriteText(dataDir, "a file where the folder should be");
    Analytics analytics;
    analytics.Configure({.dataDir = dataDir});

    LogCapture log;
    const size_t extra = 5;
    for (size_t i = 0; i < Analytics::kMaxPendingEvents + extra; ++i) {
        analytics.ProgressionEvent(ProgressionStatus::Start, EventName(i));
    }
    EXPECT_FALSE(analytics.Flush());
    EXPECT_FALSE(analytics.Flush());
    EXPECT_EQ(log.Count(LogKind::Error), 1) << "one error, not one per frame";
    EXPECT_TRUE(log.Contains(LogKind::Error, dataDir));
    EXPECT_EQ(log.Count(LogKind::Warning), 1) << "one warning for the dropped events";
    EXPECT_EQ(analytics.PendingCount(), Analytics::kMaxPendingEvents);

    fs::remove(dataDir);
    ASSERT_TRUE(analytics.Flush());
    EXPECT_EQ(analytics.PendingCount(), 0u);
    std::vector<json> lines = ReadLines(analytics.EventsPath());
    ASSERT_EQ(lines.size(), Analytics::kMaxPendingEvents);
    EXPECT_EQ(lines.front()["name"], EventName(extra)) << "the oldest were dropped";
    EXPECT_EQ(lines.back()["name"], EventName(Analytics::kMaxPendingEvents + extra - 1));
}

TEST(AnalyticsTest, RemoteConfigurationFromFile) {
    struct Case {
        const char* label;
        std::optional<std::string> file;  // nullopt: no file
        bool error;
        std::string text;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, "{}"},
        {"malformed", "{\"ab_test_key\": ", true, "{}"},
        {"empty file", "", true, "{}"},
        {"array at top level", "[1, 2]", true, "{}"},
        {"string at top level", "\"B\"", true, "{}"},
        {"object", R"({"ab_test_key": "B", "speed": 3})", false, R"({"ab_test_key":"B","speed":3})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir dir;
        std::string path = dir.File("remote-config.json");
        if (c.file) WriteText(path, *c.file);
        LogCapture log;
        Analytics analytics;
        analytics.Configure({.dataDir = dir.Path().string()});
        analytics.Initialize();
        EXPECT_EQ(log.Count(LogKind::Error), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogKind::Error, path));
        }
        EXPECT_EQ(analytics.RemoteConfigText(), c.text);
        EXPECT_TRUE(analytics.IsRemoteConfigReady());
    }
}

TEST(AnalyticsTest, RemoteConfigValueByKind) {
    testsupport::TempDir dir;
    std::string path = dir.File("elsewhere.json");
    WriteText(path, R"({"ab_test_key": "variant_b", "count": 3, "ratio": 1.5, "on": true,
                        "nested": {"x": [1, 2]}, "nothing": null, "empty": ""})");
    Analytics analytics;
    analytics.Configure({.dataDir = dir.File("data"), .remoteConfigPath = path});
    analytics.Initialize();
    struct Case {
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"ab_test_key", "variant_b"}, {"count", "3"},     {"ratio", "1.5"}, {"on", "true"},
        {"nested", R"({"x":[1,2]})"}, {"nothing", "def"}, {"empty", ""},    {"missing", "def"},
    };
    for (const auto& c : cases) EXPECT_EQ(analytics.RemoteConfigValue(c.key, "def"), c.expected) << c.key;
}

TEST(AnalyticsTest, RemoteConfigurationIsReadyAfterTheDelay) {
    double now = 100.0;
    Analytics analytics;
    analytics.Configure({.readyDelaySeconds = 2.0});
    analytics.SetClock([&now] { return now; });
    EXPECT_FALSE(analytics.IsRemoteConfigReady()) << "not before Initialize";
    analytics.Initialize();
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_FALSE(analytics.IsRemoteConfigReady());
    now = 101.99;
    EXPECT_FALSE(analytics.IsRemoteConfigReady());
    now = 102.0;
    EXPECT_TRUE(analytics.IsRemoteConfigReady());
    EXPECT_EQ(analytics.RemoteConfigValue("ab_test_key", "default"), "default");
}

TEST(AnalyticsTest, CurrentCanBeReplaced) {
    auto mine = std::make_unique<Analytics>();
    Analytics* raw = mine.get();
    Analytics::SetCurrent(std::move(mine));
    EXPECT_EQ(&Analytics::Current(), raw);
    Analytics::SetCurrent(nullptr);
    EXPECT_NE(&Analytics::Current(), nullptr);
    EXPECT_FALSE(Analytics::Current().IsInitialized());
}

}  // namespace
