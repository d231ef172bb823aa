#pragma once
// The engine log stream: every entry has a kind, a message and a stack trace
// text. Any number of listeners; the default one prints to stderr.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogKind { Info, Warning, Error, Exception, Assert };

// Name of a kind as shown in the default output ("info", "warning", ...).
const char* LogKindName(LogKind kind);

struct LogEntry {
    LogKind kind = LogKind::Info;
    std::string message;
    std::string stackTrace;  // may be empty; exceptions carry their origin
};

using LogListener = std::function<void(const LogEntry&)>;

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception caught by the engine (a behaviour threw); `where` names the
    // place that caught it and becomes the stack trace text.
    static void Exception(std::string_view message, std::string_view where = {});
    static void Write(LogEntry entry);

    // Returns an id for RemoveListener.
    static int AddListener(LogListener listener);
    static void RemoveListener(int id);

    // The stderr printer: on by default, off in tests that expect errors.
    static void SetDefaultOutput(bool enabled);
    static bool DefaultOutput();
    // Entries below this kind are not printed by the default output.
    static void SetDefaultOutputLevel(LogKind minimum);
};

// Collects entries while alive; used by tests and the on-screen log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    int Count(LogKind kind) const;
    // True when some entry of `kind` contains `text`.
    bool Contains(LogKind kind, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int id_ = 0;
};

}  // namespace engine
