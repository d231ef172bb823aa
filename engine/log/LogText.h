#pragma once
// Text from outside the program (files, configuration values, paths, library
// messages) made fit for one log line: it cannot forge further lines, carry
// terminal controls or flood the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kLogTextLimit = 256;

// Line breaks, tabs and other control characters, backslashes and malformed
// UTF-8 bytes become visible escapes (\n, \t, \x1b, \\, \xff); valid UTF-8 is
// kept. Cut on a character boundary once the escaped text would pass
// `maxBytes`, and marked "... (cut)".
std::string LogSafe(std::string_view text, size_t maxBytes = kLogTextLimit);

}  // namespace engine
