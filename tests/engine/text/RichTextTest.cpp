// Markup: which tags style the text and which show as written.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/RichText.h"

namespace engine {
namespace {

// The characters drawn, and under each '*' when bold, 'c' when coloured, '.' else.
std::pair<std::string, std::string> Drawn(std::u32string_view text, bool markup) {
    std::string chars, style;
    for (const StyledChar& c : ParseRichText(text, markup, Color::white)) {
        // The cast keeps one byte, so the cases have to draw ASCII only.
        chars += static_cast<char>(c.codepoint);
        // Bold is asked first, so a character both bold and coloured shows as '*'.
        style += c.bold ? '*' : c.color == Color::white ? '.' : 'c';
    }
    return {chars, style};
}

TEST(RichText, WellFormedTagsStyleAndTheRestShowsAsWritten) {
    struct Case {
        std::u32string text;
        bool markup;
        std::string chars, style;
    };
    // A known tag that is never closed styles the text to its end, while an unknown colour leaves
    // both its tags as text: 14 + 1 + 8 characters, 23 dots. In the last case the tab becomes four
    // spaces and the carriage return and the control character vanish, which leaves seven
    // characters.
    const Case cases[] = {
        {U"<b>a</b>b", false, "<b>a</b>b", "........."},
        {U"<b>a</b>b", true, "ab", "*."},
        {U"<i>a</i>", true, "a", "."},
        {U"<color=red>a</color>b", true, "ab", "c."},
        {U"<color=\"#00ff00\">a", true, "a", "c"},
        {U"<color=whitte>a</color>", true, "<color=whitte>a</color>", "......................."},
        {U"</b>a", true, "</b>a", "....."},  // nothing open to close
        {U"<color=#12345>a", true, "<color=#12345>a", "..............."},
        {U"\ta\r\x01\nb", false, "    a\nb", "......."},
    };
    for (const Case& c : cases) {
        const auto [chars, style] = Drawn(c.text, c.markup);
        EXPECT_EQ(chars, c.chars) << chars;
        EXPECT_EQ(style, c.style) << chars;
    }
}

TEST(RichText, ATagsAlphaIsScaledByTheTextsOwn) {
    const auto drawn = ParseRichText(U"<color=#ff000080>a", true, Color{1, 1, 1, 0.5f});
    ASSERT_EQ(drawn.size(), 1u);
    // The tag replaces the text's colour but not its alpha. 0x80 is 128, and taking the expected
    // value through FromBytes lets the floats be compared exactly.
    EXPECT_EQ(drawn[0].color, (Color{1, 0, 0, Color::FromBytes(0, 0, 0, 128).a * 0.5f}));
}

}  // namespace
}  // namespace engine
