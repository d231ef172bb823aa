/*
 * Turns a file into a checked configuration in two steps: ReadRemoteConfigFile returns the bytes
 * of a regular file within the size limit, and ParseRemoteConfig turns them into compact text plus
 * a map of top-level values. Nesting is measured before the parser sees the text. Both steps
 * report a failure as an empty optional with the reason in error. RemoteConfigFileProblem makes
 * the same checks of kind and size on a path without opening it.
 */
#include "engine/services/RemoteConfig.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

using nlohmann::json;

// Bad UTF-8 in a value must not stop the configuration.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

// True when no object or array is nested deeper than `limit`. A flat scan, so
// no depth of input can exhaust the stack before it is refused.
bool NestingWithin(std::string_view text, int limit) {
    // With a limit of 2, {"a":[1]} reaches depth 2 and passes, while {"a":[[1]]} reaches 3 and is
    // refused.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char ch : text) {
        if (inString) {
            // An escape covers one character: in "a\\" the second backslash uses it up, so the
            // quote after it ends the string. Losing track here would count brackets inside
            // strings.
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) return false;
        } else if (ch == ']' || ch == '}') {
            // Stray closers can take this below zero; the parser rejects such text.
            --depth;
        }
    }
    return true;
}

std::string SizeProblem(long long size) {
    return "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxRemoteConfigBytes) +
           " allowed";
}

std::string KindProblem(mode_t mode) {
    const char* kind = S_ISDIR(mode) ? "a folder" : S_ISFIFO(mode) ? "a FIFO" : S_ISCHR(mode) ? "a character device"
                       : S_ISBLK(mode) ? "a block device" : S_ISSOCK(mode) ? "a socket" : "not a regular file";
    return std::string("it is ") + kind + ", not a regular file";
}

// Closes the descriptor on every return path of the reader. A copy would close it twice, so keep a
// single owner.
struct FileCloser {
    int fd;
    ~FileCloser() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

std::string RemoteConfigFileProblem(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return KindProblem(st.st_mode);
    if (static_cast<unsigned long long>(st.st_size) > kMaxRemoteConfigBytes) return SizeProblem(st.st_size);
    return {};
}

std::optional<std::string> ReadRemoteConfigFile(const std::string& path, std::string& error) {
    // Non-blocking: opening a FIFO must not wait for a writer.
    FileCloser file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (fstat(file.fd, &st) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = KindProblem(st.st_mode);
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxRemoteConfigBytes) {
        error = SizeProblem(st.st_size);
        return std::nullopt;
    }
    // The size may change while reading: read one byte past the limit at most.
    std::string text;
    char buffer[65536];
    // Full reads of 65536 bytes reach the limit of 1048576 after 16 rounds. The loop then runs
    // once more: end of file accepts the text, further bytes make it too long.
    while (text.size() <= kMaxRemoteConfigBytes) {
        ssize_t n = read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    if (text.size() > kMaxRemoteConfigBytes) {
        error = "it grew past " + std::to_string(kMaxRemoteConfigBytes) + " bytes while being read";
        return std::nullopt;
    }
    return text;
}

std::optional<RemoteConfig> ParseRemoteConfig(std::string_view text, std::string& error) {
    if (!NestingWithin(text, kMaxRemoteConfigDepth)) {
        error = "nested deeper than " + std::to_string(kMaxRemoteConfigDepth) + " levels";
        return std::nullopt;
    }
    json parsed;
    try {
        parsed = json::parse(text);
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = std::string("the top level is ") + parsed.type_name() + ", not an object";
        return std::nullopt;
    }
    RemoteConfig config;
    config.text = Dump(parsed);
    for (const auto& [key, value] : parsed.items()) {
        // Nulls are left out of values but stay in text. {"a":"x","b":[1, 2],"c":null} gives a as
        // x and b as [1,2], and a lookup of c falls back to the caller's default.
        if (value.is_null()) continue;
        config.values[key] = value.is_string() ? value.get<std::string>() : Dump(value);
    }
    return config;
}

}  // namespace engine
