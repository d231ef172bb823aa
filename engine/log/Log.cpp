/*
 * Turns each log call into a LogEntry, prints it to stderr and hands it to the registered
 * listeners. All the helpers go through Log::Write, which works on one static state holding the
 * listeners, the output settings and a flag that marks a dispatch in progress. LogCapture is
 * itself a listener that stores entries for as long as it exists, so they can be counted and
 * searched.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, LogListener>> listeners;
    // Ids count upwards and are not handed out again, so a stale id cannot remove someone else's
    // listener.
    int nextId = 1;
    bool defaultOutput = true;
    // Limits the stderr output only; listeners receive entries of every kind. The comparison
    // relies on the order of the LogKind values.
    LogKind minimum = LogKind::Info;
    bool dispatching = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogKindName(LogKind kind) {
    switch (kind) {
        case LogKind::Info: return "info";
        case LogKind::Warning: return "warning";
        case LogKind::Error: return "error";
        case LogKind::Exception: return "exception";
        case LogKind::Assert: return "assert";
    }
    // Reached only by a value outside the enum, such as a bad cast.
    return "info";
}

void Log::Info(std::string_view message) { Write({LogKind::Info, std::string(message), {}}); }
void Log::Warning(std::string_view message) { Write({LogKind::Warning, std::string(message), {}}); }
void Log::Error(std::string_view message) { Write({LogKind::Error, std::string(message), {}}); }
void Log::Exception(std::string_view message, std::string_view where) {
    Write({LogKind::Exception, std::string(message), std::string(where)});
}

// An entry logged from inside a listener is still printed, but it reaches no listener, not even
// the others.
void Log::Write(LogEntry entry) {
    LogState& s = State();
    if (s.defaultOutput && entry.kind >= s.minimum) {
        // Printed as data: a message is never a format string.
        std::fprintf(stderr, "[%s] %s\n", LogKindName(entry.kind), entry.message.c_str());
        if (!entry.stackTrace.empty()) std::fprintf(stderr, "    at %s\n", entry.stackTrace.c_str());
    }
    // A listener that logs must not recurse into the listeners again.
    if (s.dispatching) return;
    // Clears the flag on every way out, exceptions included; left set, it would silence the
    // listeners for good.
    struct Dispatching {
        bool& flag;
        explicit Dispatching(bool& f) : flag(f) { flag = true; }
        ~Dispatching() { flag = false; }
    } dispatching(s.dispatching);
    // A listener added during this loop is not in the copy and gets its first entry with the next
    // message.
    auto listeners = s.listeners;  // listeners may add or remove listeners
    for (auto& [id, fn] : listeners) {
        // One removed by an earlier listener (its owner may be gone) is skipped.
        bool stillListening = std::any_of(s.listeners.begin(), s.listeners.end(),
                                          [id = id](auto& p) { return p.first == id; });
        if (!stillListening) continue;
        // A faulty listener must neither reach the code that logged nor
        // silence the ones after it.
        try {
            fn(entry);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "[error] a log listener threw: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "[error] a log listener threw\n");
        }
    }
}

int Log::AddListener(LogListener listener) {
    LogState& s = State();
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

// An id that is unknown or already removed changes nothing.
void Log::RemoveListener(int id) {
    auto& l = State().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

void Log::SetDefaultOutput(bool enabled) { State().defaultOutput = enabled; }
bool Log::DefaultOutput() { return State().defaultOutput; }
void Log::SetDefaultOutputLevel(LogKind minimum) { State().minimum = minimum; }

LogCapture::LogCapture() {
    // The lambda holds `this`, so the capture must stay at the same address until its destructor
    // unregisters it.
    id_ = Log::AddListener([this](const LogEntry& e) { entries_.push_back(e); });
}
LogCapture::~LogCapture() { Log::RemoveListener(id_); }

int LogCapture::Count(LogKind kind) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [kind](const LogEntry& e) { return e.kind == kind; }));
}

// A case-sensitive substring search over messages of exactly this kind; the stack trace is not
// searched.
bool LogCapture::Contains(LogKind kind, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.kind == kind && e.message.find(text) != std::string::npos;
    });
}

}  // namespace engine
