#pragma once
// The remote configuration as delivered: a JSON object in a file. Outside
// input, so the file and its text are checked before anything trusts them.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Larger files, and objects or arrays nested deeper, are refused.
inline constexpr size_t kMaxRemoteConfigBytes = 1 << 20;
inline constexpr int kMaxRemoteConfigDepth = 64;

struct RemoteConfig {
    std::string text = "{}";  // the whole object as compact JSON
    // Top-level values: strings as they are, other kinds as JSON; no nulls.
    std::map<std::string, std::string, std::less<>> values;
};

// Why `path` cannot be a remote configuration file (empty when it can): it
// must be a regular file of at most kMaxRemoteConfigBytes. A device or a
// FIFO would never end or never answer.
std::string RemoteConfigFileProblem(const std::string& path);

// The bytes of the file, or nullopt with `error` set. Checks the opened file
// itself, so a path swapped for a FIFO after the check cannot hang the boot.
std::optional<std::string> ReadRemoteConfigFile(const std::string& path, std::string& error);

// Parses the text; nullopt with `error` set (why it is malformed).
std::optional<RemoteConfig> ParseRemoteConfig(std::string_view text, std::string& error);

}  // namespace engine
