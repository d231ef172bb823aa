#pragma once
// Number and colour patterns, and thin regular-expression calls. A pattern
// that does not compile is logged and matches nothing.
#include <string>
#include <string_view>
#include <vector>

namespace Rgx {

inline const std::string Int = "[-+]?[0-9]+";
inline const std::string Float = "[-+]?[0-9]*\\.?[0-9]+";
inline const std::string EInFloat = "[-+]?[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?";
inline const std::string HexColor = "#?(([0-9A-Fa-f]{6})|([0-9A-Fa-f]{8}))";

// The pattern matches anywhere in input.
bool IsMatch(std::string_view input, const std::string& pattern);
// Every match replaced ($1 and kin refer to groups).
std::string Replace(std::string_view input, const std::string& pattern, const std::string& replacement);
// The pieces between matches, empty ones included.
std::vector<std::string> Split(std::string_view input, const std::string& pattern);

}  // namespace Rgx
