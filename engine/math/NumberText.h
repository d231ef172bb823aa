#pragma once
// Numbers as text and back, the same on every platform and in every locale:
// {fmt} finds the digits, fast_float reads them back. The forms are those
// of std::to_chars and std::from_chars, which not every standard library
// offers for floating point.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// The shortest text that reads back as the same value, fixed or scientific,
// whichever is shorter (fixed on a tie): 0.1, 1e-04, 12345678, 1e+10;
// "inf", "-inf", "nan", "-nan" for the rest (std::to_chars(value)).
std::string ShortestText(double value);
std::string ShortestText(float value);

// The same digits laid out as printf's %g lays them out: scientific when
// the exponent is below -4 or 6 and over (std::chars_format::general).
std::string ShortestGeneralText(double value);
std::string ShortestGeneralText(float value);

// Fixed notation with `decimals` digits after the point, rounded exactly.
std::string FixedText(double value, int decimals);

enum class NumberRead { Ok, NotANumber, OutOfRange };

// All of `text` as a number in the C form, as std::from_chars reads it (no
// leading "+" or blanks; "inf" and "nan" are numbers; past what the type
// holds is OutOfRange). `value` is set only when Ok.
NumberRead ReadFloatingNumber(std::string_view text, double& value);
NumberRead ReadFloatingNumber(std::string_view text, float& value);

template <class N>
NumberRead ReadNumber(std::string_view text, N& value) {
    if constexpr (std::is_floating_point_v<N>) {
        return ReadFloatingNumber(text, value);
    } else {
        const char* end = text.data() + text.size();
        N read{};
        const auto [ptr, ec] = std::from_chars(text.data(), end, read);
        if (text.empty() || ptr != end) return NumberRead::NotANumber;
        if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
        if (ec != std::errc()) return NumberRead::NotANumber;
        value = read;
        return NumberRead::Ok;
    }
}

}  // namespace engine
