// The UTF-8 decoder and its two ways of reading bytes that are not UTF-8.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Each character as hex code point, "/length" when longer than a byte, "!"
// in front when malformed.
std::string Read(std::string_view bytes, BadUtf8 policy) {
    std::string out;
    // The index moves by the length decoded, so the loop ends only if each character, malformed
    // ones too, takes at least one byte.
    for (size_t i = 0; i < bytes.size();) {
        const Utf8Char c = DecodeUtf8At(bytes, i, policy);
        // Enough for a space, a '!', eight hex digits and the closing zero.
        char piece[24];
        std::snprintf(piece, sizeof piece, "%s%s%X", out.empty() ? "" : " ", c.valid ? "" : "!",
                      static_cast<unsigned>(c.codepoint));
        out += piece;
        // The bytes C3 A9 come out as "E9/2"; a malformed byte read alone comes out as "!C3".
        if (c.length > 1) out += "/" + std::to_string(c.length);
        i += c.length;
    }
    return out;
}

TEST(Utf8, EachPolicyReadsMalformedBytesItsOwnWay) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* replaced;  // BadUtf8::ReplaceSequence
        const char* eachByte;  // BadUtf8::EachByte
    };
    // ReplaceSequence gives one U+FFFD for the bytes that have the shape of a sequence, even when
    // their value is not allowed: E0 80 AF is "!FFFD/3". It stops before a byte that does not fit,
    // so C3 28 keeps its 28. EachByte gives every malformed byte back as its own value.
    const Case cases[] = {
        {"valid, one to four bytes", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97", "41 E9/2 20AC/3 1F697/4",
         "41 E9/2 20AC/3 1F697/4"},
        {"truncated at the end", "\xE2\x82", "!FFFD/2", "!E2 !82"},
        {"truncated before ASCII", "\xF0\x9F\x9A" "x", "!FFFD/3 78", "!F0 !9F !9A 78"},
        {"bad continuation", "\xC3\x28", "!FFFD 28", "!C3 28"},
        {"stray continuations", "\x80\xBF", "!FFFD !FFFD", "!80 !BF"},
        {"leads that start nothing", "\xC0\xAF\xF5\xFF", "!FFFD !FFFD !FFFD !FFFD", "!C0 !AF !F5 !FF"},
        {"overlong three bytes", "\xE0\x80\xAF", "!FFFD/3", "!E0 !80 !AF"},
        {"overlong four bytes", "\xF0\x80\x80\xAF", "!FFFD/4", "!F0 !80 !80 !AF"},
        {"surrogate", "\xED\xA0\x80", "!FFFD/3", "!ED !A0 !80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "!FFFD/4", "!F4 !90 !80 !80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.bytes, BadUtf8::ReplaceSequence), c.replaced) << c.what;
        EXPECT_EQ(Read(c.bytes, BadUtf8::EachByte), c.eachByte) << c.what;
        // Whole-text decoding replaces, and what it gives back is clean.
        const std::u32string decoded = DecodeUtf8(c.bytes);
        // The length must agree with the replacing decoder on malformed input too, or a caller
        // counting characters would be off.
        EXPECT_EQ(Utf8Length(c.bytes), decoded.size()) << c.what;
        EXPECT_EQ(DecodeUtf8(SanitizeUtf8(c.bytes)), decoded) << c.what;
        // Text that is already valid must pass through unchanged.
        EXPECT_EQ(SanitizeUtf8(EncodeUtf8(decoded)), EncodeUtf8(decoded)) << c.what;
    }
}

TEST(Utf8, EncodingAnInvalidCodePointGivesTheReplacement) {
    EXPECT_EQ(EncodeUtf8(U'\U0001F697'), "\xF0\x9F\x9A\x97");
    // A surrogate and the first value past U+10FFFF both become U+FFFD, which is EF BF BD. They
    // are written as numbers because a character literal may not name them.
    EXPECT_EQ(EncodeUtf8(char32_t{0xD800}), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(char32_t{0x110000}), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
