#include "engine/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/services/RemoteConfig.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string UtcTimestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the milliseconds within the second, which strftime cannot print. They are
    // padded to three digits below: 7 ms becomes ".007Z", where ".7Z" would read as 700 ms.
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

std::string NewSessionId() {
    // random_device may be deterministic on some platforms; the clock mixed in keeps session ids
    // different between launches even then. The result is 16 hex digits, zero-padded, plus the
    // terminator.
    std::random_device device;
    std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device() ^
                           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return text;
}

// Names come from game data; bad UTF-8 must not stop the event.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// Appends `text` (whole lines) to the file, or nothing: a write cut short by
// a full disk is truncated back, so no torn line is left for the next append
// to be glued onto. A line torn earlier (a crash mid-write) is ended first.
bool AppendWholeLines(const std::string& path, const std::string& text, std::string& error) {
    // Non-blocking: a FIFO in the file's place must not stop the frame.
    int fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        close(fd);
        return false;
    }
    // What goes into a FIFO or a device is gone unread: keep the events.
    if (!S_ISREG(st.st_mode)) {
        error = S_ISFIFO(st.st_mode) ? "it is a FIFO, not a regular file" : "it is not a regular file";
        close(fd);
        return false;
    }
    off_t before = st.st_size;
    std::string data;
    char last = '\n';
    if (before > 0 && pread(fd, &last, 1, before - 1) == 1 && last != '\n') data = "\n";
    data += text;
    size_t written = 0;
    int writeErrno = 0;
    while (written < data.size()) {
        ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            writeErrno = errno;
            break;
        }
        if (n == 0) {
            writeErrno = ENOSPC;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (writeErrno != 0) {
        error = std::strerror(writeErrno);
        if (written > 0 && ftruncate(fd, before) != 0) error += "; the partial write could not be undone";
        close(fd);
        return false;
    }
    if (close(fd) == 0) return true;
    // A failed close may mean the data never arrived; by path, as the
    // descriptor is gone.
    error = std::strerror(errno);
    if (truncate(path.c_str(), before) != 0) error += "; the partial write could not be undone";
    return false;
}

std::unique_ptr<Analytics>& Slot() {
    static std::unique_ptr<Analytics> current;
    return current;
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "start";
}

// The reference is good until SetCurrent replaces the instance; call this again instead of keeping
// it.
Analytics& Analytics::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Analytics>();
    return *slot;
}

void Analytics::SetCurrent(std::unique_ptr<Analytics> analytics) { Slot() = std::move(analytics); }

Analytics::Analytics() : clock_(SteadySeconds), session_(NewSessionId()) {}

void Analytics::Configure(AnalyticsConfig config) {
    // Written as a negated >= because ordered comparisons with NaN are false: a plain < 0 would
    // let NaN through, and IsRemoteConfigReady would then never become true.
    if (!(config.readyDelaySeconds >= 0)) config.readyDelaySeconds = 0;  // negative or NaN
    config_ = std::move(config);
}

void Analytics::SetClock(std::function<double()> clock) { clock_ = clock ? std::move(clock) : SteadySeconds; }

std::string Analytics::EventsPath() const {
    if (config_.dataDir.empty()) return {};
    return (fs::path(config_.dataDir) / "analytics.jsonl").string();
}

void Analytics::Initialize() {
    if (initialized_) return;
    // Set before the file is read: a failed load is not repeated, and the readiness delay runs all
    // the same.
    initialized_ = true;
    initializedAt_ = clock_();

    std::string path = config_.remoteConfigPath;
    if (path.empty() && !config_.dataDir.empty()) path = (fs::path(config_.dataDir) / "remote-config.json").string();
    if (path.empty()) return;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;  // no configuration delivered: empty, not an error
    std::string error;
    std::optional<std::string> text = ReadRemoteConfigFile(path, error);
    if (!text) {
        Log::Error("Analytics: cannot read the remote configuration '" + LogSafe(path) + "' (" + error +
                   "); using an empty one");
        return;
    }
    std::optional<RemoteConfig> parsed = ParseRemoteConfig(*text, error);
    if (!parsed) {
        Log::Error("Analytics: the remote configuration '" + LogSafe(path) + "' is malformed (" + LogSafe(error) +
                   "); using an empty one");
        return;
    }
    remoteText_ = std::move(parsed->text);
    remoteValues_ = std::move(parsed->values);
}

