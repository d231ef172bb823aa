/*
 * Checks the colour helpers in four areas: the table of named colours, edits of single channels,
 * conversion between RGB and HSV, and defaults for unset colours. The tests share no state and can
 * run in any order. The named table is also the input for the HSV round trip, so a colour added to
 * it is converted there and back as well. Comparisons allow a small tolerance where a conversion
 * may round, and are exact where a value should pass through untouched.
 */
#include "util/Col.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <limits>
#include <stdexcept>
#include <string>

using engine::Color;

namespace {

// Channels are given as 0 to 255 and scaled to 0 to 1, so 128 becomes 128 / 255, slightly more
// than a half.
Color Bytes(int r, int g, int b) { return Color::FromBytes(r, g, b); }

}  // namespace

TEST(Col, NamedColoursInOrderWithTheWebValues) {
    ASSERT_EQ(Col::Named.size(), 148u);
    EXPECT_EQ(Col::Named.front().name, "aliceBlue");
    EXPECT_EQ(Col::Named.back().name, "yellowGreen");
    // Alphabetical, except that each "grey" spelling follows its "gray" twin.
    struct Place {
        std::size_t index;
        const char* name;
    };
    // The positions are fixed, so inserting a colour shifts all later ones and this table must
    // follow. The twin rule shows at 25 and 26: darkGrey comes before darkGreen, though plain
    // alphabetical order would reverse them.
    const Place places[] = {{2, "aqua"},       {20, "cyan"},       {24, "darkGray"},  {25, "darkGrey"},
                            {26, "darkGreen"}, {53, "gray"},       {54, "grey"},      {55, "green"},
                            {85, "magenta"},   {119, "rebeccaPurple"}, {137, "tan"},  {147, "yellowGreen"}};
    for (const Place& p : places) EXPECT_EQ(Col::Named[p.index].name, p.name);
    std::set<std::string_view> names;
    for (const auto& named : Col::Named) names.insert(named.name);
    // A set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(names.size(), Col::Named.size());
    struct Row {
        Color named, expected;
    };
    // Green is the half-bright web colour; full green is called lime. Clear is the only row with
    // alpha 0.
    const Row rows[] = {
        {Col::green, Bytes(0, 128, 0)},         {Col::gray, Bytes(128, 128, 128)},
        {Col::rebeccaPurple, Bytes(102, 51, 153)}, {Col::maroon, Bytes(128, 0, 0)},
        {Col::purple, Bytes(128, 0, 128)},      {Col::darkGray, Bytes(169, 169, 169)},
        {Col::lime, Bytes(0, 255, 0)},          {Col::crimson, Bytes(220, 20, 60)},
        {Col::tan, Bytes(210, 180, 140)},       {Col::lightGoldenRodYellow, Bytes(250, 250, 210)},
        {Col::mediumSpringGreen, Bytes(0, 250, 154)}, {Col::white, Color(1, 1, 1, 1)},
        {Col::black, Color(0, 0, 0, 1)},        {Col::clear, Color(0, 0, 0, 0)},
    };
    for (const Row& row : rows) EXPECT_EQ(row.named, row.expected) << engine::ToString(row.expected);
    EXPECT_EQ(Col::aqua, Col::cyan);
    EXPECT_EQ(Col::fuchsia, Col::magenta);
    EXPECT_EQ(Col::grey, Col::gray);
    EXPECT_EQ(Col::lightSlateGrey, Col::lightSlateGray);
    // Every entry is opaque, which also means that clear is not part of the table.
    for (const auto& named : Col::Named) EXPECT_EQ(named.color.a, 1.0f) << named.name;
}

