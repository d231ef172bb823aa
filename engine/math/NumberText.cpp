#include "engine/math/NumberText.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// A finite value's shortest round-trip digits: value = 0.digits x 10^point
// without the point moved, i.e. digits "15", point 1 is 1.5.
struct Digits {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    int point = 0;       // where the decimal point goes among the digits
};

// {fmt}'s "{}" gives the shortest digits (in fixed or scientific form, by
// its own rule); they are read back out of it here.
template <class T>
Digits ShortestDigits(T value) {
    const std::string s = fmt::format("{}", value);
    Digits d;
    std::string_view t = s;
    if (!t.empty() && t.front() == '-') {
        d.negative = true;
        t.remove_prefix(1);
    }
    int exponent = 0;
    if (const size_t e = t.find('e'); e != std::string_view::npos) {
        exponent = std::atoi(std::string(t.substr(e + 1)).c_str());
        t = t.substr(0, e);
    }
    const size_t dot = t.find('.');
    d.point = static_cast<int>(dot == std::string_view::npos ? t.size() : dot) + exponent;
    for (char c : t)
        if (c != '.') d.digits += c;
    while (!d.digits.empty() && d.digits.front() == '0') {
        d.digits.erase(0, 1);
        --d.point;
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 1;
    return d;
}

std::string Scientific(const Digits& d) {
    const std::string digits = d.digits.empty() ? "0" : d.digits;
    std::string out = d.negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    const int exponent = d.digits.empty() ? 0 : d.point - 1;
    out += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
}

// Whole numbers are written with all their digits, as the value holds them
// (a double past 2^53 shows its exact integer, not the shortest digits
// padded with zeros).
template <class T>
std::string Fixed(const Digits& d, T value) {
    const int n = static_cast<int>(d.digits.size());
    if (d.point >= n) return fmt::format("{:.0f}", value);
    std::string out = d.negative ? "-" : "";
    if (d.point <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.point), '0');
        out += d.digits;
    } else {
        out.append(d.digits, 0, static_cast<size_t>(d.point));
        out += '.';
        out.append(d.digits, static_cast<size_t>(d.point));
    }
    return out;
}

std::string NotFinite(bool nan, bool negative) {
    return std::string(negative ? "-" : "") + (nan ? "nan" : "inf");
}

template <class T>
std::string Shortest(T value) {
    if (!std::isfinite(value)) return NotFinite(std::isnan(value), std::signbit(value));
    const Digits d = ShortestDigits(value);
    std::string fixed = Fixed(d, value);
    std::string scientific = Scientific(d);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class T>
std::string ShortestGeneral(T value) {
    if (!std::isfinite(value)) return NotFinite(std::isnan(value), std::signbit(value));
    const Digits d = ShortestDigits(value);
    const int exponent = d.digits.empty() ? 0 : d.point - 1;
    return exponent < -4 || exponent >= 6 ? Scientific(d) : Fixed(d, value);
}

bool IsInfinityText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && (text.front() == 'i' || text.front() == 'I');
}

// Whether the mantissa (before any exponent) has a digit other than 0.
bool HasNonZeroDigit(std::string_view text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

template <class T>
NumberRead ReadFloating(std::string_view text, T& value) {
    if (text.empty()) return NumberRead::NotANumber;
    T read{};
    const char* end = text.data() + text.size();
    const auto result = fast_float::from_chars(text.data(), end, read);
    if (result.ec != std::errc() || result.ptr != end) return NumberRead::NotANumber;
    // fast_float rounds what does not fit to infinity or zero; the standard
    // form calls that out of range.
    if (std::isinf(read) && !IsInfinityText(text)) return NumberRead::OutOfRange;
    if (read == 0 && HasNonZeroDigit(text)) return NumberRead::OutOfRange;
    value = read;
    return NumberRead::Ok;
}

}  // namespace

std::string ShortestText(double value) { return Shortest(value); }
std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestGeneralText(double value) { return ShortestGeneral(value); }
std::string ShortestGeneralText(float value) { return ShortestGeneral(value); }

std::string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) return NotFinite(std::isnan(value), std::signbit(value));
    return fmt::format("{:.{}f}", value, decimals < 0 ? 0 : decimals);
}

NumberRead ReadFloatingNumber(std::string_view text, double& value) { return ReadFloating(text, value); }
NumberRead ReadFloatingNumber(std::string_view text, float& value) { return ReadFloating(text, value); }

}  // namespace engine