// Measures time only, not whether a file was loaded. With a delay of 0.5 and initialisation at
// 12.0 it is false at 12.4 and true from 12.5.
bool Analytics::IsRemoteConfigReady() const {
    if (!initialized_) return false;
    double elapsed = clock_() - initializedAt_;
    return elapsed >= config_.readyDelaySeconds;
}

std::string Analytics::RemoteConfigText() const { return remoteText_; }

std::string Analytics::RemoteConfigValue(std::string_view key, std::string_view def) const {
    auto it = remoteValues_.find(key);
    return it == remoteValues_.end() ? std::string(def) : it->second;
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view name, std::optional<int> score) {
    ProgressionRecord record{status, std::string(name), score, UtcTimestamp(), session_};
    // json keeps object keys sorted, so the written order is name, score, session, status, time. A
    // missing score leaves its key out, while a score of 0 is written.
    json line = {{"status", ProgressionStatusName(status)}, {"name", record.name}};
    if (score) line["score"] = *score;
    line["time"] = record.time;
    line["session"] = session_;

    // The two lists share a cap but are trimmed apart: after flushes, events_ can be full while
    // pending_ holds a single line.
    if (events_.size() >= kMaxPendingEvents) events_.erase(events_.begin());
    events_.push_back(std::move(record));
    if (pending_.size() >= kMaxPendingEvents) {
        if (!overflowWarned_) {
            Log::Warning("Analytics: more than " + std::to_string(kMaxPendingEvents) +
                         " events are waiting to be written; dropping the oldest");
            overflowWarned_ = true;
        }
        pending_.pop_front();
    }
    pending_.push_back(Dump(line));
}

bool Analytics::WritePending() {
    if (pending_.empty()) return true;
    if (config_.dataDir.empty()) {
        pending_.clear();  // no data folder: the events live in Events() only
        return true;
    }
    std::string text;
    for (const std::string& line : pending_) {
        text += line;
        text += '\n';
    }
    std::error_code ec;
    fs::create_directories(config_.dataDir, ec);
    const std::string path = EventsPath();
    // Progress comes first: on a nearly full disk the events wait (and the
    // oldest go, past the queue's bound) rather than take the room a save needs.
    struct statvfs disk {};
    if (config_.keepFreeBytes > 0 && statvfs(config_.dataDir.c_str(), &disk) == 0) {
        const unsigned long long room = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
        if (room < config_.keepFreeBytes + text.size()) {
            lastError_ = "the disk is nearly full: its last " + std::to_string(config_.keepFreeBytes / 1024) +
                         " KB are kept for saving progress";
            return false;
        }
    }
    // Bounded as logs are: the file that would grow too long is kept as the
    // one older file, and the events go on in a new one.
    const auto size = fs::file_size(path, ec);
    if (!ec && size > 0 && size + text.size() > config_.maxEventFileBytes && fs::is_regular_file(path, ec))
        fs::rename(path, path + ".1", ec);
    if (!AppendWholeLines(path, text, lastError_)) return false;
    pending_.clear();
    flushErrorLogged_ = false;
    overflowWarned_ = false;
    return true;
}

bool Analytics::Flush() {
    if (WritePending()) return true;
    // Flush runs at the end of each frame, so an outage is logged once and not per frame.
    if (!flushErrorLogged_) {
        Log::Error("Analytics: cannot write events to '" + LogSafe(EventsPath()) + "' (" + lastError_ + "); " +
                   std::to_string(pending_.size()) + " event(s) kept for the next flush");
        flushErrorLogged_ = true;
    }
    return false;
}

bool Analytics::FlushAtQuit() {
    if (WritePending()) return true;
    // Logged even if Flush already reported the outage, because the count here is final.
    Log::Error("Analytics: " + std::to_string(pending_.size()) + " event(s) could not be written to '" +
               LogSafe(EventsPath()) + "' (" + lastError_ + ") and are lost");
    pending_.clear();
    return false;
}

}  // namespace engine
