/*
 * Cuts, cleans, splits and matches text held as bytes. The substring functions share one range
 * check that throws before anything is cut, and the blank tests rest on RmvWhiteSpace, which
 * recognises UTF-8 whitespace through WhiteSpaceAt. The regex functions compile their pattern anew
 * on every call, and results are returned as new strings.
 */
#include "util/ExtensionString.h"

#include <algorithm>
#include <stdexcept>

// g++ 12 with sanitizers warns about std::function internals inside <regex>;
// the warning is a known false positive of that compiler.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

namespace ExtensionString {
namespace {

// Byte length of the whitespace character at the start of s, 0 when there is none.
std::size_t WhiteSpaceAt(std::string_view s) {
    // s must not be empty, since byte 0 is read at once. The cast matters where char is signed:
    // 0xC2 would otherwise compare as a negative number.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(0);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (s.size() >= 2 && c == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;  // NEL, no-break space
    if (s.size() >= 3) {
        const unsigned b1 = byte(1), b2 = byte(2);
        if (c == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;                 // ogham space mark
        // Covers U+2000 to U+200A, the line and paragraph separators and the narrow no-break
        // space; the zero width space (last byte 0x8B) is not matched.
        if (c == 0xE2 && b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) return 3;
        if (c == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;                 // medium mathematical space
        if (c == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;                 // ideographic space
    }
    return 0;
}

// A malformed pattern throws std::regex_error from here.
std::regex Compile(std::string_view pattern) { return std::regex(pattern.begin(), pattern.end()); }

void CheckRange(std::string_view a, long long idx, long long n) {
    // The sum is taken in long long, so two large int arguments cannot overflow it. An idx equal
    // to the size passes with n = 0 and yields an empty text.
    if (idx < 0 || n < 0 || idx + n > static_cast<long long>(a.size()))
        throw std::out_of_range("ExtensionString: substring outside the text");
}

}  // namespace

std::string SubStr(std::string_view a, int idx, int n) {
    CheckRange(a, idx, n);
    return std::string(a.substr(static_cast<std::size_t>(idx), static_cast<std::size_t>(n)));
}

std::string SubStr(std::string_view a, int idx) {
    CheckRange(a, idx, 0);
    return std::string(a.substr(static_cast<std::size_t>(idx)));
}

std::string SubStrLast(std::string_view a, int idx, int lastIdx) {
    // lastIdx counts the characters dropped from the end: "abcdef" with idx 1 and lastIdx 2 gives
    // n = 3, "bcd". A negative lastIdx makes idx + n exceed the size, so CheckRange throws.
    const long long n = static_cast<long long>(a.size()) - idx - lastIdx;
    CheckRange(a, idx, n);
    return std::string(a.substr(static_cast<std::size_t>(idx), static_cast<std::size_t>(n)));
}

bool Contains(std::string_view a, const std::vector<std::string>& arr) {
    return std::find(arr.begin(), arr.end(), a) != arr.end();
}

std::string RmvWhiteSpace(std::string_view a) {
    std::string out;
    out.reserve(a.size());
    while (!a.empty()) {
        const std::size_t blank = WhiteSpaceAt(a);
        // Other characters are copied byte by byte. In valid UTF-8 this cannot mistake the middle
        // of a character for a blank, because the multi-byte blanks begin with lead bytes.
        if (blank == 0) out += a.front();
        a.remove_prefix(blank == 0 ? 1 : blank);
    }
    return out;
}

std::vector<std::string> RgxSplit(std::string_view a, std::string_view pattern) {
    const std::regex re = Compile(pattern);
    // The iterators and matches point into text and re, so both must outlive the loop.
    const std::string text(a);
    std::vector<std::string> pieces;
    auto start = text.cbegin();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Empty matches at either end would add empty pieces, so they are skipped: "ab" split by
        // "x*" gives "a", "b".
        if (m.length(0) == 0 && (m[0].first == text.cbegin() || m[0].first == text.cend())) continue;
        pieces.emplace_back(start, m[0].first);
        // Captured groups are kept between the pieces: "a-b" split by "(-)" gives "a", "-", "b".
        for (std::size_t g = 1; g < m.size(); ++g)
            if (m[g].matched) pieces.emplace_back(m[g].first, m[g].second);
        start = m[0].second;
    }
    // The rest is added even when empty, so "a," split by "," gives "a" and "", and a text without
    // a match comes back whole.
    pieces.emplace_back(start, text.cend());
    return pieces;
}

std::vector<std::string> RgxSplitWord(std::string_view a) { return RgxSplit(a, "\\W+"); }

bool RgxIsMatch(std::string_view a, std::string_view pattern) {
    const std::string text(a);
    return std::regex_search(text, Compile(pattern));
}

std::string RgxReplace(std::string_view a, std::string_view pattern, std::string_view replacement) {
    const std::string text(a);
    // Sequences such as $1 or $& in replacement insert parts of the match; $$ gives a plain dollar
    // sign.
    return std::regex_replace(text, Compile(pattern), std::string(replacement));
}

bool IsNullOrEmpty(const char* a) { return a == nullptr || *a == '\0'; }
bool IsNullOrEmpty(std::string_view a) { return a.empty(); }
// The null test must come first, as a string_view cannot be built from a null pointer.
bool IsNullOrWhiteSpace(const char* a) { return a == nullptr || IsNullOrWhiteSpace(std::string_view(a)); }
bool IsNullOrWhiteSpace(std::string_view a) { return RmvWhiteSpace(a).empty(); }

std::string RplStaWth(std::string_view a, std::string_view oldStr, std::string_view newStr) {
    // An empty oldStr matches every text, so newStr is then simply put in front.
    if (!a.starts_with(oldStr)) return std::string(a);
    return std::string(newStr) + std::string(a.substr(oldStr.size()));
}

std::string RplEndWth(std::string_view a, std::string_view oldStr, std::string_view newStr) {
    if (!a.ends_with(oldStr)) return std::string(a);
    return std::string(a.substr(0, a.size() - oldStr.size())) + std::string(newStr);
}

std::string RplStaEndWth(std::string_view a, std::string_view oldStr, std::string_view newStr) {
    // The end is tested on the text already changed at the start: "a" with "a" replaced by "xa"
    // becomes "xa", then "xxa".
    return RplEndWth(RplStaWth(a, oldStr, newStr), oldStr, newStr);
}

}  // namespace ExtensionString