TEST(Col, ComponentEdits) {
    const Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(Col::R(c, 1), Color(1, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Col::G(c, 1), Color(0.1f, 1, 0.3f, 0.4f));
    EXPECT_EQ(Col::B(c, 1), Color(0.1f, 0.2f, 1, 0.4f));
    EXPECT_EQ(Col::A(c, 0), Color(0.1f, 0.2f, 0.3f, 0));
    // -1 leaves a channel alone. 0 is an ordinary value, which is why the next call clears all
    // four.
    EXPECT_EQ(Col::Rgba(c, -1, 0.5f, -1, -1), Color(0.1f, 0.5f, 0.3f, 0.4f));
    EXPECT_EQ(Col::Rgba(c, 0, 0, 0, 0), Color(0, 0, 0, 0));
}

TEST(Col, RgbToHsv) {
    struct Case {
        Color c;
        float h, s, v;
    };
    // Hue is counted in turns, 0 to 1. Magenta gives (g - b) / delta = -1, a sixth of that is
    // -1/6, and adding a full turn makes 5/6. For (0.5, 0.25, 0) it is 0.25 / 0.5 / 6 = 1/12.
    // Greys have no hue and report 0.
    const Case cases[] = {
        {Col::red, 0, 1, 1},
        {Color(0, 1, 0), 1.0f / 3, 1, 1},
        {Col::blue, 2.0f / 3, 1, 1},
        {Color(1, 0, 1), 5.0f / 6, 1, 1},  // magenta: red dominant, negative hue wraps
        {Color(1, 1, 0), 1.0f / 6, 1, 1},  // red-green tie goes to red
        {Color(0, 1, 1), 0.5f, 1, 1},      // green-blue tie goes to green
        {Col::gray, 0, 0, 128.0f / 255},
        {Col::black, 0, 0, 0},
        {Color(0.5f, 0.25f, 0, 1), 1.0f / 12, 1, 0.5f},
    };
    for (const Case& c : cases) {
        float h, s, v;
        Col::RgbHsv(c.c, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << engine::ToString(c.c);
        EXPECT_NEAR(s, c.s, 1e-6f) << engine::ToString(c.c);
        EXPECT_NEAR(v, c.v, 1e-6f) << engine::ToString(c.c);
        // Compared exactly, so the single-component getters must give the same floats as RgbHsv,
        // not merely close ones.
        EXPECT_EQ(Col::H(c.c), h);
        EXPECT_EQ(Col::S(c.c), s);
        EXPECT_EQ(Col::V(c.c), v);
        EXPECT_EQ(Col::Hsv(c.c, 0), h);
        EXPECT_EQ(Col::Hsv(c.c, 2), v);
    }
    // Valid component indices end at 2; anything outside throws instead of falling back to a
    // default.
    EXPECT_THROW(Col::Hsv(Col::red, 3), std::out_of_range);
    EXPECT_THROW(Col::Hsv(Col::red, -1), std::out_of_range);
}

TEST(Col, HsvToRgbRoundTripsAndHdr) {
    for (const auto& named : Col::Named) {
        float h, s, v;
        Col::RgbHsv(named.color, h, s, v);
        // Greys lose their hue on the way to HSV, which does no harm because a saturation of 0
        // makes it irrelevant on the way back.
        EXPECT_TRUE(ApproxEqual(Col::HsvRgb(h, s, v, false), named.color, 1e-5f)) << named.name;
    }
    EXPECT_TRUE(ApproxEqual(Col::HsvRgb(1, 1, 1, false), Col::red));  // hue 1 is a full turn
    EXPECT_EQ(Col::HsvRgb(0.3f, 0, 0.4f, false), Color(0.4f, 0.4f, 0.4f, 1));
    EXPECT_EQ(Col::HsvRgb(0.3f, 1, 0, true), Color(0, 0, 0, 1));
    // The last argument allows HDR: a value of 2 is kept with true and cut to 1 with false.
    EXPECT_TRUE(ApproxEqual(Col::HsvRgb(0, 1, 2, true), Color(2, 0, 0, 1)));
    EXPECT_TRUE(ApproxEqual(Col::HsvRgb(0, 1, 2, false), Color(1, 0, 0, 1)));
    EXPECT_TRUE(ApproxEqual(Col::HsvRgb(-1.0f / 6, 1, 1, false), Color(1, 0, 1, 1)));  // below 0 wraps too
    // Only alpha is checked, since a NaN hue has no meaningful colour. The call must still return
    // normally.
    const Color fromNan = Col::HsvRgb(std::numeric_limits<float>::quiet_NaN(), 1, 1, false);  // no crash
    EXPECT_EQ(fromNan.a, 1.0f);
}

TEST(Col, HsvEdits) {
    // Blue has hue 2/3, and adding 0.5 gives 7/6. Wrapping turns that into 1/6, yellow; without
    // wrapping it stops at 1, which is red.
    EXPECT_TRUE(ApproxEqual(Col::Dh(Col::blue, 0.5f, true), Color(1, 1, 0, 1)));
    EXPECT_TRUE(ApproxEqual(Col::Dh(Col::blue, 0.5f, false), Color(1, 0, 0, 1)));
    EXPECT_TRUE(ApproxEqual(Col::Dv(Col::white, -0.2f, false), Color(0.8f, 0.8f, 0.8f, 1)));
    // Gray reports hue 0, so raising its saturation tints it red: r rises above g and b, which
    // stay equal.
    const Color tinted = Col::Ds(Col::gray, 0.5f, false);
    EXPECT_GT(tinted.r, tinted.g);
    EXPECT_EQ(tinted.g, tinted.b);
    // The two-argument V sets the brightness and the one-argument V reads it. The requested 2 is
    // cut to 1.
    EXPECT_NEAR(Col::V(Col::V(Color(0.2f, 0.1f, 0.1f, 1), 2)), 1.0f, 1e-6f);
    // A zero delta with wrapping must not turn a hue or value of 1 into 0.
    EXPECT_EQ(Col::Dh(Col::white, 0, true), Col::white);
    // The brightness 0.5 + 0.75 = 1.25 wraps to 0.25, and alpha stays at 0.3.
    EXPECT_TRUE(ApproxEqual(Col::Dv(Color(0.5f, 0, 0, 0.3f), 0.75f, true), Color(0.25f, 0, 0, 0.3f)));
    EXPECT_TRUE(ApproxEqual(Col::H(Col::red, 1.0f / 3), Color(0, 1, 0, 1)));
    EXPECT_TRUE(ApproxEqual(Col::S(Col::red, 0.5f), Color(1, 0.5f, 0.5f, 1)));
    // As in Rgba, -1 keeps a component, here hue, saturation and brightness, so only alpha
    // changes. The next call keeps alpha as well.
    EXPECT_TRUE(ApproxEqual(Col::Hsva(Col::red, -1, -1, -1, 0.25f, 0, 0, 0, false), Color(1, 0, 0, 0.25f)));
    EXPECT_EQ(Col::Hsva(Col::red, -1, -1, -1, -1, 0, 0, 0, false).a, 1.0f);
}

// Unset means all four channels are 0. Black has alpha 1 and is left alone, and red with alpha 0
// counts as chosen too, so testing alpha alone would be wrong.
TEST(Col, DefaultsReplaceOnlyTheUnsetColour) {
    Color unset = Col::clear;
    Col::DefBlack(unset);
    EXPECT_EQ(unset, Col::black);
    Color black = Col::black;
    Col::Def(black, Col::red);
    EXPECT_EQ(black, Col::black);
    Color seeThroughRed(1, 0, 0, 0);
    Col::Def(seeThroughRed, Col::blue);
    EXPECT_EQ(seeThroughRed, Color(1, 0, 0, 0));
}
