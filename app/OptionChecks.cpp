/*
 * Builds the validators that CLI11 runs on option values; each returns an empty string to accept
 * the text or a message to refuse it. The numeric checks share ParseAll, which tells text that is
 * no number from a number too large for its type, so that each gets a fitting message. The
 * validators leave the text unchanged, and the code that uses an option converts it again.
 */
#include "app/OptionChecks.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "engine/app/window/WindowApp.h"
#include "engine/math/NumberText.h"
#include "engine/render/ImageFile.h"

namespace app {

namespace {

// The result points into the caller's text, so it must not outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

enum class Parsed { Number, NotANumber, TooBig };

// The whole text as a number of type T; anything left over is not a number.
template <typename T>
Parsed ParseAll(std::string_view text, T& value) {
    // Blanks around the number and one leading plus are allowed, so " +5 " reads as 5, while "+"
    // alone is left empty and refused.
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return Parsed::NotANumber;
    switch (engine::ReadNumber(text, value)) {
        case engine::NumberRead::Ok: return Parsed::Number;
        case engine::NumberRead::OutOfRange: return Parsed::TooBig;
        case engine::NumberRead::NotANumber: break;
    }
    return Parsed::NotANumber;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Numbers in messages as people write them: 86400, 0.5, never 300 digits.
std::string Plain(double value) {
    char buffer[32];
    // At most ten significant digits: 86400 prints as 86400 and 0.5 as 0.5, without trailing
    // zeros.
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::string WithNote(const std::string& text, const std::string& note) {
    return note.empty() ? text : text + " (" + note + ")";
}

}  // namespace

CLI::Validator NumberBetween(double low, bool lowIncluded, double high, const std::string& highNote) {
    // Built once and copied into the check, which runs after this function has returned. Limits 0
    // and 10 with the low end included read "from 0 to 10".
    const std::string range = (lowIncluded ? "from " + Plain(low) + " to " : "more than " + Plain(low) + " and at most ") +
                              WithNote(Plain(high), highNote);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0;
            const Parsed parsed = ParseAll(text, value);
            if (parsed == Parsed::NotANumber) return Quoted(text) + " is not a number";
            if (parsed == Parsed::TooBig) return "must be " + range + "; got " + text;
            // NaN fails the comparisons below as well, but would then be told about a range; this
            // gives it and infinity a message of their own.
            if (!std::isfinite(value)) return Quoted(text) + " is not a finite number; give one " + range;
            const bool aboveLow = lowIncluded ? value >= low : value > low;
            if (!aboveLow || value > high) return "must be " + range + "; got " + text;
            return {};
        },
        "");
}

CLI::Validator WholeNumberBetween(long long low, long long high, const std::string& highNote) {
    const std::string range = "from " + std::to_string(low) + " to " + WithNote(std::to_string(high), highNote);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            long long value = 0;
            const Parsed parsed = ParseAll(text, value);
            if (parsed == Parsed::NotANumber) {
                // A second try as a double only picks the message: "1.5" is a number but not a
                // whole one, while "abc" is neither.
                double number = 0;
                if (ParseAll(text, number) != Parsed::NotANumber)
                    return Quoted(text) + " is not a whole number; give one " + range;
                return Quoted(text) + " is not a number";
            }
            // After TooBig the value was not read, so that test has to come before the
            // comparisons.
            if (parsed == Parsed::TooBig || value < low || value > high) return "must be " + range + "; got " + text;
            return {};
        },
        "");
}

std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    std::string_view t = Trimmed(text);
    if (t.empty() || t.front() == '-' || t.front() == '+') return std::nullopt;  // a plain read would wrap "-1"
    std::uint64_t value = 0;
    // One above the 64-bit maximum is out of range and gives no seed, rather than wrapping round
    // to 0.
    if (ParseAll(t, value) != Parsed::Number) return std::nullopt;
    return value;
}

CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The check and the later conversion are the same function, so text accepted here also
            // converts there.
            if (ParseSeed(text)) return {};
            return "must be a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                   "; got " + Quoted(text);
        },
        "");
}

CLI::Validator WindowSizeText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int w = 0, h = 0;
            // The width and height are thrown away here; RunShots, for one, parses the text again.
            if (engine::ParseWindowSize(text, w, h)) return {};
            return "wants WIDTHxHEIGHT, each from 1 to 8192, e.g. 540x960; got " + Quoted(text);
        },
        "");
}

CLI::Validator ImageFileName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty()) return "wants a file name, e.g. shot.png";
            // The type is judged from the name alone, so an unknown one is refused while the
            // options are read, before a picture is made.
            if (!engine::ImageFileFormatFor(text))
                return "cannot write " + Quoted(text) + ": the type is not known; name a " +
                       engine::ImageFileExtensions() + " file";
            return {};
        },
        "");
}

}  // namespace app
