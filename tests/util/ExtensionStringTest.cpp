/*
 * Checks the text helpers: cutting, replacing at the ends, white space and regular expressions.
 * Ranges outside the text and malformed patterns throw, while a null pointer is accepted by the
 * emptiness tests and counts as empty.
 */
#include "util/ExtensionString.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

namespace S = ExtensionString;

TEST(ExtensionString, Substrings) {
    EXPECT_EQ(S::SubStr("abcdef", 1, 3), "bcd");
    // A start equal to the length is still valid and gives an empty text.
    EXPECT_EQ(S::SubStr("abcdef", 6, 0), "");
    EXPECT_EQ(S::SubStr("abcdef", 2), "cdef");
    EXPECT_EQ(S::SubStr("abcdef", 6), "");
    // The second number is how many characters to leave off the end: 6 - 1 - 2 = 3 characters
    // remain.
    EXPECT_EQ(S::SubStrLast("abcdef", 1, 2), "bcd");
    EXPECT_EQ(S::SubStrLast("abcdef", 3, 3), "");
    // 2 + 2 runs past the length 3. std::string::substr would shorten the result here, but this
    // helper throws.
    EXPECT_THROW(S::SubStr("abc", 2, 2), std::out_of_range);
    EXPECT_THROW(S::SubStr("abc", -1, 1), std::out_of_range);
    EXPECT_THROW(S::SubStr("abc", 4), std::out_of_range);
    EXPECT_THROW(S::SubStrLast("abc", 2, 2), std::out_of_range);
}

TEST(ExtensionString, PrefixAndSuffixReplacement) {
    struct Case {
        const char *a, *oldStr, *newStr, *sta, *end, *both;
    };
    // An empty old text matches at both ends, so the new text is inserted there. A text without
    // the old one comes back unchanged.
    const Case cases[] = {
        {"xhix", "x", "y", "yhix", "xhiy", "yhiy"},
        {"hi", "x", "y", "hi", "hi", "hi"},
        {"x", "x", "y", "y", "y", "y"},  // one character is both start and end
        {"ab", "", "-", "-ab", "ab-", "-ab-"},
        {"", "x", "y", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S::RplStaWth(c.a, c.oldStr, c.newStr), c.sta) << c.a;
        EXPECT_EQ(S::RplEndWth(c.a, c.oldStr, c.newStr), c.end) << c.a;
        EXPECT_EQ(S::RplStaEndWth(c.a, c.oldStr, c.newStr), c.both) << c.a;
    }
}

TEST(ExtensionString, WhiteSpaceAndEmptiness) {
    EXPECT_EQ(S::RmvWhiteSpace(" a \t b\r\n c "), "abc");
    // The bytes are the UTF-8 forms of the no-break space and the ideographic space. The literal
    // is split because the b of "break" would otherwise be read as another hex digit of the
    // escape.
    EXPECT_EQ(S::RmvWhiteSpace("no\xC2\xA0" "break\xE3\x80\x80wide"), "nobreakwide");
    EXPECT_EQ(S::RmvWhiteSpace("caf\xC3\xA9"), "caf\xC3\xA9");  // other multi-byte characters stay
    EXPECT_EQ(S::RmvWhiteSpace("\xC2"), "\xC2");                // a cut-off sequence is kept as it is
    EXPECT_TRUE(S::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(S::IsNullOrEmpty(""));
    EXPECT_FALSE(S::IsNullOrEmpty(" "));
    EXPECT_TRUE(S::IsNullOrWhiteSpace(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(S::IsNullOrWhiteSpace(std::string(" \t\n")));
    EXPECT_FALSE(S::IsNullOrWhiteSpace(" x "));
    EXPECT_TRUE(S::Contains("b", {"a", "b"}));
    EXPECT_FALSE(S::Contains("B", {"a", "b"}));
    EXPECT_FALSE(S::Contains("", {}));
}

TEST(ExtensionString, RegularExpressions) {
    EXPECT_EQ(S::RgxSplit("a1b22c", "[0-9]+"), (std::vector<std::string>{"a", "b", "c"}));
    // A match at the very start or end leaves an empty piece on that side.
    EXPECT_EQ(S::RgxSplit("1a1", "1"), (std::vector<std::string>{"", "a", ""}));
    // Text caught by a group is kept between the pieces, where an ungrouped separator is dropped.
    EXPECT_EQ(S::RgxSplit("a-b", "(-)"), (std::vector<std::string>{"a", "-", "b"}));
    EXPECT_EQ(S::RgxSplit("abc", "x"), (std::vector<std::string>{"abc"}));
    // A run such as ", " counts as one separator, and the final "!" leaves an empty last piece.
    EXPECT_EQ(S::RgxSplitWord("Hello, big  world!"), (std::vector<std::string>{"Hello", "big", "world", ""}));
    EXPECT_TRUE(S::RgxIsMatch("car 12", "\\d+"));
    EXPECT_FALSE(S::RgxIsMatch("car", "\\d+"));
    EXPECT_EQ(S::RgxReplace("a1b2", "\\d", "#"), "a#b#");
    EXPECT_EQ(S::RgxReplace("John Smith", "(\\w+) (\\w+)", "$2 $1"), "Smith John");
    // The group is never closed, so building the pattern fails.
    EXPECT_THROW(S::RgxIsMatch("a", "("), std::regex_error);
}
