#pragma once
// Members on texts: substrings, whitespace removal, prefix / suffix
// replacement, emptiness tests and regular-expression shortcuts. Indices and
// lengths are in bytes (chars). Regular expressions use the ECMAScript syntax;
// an invalid pattern throws std::regex_error.
#include <string>
#include <string_view>
#include <vector>

namespace ExtensionString {

// The n characters from position idx; std::out_of_range when they run past the end.
std::string SubStr(std::string_view a, int idx, int n);
// The characters from position idx to the end; std::out_of_range past the end.
std::string SubStr(std::string_view a, int idx);
// a without its first idx and its last lastIdx characters; std::out_of_range when they overlap.
std::string SubStrLast(std::string_view a, int idx, int lastIdx);
// arr holds a text equal to a.
bool Contains(std::string_view a, const std::vector<std::string>& arr);
// a with every whitespace character removed (ASCII and the Unicode spaces, in UTF-8).
std::string RmvWhiteSpace(std::string_view a);
// a split at every match of pattern; captured groups are kept as pieces of their own.
std::vector<std::string> RgxSplit(std::string_view a, std::string_view pattern);
// a split at every run of non-word characters ("\W+").
std::vector<std::string> RgxSplitWord(std::string_view a);
// pattern matches somewhere in a.
bool RgxIsMatch(std::string_view a, std::string_view pattern);
// Every match of pattern replaced ("$1" names a captured group).
std::string RgxReplace(std::string_view a, std::string_view pattern, std::string_view replacement);
// a is missing (null) or has no characters.
bool IsNullOrEmpty(const char* a);
bool IsNullOrEmpty(std::string_view a);
// a is missing (null) or has only whitespace.
bool IsNullOrWhiteSpace(const char* a);
bool IsNullOrWhiteSpace(std::string_view a);
// newStr + the rest of a when a starts with oldStr; otherwise a.
std::string RplStaWth(std::string_view a, std::string_view oldStr, std::string_view newStr);
// a without its ending oldStr, + newStr, when a ends with oldStr; otherwise a.
std::string RplEndWth(std::string_view a, std::string_view oldStr, std::string_view newStr);
// RplEndWth(RplStaWth(a, oldStr, newStr), oldStr, newStr).
std::string RplStaEndWth(std::string_view a, std::string_view oldStr, std::string_view newStr);

}  // namespace ExtensionString
