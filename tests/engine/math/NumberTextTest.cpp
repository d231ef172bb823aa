/*
 * Checks conversions between numbers and text in both directions. Tables fix the expected forms,
 * the rounding and the result kinds; where the standard library offers floating-point conversions,
 * random values and texts near the limits are compared with it as well. Writing and reading are
 * tied together there, since each shortest text is read back and must give the same finite value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "engine/math/NumberText.h"

namespace {

using engine::NumberRead;

TEST(NumberText, WritesTheStandardForms) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        const char* shortest;
        const char* general;
    };
    // ShortestText takes whichever form has fewer characters, and the plain one on a tie: 0.001
    // and 1e-03 both have five, so it stays 0.001, while 0.0001 has six and becomes 1e-04.
    // ShortestGeneralText goes by the exponent instead, so 0.0001 stays plain and 12345678 gets an
    // exponent although that makes it longer.
    const Case cases[] = {
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {0.1f, "0.1", "0.1"},
        {-2.5f, "-2.5", "-2.5"},
        {100.0f, "100", "100"},
        {123456.0f, "123456", "123456"},
        {1e6f, "1e+06", "1e+06"},
        {12345678.0f, "12345678", "1.2345678e+07"},
        {1e10f, "1e+10", "1e+10"},
        {1e-4f, "1e-04", "0.0001"},
        {1.5e-5f, "1.5e-05", "1.5e-05"},
        {0.001f, "0.001", "0.001"},
        {1.0f / 3.0f, "0.33333334", "0.33333334"},
        {3.4028235e38f, "3.4028235e+38", "3.4028235e+38"},
        {1e-45f, "1e-45", "1e-45"},
        {inf, "inf", "inf"},
        {-inf, "-inf", "-inf"},
        {nan, "nan", "nan"},
        {-nan, "-nan", "-nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ShortestText(c.value), c.shortest) << c.shortest;
        EXPECT_EQ(engine::ShortestGeneralText(c.value), c.general) << c.shortest;
    }
    // Doubles keep their own shortest digits; whole numbers past 2^53 all of theirs.
    EXPECT_EQ(engine::ShortestText(0.1), "0.1");
    // The float nearest to 0.1, widened to double, is another number than the double 0.1 and needs
    // 17 digits to be told apart.
    EXPECT_EQ(engine::ShortestText(static_cast<double>(0.1f)), "0.10000000149011612");
    // All 21 digits are written because the form with an exponent, 1.2345678901234568e+20, would
    // take 22 characters.
    EXPECT_EQ(engine::ShortestText(1.2345678901234568e20), "123456789012345683968");
    EXPECT_EQ(engine::ShortestText(5e-324), "5e-324");

    EXPECT_EQ(engine::FixedText(1.005f, 2), "1.00");  // the float just under 1.005
    EXPECT_EQ(engine::FixedText(-0.0f, 2), "-0.00");
    // 2.5 is stored exactly, so this is a true tie, and it goes to the even digit.
    EXPECT_EQ(engine::FixedText(2.5, 0), "2");
    EXPECT_EQ(engine::FixedText(0.123456789, 5), "0.12346");
    EXPECT_EQ(engine::FixedText(-inf, 3), "-inf");
}

TEST(NumberText, ReadsTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        NumberRead read;
        double value;
    };
    // The value column counts for Ok rows only. Leftover text outweighs the range: 1e999 is out of
    // range, but 1e999x is not a number. A nonzero number too small to hold, 1e-999, is out of
    // range, while 0e-999 really is zero and reads as Ok.
    const Case cases[] = {
        {"0.5", NumberRead::Ok, 0.5},
        {"-12", NumberRead::Ok, -12},
        {"1e3", NumberRead::Ok, 1000},
        {".25", NumberRead::Ok, 0.25},
        {"7.", NumberRead::Ok, 7},
        {"inf", NumberRead::Ok, INFINITY},
        {"-infinity", NumberRead::Ok, -INFINITY},
        {"1e999", NumberRead::OutOfRange, 0},
        {"-1e999", NumberRead::OutOfRange, 0},
        {"1e-999", NumberRead::OutOfRange, 0},
        {"0e-999", NumberRead::Ok, 0},
        {"", NumberRead::NotANumber, 0},
        {"+1", NumberRead::NotANumber, 0},
        {" 1", NumberRead::NotANumber, 0},
        {"1 ", NumberRead::NotANumber, 0},
        {"1,5", NumberRead::NotANumber, 0},
        {"0x10", NumberRead::NotANumber, 0},
        {"e5", NumberRead::NotANumber, 0},
        {"1e999x", NumberRead::NotANumber, 0},
    };
    for (const Case& c : cases) {
        // A start value that no row expects, so the check below shows that a failed read leaves
        // the target untouched.
        double value = 42;
        EXPECT_EQ(engine::ReadNumber(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.read == NumberRead::Ok ? c.value : 42) << c.text;
    }
    float f = 0;
    EXPECT_EQ(engine::ReadNumber("1e39", f), NumberRead::OutOfRange);  // fits a double, not a float
    EXPECT_EQ(engine::ReadNumber("0.1", f), NumberRead::Ok);
    EXPECT_EQ(f, 0.1f);
    double nan = 0;
    EXPECT_EQ(engine::ReadNumber("nan", nan), NumberRead::Ok);
    // NaN is not equal to itself, so a comparison with EXPECT_EQ could not pass.
    EXPECT_TRUE(std::isnan(nan));

    int i = 0;
    EXPECT_EQ(engine::ReadNumber("-17", i), NumberRead::Ok);
    EXPECT_EQ(i, -17);
    EXPECT_EQ(engine::ReadNumber("99999999999", i), NumberRead::OutOfRange);
    // The digits before the point would be a valid int, but the text has to be used up completely,
    // so nothing is read.
    EXPECT_EQ(engine::ReadNumber("1.5", i), NumberRead::NotANumber);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Where the standard library has them, the standard conversions are the
// reference: random bit patterns (every kind of float) come out the same.
template <class T, class Bits>
void SameAsStandard(int count) {
    // The fixed seed gives the same bit patterns in every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < count; ++i) {
        // For a float the cast keeps the low 32 of the 64 random bits. Bits must be as wide as T,
        // because the copy below takes sizeof value bytes from it.
        const Bits bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        // The longest text is a large double in fixed form: a sign, 309 digits, a point and 3
        // decimals, 314 characters in all.
        char buf[512];
        const auto plain = std::to_chars(buf, buf + sizeof buf, value);
        // to_chars writes no terminator, so the string is bounded by the returned pointer. The
        // message prints the bit pattern, from which the failing value can be rebuilt.
        ASSERT_EQ(engine::ShortestText(value), std::string(buf, plain.ptr)) << bits;
        const auto general = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general);
        ASSERT_EQ(engine::ShortestGeneralText(value), std::string(buf, general.ptr)) << bits;
        if (std::isfinite(value)) {
            const auto fixed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
            ASSERT_EQ(engine::FixedText(value, 3), std::string(buf, fixed.ptr)) << bits;
        }
        const std::string text = engine::ShortestText(value);
        T back{}, reference{};
        const auto read = std::from_chars(text.data(), text.data() + text.size(), reference);
        // The text was written from a T and so fits a T, which is why out of range is not among
        // the expected results.
        ASSERT_EQ(engine::ReadNumber(text, back), read.ec == std::errc() ? NumberRead::Ok : NumberRead::NotANumber);
        // A NaN read back correctly would still compare unequal, so only finite values are
        // compared.
        if (std::isfinite(value)) {
            ASSERT_EQ(back, value) << text;
        }
    }
}

TEST(NumberText, MatchesTheStandardConversions) {
    SameAsStandard<float, std::uint32_t>(50000);
    SameAsStandard<double, std::uint64_t>(50000);
    // Edges of what fits: the standard's out-of-range calls.
    for (const char* text : {"3.4028235e38", "3.4028236e38", "3.5e38", "1e-45", "7e-46", "1e-46", "1e-38",
                             "1.7976931348623157e308", "1.8e308", "4.9e-324", "2e-324", "-0", "00.5e-0"}) {
        // Each text is read as both types, since the limits differ: 3.5e38 is too large for a
        // float but an ordinary double.
        float f = 0, fs = 0;
        double d = 0, ds = 0;
        const char* end = text + std::strlen(text);
        const auto rf = std::from_chars(text, end, fs);
        const auto rd = std::from_chars(text, end, ds);
        // Translates the standard's error codes into NumberRead, so that one table of texts serves
        // both types without expected values written by hand.
        auto expected = [&](std::errc ec) {
            return ec == std::errc() ? NumberRead::Ok
                                     : ec == std::errc::result_out_of_range ? NumberRead::OutOfRange : NumberRead::NotANumber;
        };
        EXPECT_EQ(engine::ReadNumber(text, f), expected(rf.ec)) << text;
        EXPECT_EQ(engine::ReadNumber(text, d), expected(rd.ec)) << text;
    }
}
#endif

}  // namespace
