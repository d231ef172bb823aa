/*
 * Drives Analytics through real files in temporary folders: progression events on the way out,
 * remote configuration on the way in. Events are held in memory, Flush appends them as JSON lines
 * to the event file, and a failed flush keeps them for the next one, while FlushAtQuit gives them
 * up and reports them lost. Initialize reads the remote configuration and falls back to an empty
 * object when the file is missing or refused. Tests that check log output create a LogCapture
 * before the call that logs.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cctype>
#include <functional>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/services/RemoteConfig.h"
#include "tests/support/TestSupport.h"

namespace {

// "e<i>".
std::string EventName(size_t i) { return "e" + std::to_string(i); }

namespace fs = std::filesystem;
using engine::Analytics;
using engine::AnalyticsConfig;
using engine::LogCapture;
using engine::LogKind;
using engine::ProgressionStatus;
using nlohmann::json;

// json::parse throws on a broken line, so reading a file this way also proves that each line in it
// is whole JSON. A file that can't be opened gives an empty list.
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

// The temporary stream closes at the end of the statement, so the text has been handed to the file
// once this returns. An existing file is replaced.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(AnalyticsTest, EventsBecomeJsonLinesThatParseBack) {
    testsupport::TempDir dir;
    Analytics analytics;
    analytics.Configure({.dataDir = dir.Path().string()});
    analytics.Initialize();
    analytics.ProgressionEvent(ProgressionStatus::Start, "level_00000");
    analytics.ProgressionEvent(ProgressionStatus::Complete, "level_00007", 120);
    // \xff is not valid UTF-8, so it can't go into JSON unchanged. The parsed name is therefore
    // compared only in its first 7 characters, up to the space after the quote, while Events()
    // must still hold the exact bytes.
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
    // A plain file at the folder's path makes creating the folder fail even for a user with full
    // rights, which taking away permissions would not.
    WriteText(dataDir, "a file where the folder should be");
    Analytics analytics;
    analytics.Configure({.dataDir = dataDir});

    LogCapture log;
    const size_t extra = 5;
    // Five more than fit: e0 to e4 are dropped, so the file written later starts at e5.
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
    // A missing file is normal and logs nothing, but an existing one must hold a JSON object: an
    // empty file, an array or a bare string is an error. The text is written out again from the
    // parsed value, which is why the spaces of the last case are gone.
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
        // Ready even after a missing or refused file, so code that waits for it goes on with the
        // empty object.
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
    // Strings come back without quotes, other values as compact JSON text. null counts as missing
    // and gives the default, but an empty string is a real value and does not.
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
    // Null drops the replacement; Current() still has an instance to return afterwards, one that
    // is not initialized.
    Analytics::SetCurrent(nullptr);
    EXPECT_NE(&Analytics::Current(), nullptr);
    EXPECT_FALSE(Analytics::Current().IsInitialized());
}

// The object is the first level and the arrays add depth - 1 more: Nested(3) gives {"a":[[1]]}.
// depth must be at least 1, as a negative count would turn into a huge size_t.
std::string Nested(int depth, const std::string& inner = "1") {
    return "{\"a\":" + std::string(static_cast<size_t>(depth - 1), '[') + inner +
           std::string(static_cast<size_t>(depth - 1), ']') + "}";
}

TEST(AnalyticsTest, RemoteConfigurationThatCannotBeTrustedIsRefused) {
    TREAD_SKIP_IN_BROWSER_BUILD("make FIFOs (one of the files refused)");
    const std::string ok = R"({"ab_test_key":"B"})";
    struct Case {
        const char* label;
        std::function<void(const std::string& path)> make;
        const char* why;  // empty: accepted
    };
    // A FIFO can keep a reader waiting and /dev/zero never ends, so the kind of file must be
    // settled before its content is read. Likewise the nesting limit has to apply before any code
    // recurses once per level, or 200000 levels could run out of stack.
    const Case cases[] = {
        {"64 levels", [](const std::string& p) { WriteText(p, Nested(64)); }, ""},
        {"65 levels", [](const std::string& p) { WriteText(p, Nested(65)); }, "nested deeper than 64 levels"},
        {"deep enough to exhaust the stack", [](const std::string& p) { WriteText(p, Nested(200000)); },
         "nested deeper than 64 levels"},
        {"brackets inside a string", [](const std::string& p) { WriteText(p, R"({"a":"[[[[{{{{\"]]"})"); }, ""},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a FIFO, not a regular file"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "a folder, not a regular file"},
        {"a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "a character device, not a regular file"},
        {"at the size limit",
         [](const std::string& p) {
             // The text around the filler takes 8 bytes, so this file is exactly at the limit and
             // accepted; the next case, with 7 taken off, is one byte over.
             WriteText(p, "{\"a\":\"" + std::string(engine::kMaxRemoteConfigBytes - 8, 'x') + "\"}");
         },
         ""},
        {"over the size limit",
         [](const std::string& p) {
             WriteText(p, "{\"a\":\"" + std::string(engine::kMaxRemoteConfigBytes - 7, 'x') + "\"}");
         },
         "more than the 1048576 allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (bool inDataDir : {true, false}) {
            testsupport::TempDir dir;
            std::string path = inDataDir ? dir.File("remote-config.json") : dir.File("given.json");
            c.make(path);
            // The command line refuses the file itself before the game starts.
            std::string problem = engine::RemoteConfigFileProblem(path);
            // RemoteConfigFileProblem judges the kind and size of the file, not its content, so it
            // must stay silent on the nesting cases. These two phrases pick out the reasons it
            // does report.
            bool fileRefused = std::string(c.why).find("regular file") != std::string::npos ||
                               std::string(c.why).find("allowed") != std::string::npos;
            EXPECT_EQ(!problem.empty(), fileRefused) << problem;
            LogCapture log;
            Analytics analytics;
            analytics.Configure({.dataDir = dir.Path().string(), .remoteConfigPath = inDataDir ? "" : path});
            analytics.Initialize();
            if (std::string(c.why).empty()) {
                EXPECT_EQ(log.Count(LogKind::Error), 0);
                EXPECT_NE(analytics.RemoteConfigText(), "{}");
            } else {
                ASSERT_EQ(log.Count(LogKind::Error), 1);
                EXPECT_TRUE(log.Contains(LogKind::Error, c.why)) << log.Entries()[0].message;
                EXPECT_TRUE(log.Contains(LogKind::Error, "using an empty one"));
                EXPECT_EQ(analytics.RemoteConfigText(), "{}");
                EXPECT_EQ(analytics.RemoteConfigValue("a", "def"), "def");
            }
        }
    }
}

TEST(AnalyticsTest, MalformedConfigurationIsLoggedOnOneLine) {
    testsupport::TempDir dir;
    // The text holds a line break, a terminal escape and what looks like a log entry of its own.
    // Quoted raw in the error message, it would put a false line into the log.
    WriteText(dir.File("remote-config.json"), "{\"a\":\n\x1b[31m\n[error] forged");
    LogCapture log;
    Analytics analytics;
    analytics.Configure({.dataDir = dir.Path().string()});
    analytics.Initialize();
    ASSERT_EQ(log.Count(LogKind::Error), 1);
    const std::string& message = log.Entries()[0].message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(message.find('\x1b'), std::string::npos) << message;
}

// Writes past this many bytes of any file fail, as on a full disk; restored
// when it goes out of scope.
class FileSizeLimit {
public:
    // A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring
    // the signal first turns such a write into an ordinary failure that the caller can handle. The
    // limit covers the whole process, so other files written meanwhile are held to it too.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered: the hard limit stays as saved, since an unprivileged
        // process could not raise it again.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back up before the signal handler does, so no write in between can end the
    // process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t oldHandler_{};
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AnalyticsTest, FullDiskLeavesWholeLinesOnly) {
    TREAD_SKIP_IN_BROWSER_BUILD("fill a disk (it limits a file's size per process)");
    testsupport::TempDir dir;
    Analytics analytics;
    analytics.Configure({.dataDir = dir.Path().string()});
    analytics.ProgressionEvent(ProgressionStatus::Start, "level_00001");
    ASSERT_TRUE(analytics.Flush());
    std::string before = ReadText(analytics.EventsPath());

    for (int i = 0; i < 20; ++i) analytics.ProgressionEvent(ProgressionStatus::Start, "level_" + std::to_string(i));
    LogCapture log;
    {
        // Measured from the current file size, since the flush appends. The block ends before the
        // next flush, which needs the limit lifted.
        FileSizeLimit full(before.size() + 150);  // room for one line and a half
        EXPECT_FALSE(analytics.Flush());
    }
    EXPECT_EQ(ReadText(analytics.EventsPath()), before) << "the cut write is taken back";
    EXPECT_EQ(analytics.PendingCount(), 20u);
    EXPECT_TRUE(log.Contains(LogKind::Error, "20 event(s) kept for the next flush"));

    ASSERT_TRUE(analytics.Flush());
    // One line from before plus the 20 kept events: none lost by the failed flush, none written
    // twice.
    EXPECT_EQ(ReadLines(analytics.EventsPath()).size(), 21u) << "every line parses";
}

TEST(AnalyticsTest, LineTornByAnEarlierCrashIsEndedFirst) {
    testsupport::TempDir dir;
    WriteText(dir.File("analytics.jsonl"), "{\"status\":\"start\",\"na");
    Analytics analytics;
    analytics.Configure({.dataDir = dir.Path().string()});
    analytics.ProgressionEvent(ProgressionStatus::Complete, "level_00002", 5);
    ASSERT_TRUE(analytics.Flush());
    // ReadLines would throw on the torn line, so the lines are read as plain text.
    std::ifstream in(analytics.EventsPath());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[1])["name"], "level_00002");
}

TEST(AnalyticsTest, EventsThatCannotBeWrittenAtQuitAreReportedLost) {
    testsupport::TempDir dir;
    std::string dataDir = dir.File("data");
    WriteText(dataDir, "a file where the folder should be");
    Analytics analytics;
    analytics.Configure({.dataDir = dataDir});
    analytics.ProgressionEvent(ProgressionStatus::Start, "level_00001");
    analytics.ProgressionEvent(ProgressionStatus::Fail, "level_00001", 3);
    LogCapture log;
    // Unlike Flush, a failed FlushAtQuit empties the queue, as no later flush is expected to write
    // the events; the log must say they are lost and not that they are kept.
    EXPECT_FALSE(analytics.FlushAtQuit());
    ASSERT_EQ(log.Count(LogKind::Error), 1);
    EXPECT_TRUE(log.Contains(LogKind::Error, "2 event(s) could not be written")) << log.Entries()[0].message;
    EXPECT_TRUE(log.Contains(LogKind::Error, "are lost"));
    EXPECT_FALSE(log.Contains(LogKind::Error, "kept"));
    EXPECT_EQ(analytics.PendingCount(), 0u);

    fs::remove(dataDir);
    analytics.ProgressionEvent(ProgressionStatus::Start, "level_00002");
    EXPECT_TRUE(analytics.FlushAtQuit());
    // One line, not three: the two lost events don't come back once writing works.
    EXPECT_EQ(ReadLines(analytics.EventsPath()).size(), 1u);
}

}  // namespace

// A FIFO (or a device) in the event file's place would swallow every event:
// it is refused, the events are kept, and at quit reported lost.
TEST(AnalyticsTest, AnEventFileThatIsNotARegularFileIsRefused) {
    TREAD_SKIP_IN_BROWSER_BUILD("make FIFOs");
    testsupport::TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("analytics.jsonl").c_str(), 0644), 0);
    Analytics analytics;
    analytics.Configure({.dataDir = dir.Path().string()});
    analytics.ProgressionEvent(ProgressionStatus::Start, "level_00001");
    LogCapture log;
    // A plain open for writing on a FIFO without a reader would block, so the kind of file has to
    // be known before the flush opens it.
    EXPECT_FALSE(analytics.Flush());
    EXPECT_EQ(analytics.PendingCount(), 1u);
    EXPECT_TRUE(log.Contains(LogKind::Error, "(it is a FIFO, not a regular file); 1 event(s) kept for the next flush"));
    EXPECT_FALSE(analytics.FlushAtQuit());
    EXPECT_TRUE(log.Contains(LogKind::Error, "1 event(s) could not be written"));
}

// The event file is bounded: past its size it becomes the one older file and
// a new one starts; no line is cut and the newest events are in the new one.
TEST(AnalyticsTest, TheEventFileIsRotatedAtItsBound) {
    testsupport::TempDir dir;
    Analytics analytics;
    analytics.Configure({.dataDir = dir.Path().string(), .maxEventFileBytes = 4096});
    // A line takes some 90 bytes or more, so about 45 at most fit in 4096 and 200 events rotate
    // the file several times. Flushing after each event checks the bound at each step. The score
    // repeats the index, which lets the files be checked for gaps.
    for (size_t i = 0; i < 200; ++i) {
        analytics.ProgressionEvent(ProgressionStatus::Complete, EventName(i), static_cast<int>(i));
        ASSERT_TRUE(analytics.Flush());
        ASSERT_LE(fs::file_size(analytics.EventsPath()), 4096u) << i;
    }
    const std::vector<json> older = ReadLines(analytics.EventsPath() + ".1");
    const std::vector<json> newer = ReadLines(analytics.EventsPath());
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    EXPECT_LE(fs::file_size(analytics.EventsPath() + ".1"), 4096u);
    EXPECT_EQ(newer.back()["name"], "e199");
    // If older ends with score 150, newer must start with 151. Events from before older's first
    // line are gone, as each rotation replaces the older file.
    EXPECT_EQ(older.back()["score"].get<int>() + 1, newer.front()["score"].get<int>()) << "no event lost between them";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2) << "one older file only";
}

// On a nearly full disk the events wait rather than take the room a save of
// the progress needs.
TEST(AnalyticsTest, TheLastRoomOnTheDiskIsKeptForProgress) {
    TREAD_SKIP_IN_BROWSER_BUILD("tell how much room a disk has left");
    testsupport::TempDir dir;
    Analytics analytics;
    // More room kept than any disk here has: the disk counts as nearly full.
    analytics.Configure({.dataDir = dir.Path().string(), .keepFreeBytes = size_t{1} << 62});
    analytics.ProgressionEvent(ProgressionStatus::Start, "level_00001");
    LogCapture log;
    EXPECT_FALSE(analytics.Flush());
    EXPECT_EQ(analytics.PendingCount(), 1u);
    EXPECT_TRUE(log.Contains(LogKind::Error, "KB are kept for saving progress); 1 event(s) kept for the next flush"));
    EXPECT_FALSE(fs::exists(analytics.EventsPath()));

    // The same folder with the default reserve shows that the setting alone held the event back.
    Analytics roomy;
    roomy.Configure({.dataDir = dir.Path().string()});
    roomy.ProgressionEvent(ProgressionStatus::Start, "level_00001");
    EXPECT_TRUE(roomy.Flush()) << "the default keeps 64 KB";
}
