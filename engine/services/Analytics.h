#pragma once
// The analytics service, kept locally: progression events are appended as
// JSON lines to a file in the data folder, and the remote configuration is a
// JSON file read at start-up. Main thread only.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail", as written to the event file.
const char* ProgressionStatusName(ProgressionStatus status);

struct AnalyticsConfig {
    std::string dataDir{};           // events go to <dataDir>/analytics.jsonl; empty: no file
    std::string remoteConfigPath{};  // empty: <dataDir>/remote-config.json
    double readyDelaySeconds = 0;    // how long the configuration takes to "arrive"
    // An event file that would grow past this becomes analytics.jsonl.1 (the
    // one before is dropped) and a new one starts, so the events never take
    // more than twice this of the disk the progress is saved on.
    size_t maxEventFileBytes = 256 * 1024;
    // Events are not written into the last this much of the disk: that room
    // is kept for saving progress (0: none kept).
    size_t keepFreeBytes = 64 * 1024;
};

struct ProgressionRecord {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string name;
    std::optional<int> score;
    std::string time;     // ISO-8601 UTC, e.g. 2024-06-11T09:30:00.125Z
    std::string session;  // the same for every event of one launch
};

class Analytics {
public:
    // Events waiting for a flush beyond this drop the oldest.
    static constexpr size_t kMaxPendingEvents = 10000;

    // The process-wide instance; a default (unconfigured) one on first use.
    static Analytics& Current();
    // Replaces the process-wide instance (null: a new default on next use).
    static void SetCurrent(std::unique_ptr<Analytics> analytics);

    Analytics();

    // Where to write and read; call before Initialize.
    void Configure(AnalyticsConfig config);
    // Seconds from a monotonic clock; defaults to the steady clock. For tests.
    void SetClock(std::function<double()> clock);
    // Reads the remote configuration and starts the readiness delay. Once.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Records a progression event; written by the next Flush (events sent
    // before Configure are written by the first flush after it).
    void ProgressionEvent(ProgressionStatus status, std::string_view name, std::optional<int> score = {});
    // Appends the waiting events to the event file (without a data folder
    // they are dropped). False when the write failed: the events stay queued
    // for the next flush (logged once).
    bool Flush();
    // The last flush, at quit: events that cannot be written are lost, and
    // the log says how many and why. False when some were lost.
    bool FlushAtQuit();
    // Every event recorded in this launch, oldest first (at most
    // kMaxPendingEvents).
    const std::vector<ProgressionRecord>& Events() const { return events_; }
    // Events not yet written.
    size_t PendingCount() const { return pending_.size(); }
    // The event file; empty when no data folder is configured.
    std::string EventsPath() const;
    const std::string& SessionId() const { return session_; }

    // True once initialised and the configured delay has passed.
    bool IsRemoteConfigReady() const;
    // The whole remote configuration as compact JSON text ("{}" when empty).
    std::string RemoteConfigText() const;
    // A top-level value: strings as they are, numbers and booleans as their
    // JSON text, objects and arrays as JSON; missing or null gives `def`.
    std::string RemoteConfigValue(std::string_view key, std::string_view def) const;

private:
    bool WritePending();  // false with lastError_ set

    AnalyticsConfig config_;
    std::function<double()> clock_;
    bool initialized_ = false;
    double initializedAt_ = 0;
    std::string session_;
    std::string remoteText_ = "{}";
    std::map<std::string, std::string, std::less<>> remoteValues_;
    std::vector<ProgressionRecord> events_;
    std::deque<std::string> pending_;  // JSON lines
    bool overflowWarned_ = false;
    bool flushErrorLogged_ = false;
    std::string lastError_;  // why the last flush failed
};

}  // namespace engine
