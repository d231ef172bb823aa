/*
 * Feeds LogSafe awkward text and compares the whole result. Line breaks, control bytes,
 * backslashes and malformed UTF-8 come out as printable escapes, while ordinary text and
 * well-formed characters pass through. A second test sets a length limit and expects a cut marker.
 */
#include "engine/log/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogSafe;
using namespace std::string_literals;

TEST(LogTextTest, OutsideTextCannotForgeLinesOrControlTheTerminal) {
    struct Case {
        const char* label;
        std::string in;
        std::string out;
    };
    // The NUL row needs the s suffix, since a plain literal converted to std::string would end at
    // the zero byte.
    const Case cases[] = {
        {"plain", "variant_b", "variant_b"},
        {"forged line", "B\n[error] the store is gone", "B\\n[error] the store is gone"},
        {"carriage return and tab", "a\rb\tc", "a\\rb\\tc"},
        {"terminal escape", "\x1b[31mred", "\\x1b[31mred"},
        {"NUL and DEL", "a\0b\x7f"s, "a\\x00b\\x7f"},
        {"backslash stays unambiguous", "C:\\n", "C:\\\\n"},
        {"valid UTF-8 kept", "Spieler \xc3\xa4\xe2\x82\xac\xf0\x9f\x9a\x97", "Spieler \xc3\xa4\xe2\x82\xac\xf0\x9f\x9a\x97"},
        {"stray continuation and bad lead", "\x80x\xff", "\\x80x\\xff"},
        {"truncated sequence", "\xe2\x82", "\\xe2\\x82"},
        {"overlong and surrogate", "\xc0\xaf\xed\xa0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"},
        {"C1 control", "a\xc2\x85z", "a\\xc2\\x85z"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogSafe(c.in), c.out) << c.label;
}

TEST(LogTextTest, LongTextIsCutOnACharacterBoundary) {
    // The limit counts output bytes before the marker, so the result may be longer than it. In the
    // last cut below, "ab" plus a two-byte escape makes 4 against 3.
    EXPECT_EQ(LogSafe(std::string(2'000'000, 'x'), 10), "xxxxxxxxxx... (cut)");
    // Four two-byte characters: the fourth would pass 7 bytes.
    EXPECT_EQ(LogSafe("\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4", 7), "\xc3\xa4\xc3\xa4\xc3\xa4... (cut)");
    // An escape is never split either.
    EXPECT_EQ(LogSafe("ab\n", 3), "ab... (cut)");
    // Exactly at the limit nothing is lost, so no marker appears.
    EXPECT_EQ(LogSafe("exact", 5), "exact");
}

}  // namespace
