/*
 * Runs regular-expression searches, replacements and splits, compiling the pattern afresh on each
 * call. Both a pattern that fails to compile and a match that fails while running are logged
 * rather than thrown, and the caller gets a neutral result: false, or the input unchanged.
 */
#include "util/Rgx.h"

#include <optional>
#include <regex>

#include "engine/log/Log.h"

namespace Rgx {
namespace {

// Turns the compile exception into an empty optional, so each caller tests it once and picks its
// own fallback.
std::optional<std::regex> Compile(const std::string& pattern) {
    try {
        return std::regex(pattern, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        engine::Log::Error("Rgx: the pattern does not compile (" + std::string(e.what()) + ")");
        return std::nullopt;
    }
}

}  // namespace

bool IsMatch(std::string_view input, const std::string& pattern) {
    auto re = Compile(pattern);
    if (!re) return false;
    try {
        return std::regex_search(input.begin(), input.end(), *re);
    } catch (const std::regex_error& e) {  // too complex for this input
        engine::Log::Error("Rgx: " + std::string(e.what()));
        return false;
    }
}

std::string Replace(std::string_view input, const std::string& pattern, const std::string& replacement) {
    auto re = Compile(pattern);
    if (!re) return std::string(input);
    try {
        return std::regex_replace(std::string(input), *re, replacement);
    } catch (const std::regex_error& e) {
        engine::Log::Error("Rgx: " + std::string(e.what()));
        return std::string(input);
    }
}

std::vector<std::string> Split(std::string_view input, const std::string& pattern) {
    auto re = Compile(pattern);
    if (!re) return {std::string(input)};
    // The match results hold iterators into this copy, so it must outlive the loop and stay
    // unmodified.
    const std::string text(input);
    std::vector<std::string> out;
    try {
        // pieceStart marks where the current piece began and searchFrom where to look next; they
        // part only while empty matches are skipped. Splitting "ab,c" on ",*" steps over a and b,
        // cuts at the comma, and yields "ab" and "c".
        auto pieceStart = text.cbegin();
        auto searchFrom = text.cbegin();
        std::smatch m;
        // Empty input skips the loop and still yields one empty piece.
        while (searchFrom != text.cend() && std::regex_search(searchFrom, text.cend(), m, *re)) {
            if (m[0].length() == 0) {  // an empty match splits nothing; look on from the next character
                ++searchFrom;
                continue;
            }
            out.emplace_back(pieceStart, m[0].first);
            pieceStart = searchFrom = m[0].second;
        }
        out.emplace_back(pieceStart, text.cend());  // the last piece, empty when a match ends the text
    } catch (const std::regex_error& e) {
        engine::Log::Error("Rgx: " + std::string(e.what()));
        // Pieces already collected are dropped, so a failure never returns a partial split.
        return {text};
    }
    return out;
}

}  // namespace Rgx
