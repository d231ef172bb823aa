/*
 * Checks the random helpers of Rnd against the engine generator they draw from. That generator is
 * shared state, so the fixture reseeds it before each test, and several tests reseed it again to
 * repeat a sequence. Two techniques complement each other: collecting the distinct results of many
 * calls shows which values can occur, while replaying the same draws by hand from the same seed,
 * then comparing one further value, shows that the number and order of draws match. The other
 * tests cover value ranges, probabilities, and picks from lists and enums, the last through
 * EnumNames specialisations for two local enums.
 */
#include "util/Rnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "util/Col.h"

namespace rnd_test {

enum class Surface { Asphalt, Dirt, Ice };
// The values have gaps and don't start at 0, so a drawn index cast straight to the enum would give
// no listed value. Surface, numbered 0 to 2, covers the case where index and value agree.
enum class Sparse { Low = 10, High = 20 };

}  // namespace rnd_test

using rnd_test::Sparse;
using rnd_test::Surface;

// The specialisation has to appear before the first use of Rnd::Enum<Surface>. It gives names
// only, so the position of a name also serves as the enum value.
template <>
struct EnumNames<Surface> {
    static constexpr std::array names{"Asphalt", "Dirt", "Ice"};
};
template <>
struct EnumNames<Sparse> {
    // Names and values belong together by position, so both arrays have to keep the same order,
    // here High before Low, the reverse of the declaration.
    static constexpr std::array names{"High", "Low"};
    static constexpr std::array values{Sparse::High, Sparse::Low};
};

namespace {

class RndTest : public ::testing::Test {
protected:
    // Reseeding before every test makes the results independent of which tests ran earlier, so a
    // filtered or shuffled run sees the same numbers.
    void SetUp() override { engine::Random::SetSeed(20240601); }

    // Every distinct result of many calls.
    template <class F>
    static auto Outcomes(F draw, int times = 600) {
        // The set takes its element type from the draw itself, so one helper serves int, float,
        // bool, string and enum results. With four equally likely outcomes, the chance that 600
        // calls miss one is about 4 * 0.75^600, which is practically zero.
        std::set<decltype(draw())> seen;
        for (int i = 0; i < times; ++i) seen.insert(draw());
        return seen;
    }
};

}  // namespace

TEST_F(RndTest, IntegerRangesAndTheirBounds) {
    using S = std::set<int>;
    // RngIn includes its upper bound, while the int form of Rng on the next line leaves it out: 1
    // and 3 give {1, 2, 3} against {1, 2}.
    EXPECT_EQ(Outcomes([] { return Rnd::RngIn(1, 3); }), (S{1, 2, 3}));
    EXPECT_EQ(Outcomes([] { return Rnd::Rng(1, 3); }), (S{1, 2}));
    EXPECT_EQ(Outcomes([] { return Rnd::ValI(); }), (S{0, 1}));
    EXPECT_EQ(Outcomes([] { return Rnd::Val1I(); }), (S{-1, 0, 1}));
    EXPECT_EQ(Outcomes([] { return Rnd::Sign(); }), (S{-1, 1}));
    EXPECT_EQ(Outcomes([] { return Rnd::Idx(4); }), (S{0, 1, 2, 3}));
    // A negative exclusion counts from the end: -1 with three indices rules out index 2.
    EXPECT_EQ(Outcomes([] { return Rnd::Idx(3, -1); }), (S{0, 1}));
    EXPECT_EQ(Outcomes([] { return Rnd::Idx(2, 0); }), (S{1}));
    // Index 7 lies outside 0 to 2, so nothing is excluded and all three indices remain.
    EXPECT_EQ(Outcomes([] { return Rnd::Idx(3, 7); }), (S{0, 1, 2}));
    EXPECT_EQ(Outcomes([] { return Rnd::Idx(-3); }), (S{0}));
    // The inclusive upper bound can't be handled by adding 1 in int, because INT_MAX + 1
    // overflows.
    EXPECT_EQ(Outcomes([] { return Rnd::RngIn(INT_MAX - 1, INT_MAX); }), (S{INT_MAX - 1, INT_MAX}));
    // Equal bounds return that bound, also for ints, where the upper bound is otherwise excluded
    // and the range would be empty.
    EXPECT_EQ(Rnd::Rng(4.0f, 4.0f), 4.0f);
    EXPECT_EQ(Rnd::Rng(4, 4), 4);
    Rnd::RngIn(INT_MIN, INT_MAX);  // the whole int range: no overflow
}

TEST_F(RndTest, IdxWithoutDrawingForTinyRanges) {
    // Idx(1, 0) and Idx(0, 5) draw nothing, so the next value is the first of the seed.
    engine::Random::SetSeed(99);
    // The reference value is taken right after seeding; the same seed is then set again for the
    // calls under test.
    const float first = Rnd::Val();
    engine::Random::SetSeed(99);
    // The only index is also the excluded one. Drawing again until a different index came up would
    // never end, so 0 is expected at once.
    EXPECT_EQ(Rnd::Idx(1, 0), 0);
    EXPECT_EQ(Rnd::Idx(0, 5), 0);
    EXPECT_EQ(Rnd::Val(), first);
}

TEST_F(RndTest, SeededSequencesRepeat) {
    // Each round mixes float, int, vector and colour draws and stores six numbers, sixty in all.
    // One draw too many or too few would shift the values that follow it.
    auto run = [] {
        engine::Random::SetSeed(5);
        std::vector<float> out;
        for (int i = 0; i < 10; ++i) {
            out.push_back(Rnd::Val());
            out.push_back(static_cast<float>(Rnd::RngIn(0, 100)));
            const engine::Vector3 p = Rnd::Pos({0, 0, 0}, {1, 2, 3});
            out.insert(out.end(), {p.x, p.y, p.z});
            out.push_back(Rnd::ColA().g);
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(RndTest, DrawCountsAndOrder) {
    // Each member's draws, replayed by hand from the engine source with the same seed.
    engine::Random::SetSeed(77);
    // The bounds are reversed in x and y and equal in z, so the call has to sort them for each
    // component.
    const engine::Vector3 p = Rnd::Pos({1, 5, 0}, {0, 2, 0});
    const engine::Color c = Rnd::Col();
    // Hue and saturation have equal bounds, value runs from 0 to 1 and alpha from 0.25 to 0.75.
    const engine::Color hsv = Rnd::ColHSV(0.5f, 0.5f, 1, 1, 0, 1, 0.25f, 0.75f);
    const float after = Rnd::Val();

    engine::Random::SetSeed(77);
    const float x = engine::Random::Range(0.0f, 1.0f);
    // The replay uses the sorted bounds 2 and 5, although the call above passed 5 first.
    const float y = engine::Random::Range(2.0f, 5.0f);
    // The range has no width, but the call stays so that the replay takes the same steps as the
    // member under test.
    const float z = engine::Random::Range(0.0f, 0.0f);
    EXPECT_EQ(p, engine::Vector3(x, y, z));
    // Separate declarators are evaluated from left to right. Writing the three calls as
    // constructor arguments would leave their order open and could swap the channels.
    const float r = engine::Random::Value(), g = engine::Random::Value(), b = engine::Random::Value();
    EXPECT_EQ(c, engine::Color(r, g, b, 1));
    engine::Random::Value();  // hue: fixed at 0.5 (cyan)
    engine::Random::Value();  // saturation: fixed at 1
    const float v = engine::Random::Value();
    const float a = engine::Random::Value();
    // At hue 0.5 and full saturation red is 0 and both green and blue equal the value. Alpha maps
    // the draw onto its range: a = 0.5 gives 0.5 * 0.5 + 0.25 = 0.5.
    EXPECT_TRUE(ApproxEqual(hsv, engine::Color(0, v, v, (0.75f - 0.25f) * a + 0.25f)));
    // Matches only if the calls above used exactly as many draws as the replay.
    EXPECT_EQ(after, engine::Random::Value());
}

TEST_F(RndTest, EveryMemberReplaysFromTheSource) {
    // Each member beside the same draws taken by hand from the engine source:
    // a wrong comparison, a missing or an extra draw changes the result or the
    // value drawn next. Several seeds so the retry loops of Idx and List run.
    using engine::Random;
    using Draws = std::vector<float>;
    // These converters flatten every result type into a list of floats, so that all cases share
    // one signature and one comparison loop.
    auto v3 = [](const engine::Vector3& v) { return Draws{v.x, v.y, v.z}; };
    auto v2 = [](const engine::Vector2& v) { return Draws{v.x, v.y}; };
    auto q4 = [](const engine::Quaternion& q) { return Draws{q.x, q.y, q.z, q.w}; };
    auto col = [](const engine::Color& c) { return Draws{c.r, c.g, c.b, c.a}; };
    auto f = [](auto x) { return Draws{static_cast<float>(x)}; };
    const std::vector<std::string> names{"Ann", "Bo", "Cy", "Di", "Ed"};
    // Turns a picked name back into its position, which is the number the replay draws. The names
    // have to be distinct for this; an unknown name would give 5.
    auto index = [&](const std::string& name) {
        return static_cast<float>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    struct Case {
        const char* name;
        std::function<Draws()> member, byHand;
    };
    const Case cases[] = {
        {"Val", [&] { return f(Rnd::Val()); }, [&] { return f(Random::Value()); }},
        {"ValI", [&] { return f(Rnd::ValI()); }, [&] { return f(Random::Range(0, 2)); }},
        {"Val1", [&] { return f(Rnd::Val1()); }, [&] { return f(Random::Range(-1.0f, 1.0f)); }},
        {"Val1I", [&] { return f(Rnd::Val1I()); }, [&] { return f(Random::Range(-1, 2)); }},
        {"Sign", [&] { return f(Rnd::Sign()); }, [&] { return f(Random::Value() < 0.5f ? -1 : 1); }},
        {"Bool", [&] { return f(Rnd::Bool()); }, [&] { return f(Random::Value() < 0.5f); }},
        {"Ang", [&] { return f(Rnd::Ang()); }, [&] { return f(Random::Value() * 360.0f); }},
        {"N", [&] { return f(Rnd::N(-3)); }, [&] { return f(Random::Value() * -3.0f); }},
        {"P", [&] { return f(Rnd::P(0.3f)); }, [&] { return f(Random::Value() < 0.3f); }},
        {"Rng float", [&] { return f(Rnd::Rng(2.0f, 5.0f)); }, [&] { return f(Random::Range(2.0f, 5.0f)); }},
        {"Rng int", [&] { return f(Rnd::Rng(2, 9)); }, [&] { return f(Random::Range(2, 9)); }},
        {"RngIn", [&] { return f(Rnd::RngIn(2, 9)); }, [&] { return f(Random::Range(2, 10)); }},
        {"Idx", [&] { return f(Rnd::Idx(7)); }, [&] { return f(Random::Range(0, 7)); }},
        {"Idx excluding",
         [&] { return f(Rnd::Idx(3, 1)); },
         [&] {
             // A rejected index costs a draw: the sequence 1, 1, 2 returns 2 after three draws,
             // and the member has to use up the same three.
             int pick = Random::Range(0, 3);
             while (pick == 1) pick = Random::Range(0, 3);
             return f(pick);
         }},
        {"Idx excluding the last",
         [&] { return f(Rnd::Idx(2, -1)); },
         [&] {
             // With index 1 excluded the result is 0 on every run, so only the value drawn
             // afterwards can reveal a difference in the number of draws.
             int pick = Random::Range(0, 2);
             while (pick == 1) pick = Random::Range(0, 2);
             return f(pick);
         }},
        {"Select", [&] { return f(Rnd::Select(3.0f, 4.0f)); }, [&] { return f(Random::Value() < 0.5f ? 3 : 4); }},
        {"Select p",
         [&] { return f(Rnd::Select(0.3f, 3.0f, 4.0f)); },
         [&] { return f(Random::Value() < 0.3f ? 3 : 4); }},
        {"ColA",
         [&] { return col(Rnd::ColA()); },
         [&] {
             const float h = Random::Value(), s = Random::Value(), v = Random::Value();
             // The draw is made although its range has no width; leaving it out of the replay
             // would shift the next value.
             Random::Value();  // alpha, between 1 and 1
             return col(Col::HsvRgb(h, s, v, true));
         }},
        {"Rot", [&] { return q4(Rnd::Rot()); }, [&] { return q4(Random::Rotation()); }},
        {"RotUniform", [&] { return q4(Rnd::RotUniform()); }, [&] { return q4(Random::RotationUniform()); }},
        {"OnUnitSphere", [&] { return v3(Rnd::OnUnitSphere()); }, [&] { return v3(Random::OnUnitSphere()); }},
        {"InUnitSphere", [&] { return v3(Rnd::InUnitSphere()); }, [&] { return v3(Random::InsideUnitSphere()); }},
        {"InUnitCircle", [&] { return v2(Rnd::InUnitCircle()); }, [&] { return v2(Random::InsideUnitCircle()); }},
        {"OnUnitCircle",
         [&] { return v2(Rnd::OnUnitCircle()); },
         [&] {
             // Dividing by the length pushes the point in the disc out to its rim and keeps its
             // direction.
             const engine::Vector2 p = Random::InsideUnitCircle();
             return v2(p / p.Magnitude());
         }},
        {"Enum", [&] { return f(static_cast<int>(Rnd::Enum<Surface>())); }, [&] { return f(Random::Range(0, 3)); }},
        {"List", [&] { return f(index(Rnd::List(names))); }, [&] { return f(Random::Range(0, 5)); }},
        {"List of three distinct",
         [&] {
             Draws out;
             for (const std::string& name : Rnd::List(names, 3)) out.push_back(index(name));
             return out;
         },
         [&] {
             Draws out;
             while (out.size() < 3) {
                 // Duplicates are thrown away but still cost a draw: 2, 2, 4, 0 gives the picks 2,
                 // 4, 0. The order of first appearance is kept.
                 const float i = static_cast<float>(Random::Range(0, 5));
                 if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
             }
             return out;
         }},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            Random::SetSeed(seed);
            const Draws got = c.member();
            // Drawn before the reseeding below, so it records where the member left the generator.
            const float next = Random::Value();
            Random::SetSeed(seed);
            const Draws expected = c.byHand();
            // Fatal on purpose: the loop below indexes both lists by the size of the first.
            ASSERT_EQ(got.size(), expected.size()) << c.name;
            for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6f) << c.name << " seed " << seed;
            // Compared exactly, unlike the results, because it is a raw draw with no arithmetic
            // that could round differently.
            EXPECT_EQ(next, Random::Value()) << c.name << " draws a different number of values, seed " << seed;
        }
    }
}

TEST_F(RndTest, ContinuousValuesStayInTheirRanges) {
    for (int i = 0; i < 2000; ++i) {
        const engine::Vector3 p = Rnd::Pos({1, 5, 0}, {0, 2, 0});
        // ASSERT ends the test at the first bad value instead of reporting up to 2000 of them. The
        // bounds passed in are reversed, but the results have to lie between the smaller and the
        // larger.
        ASSERT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 2 && p.y <= 5 && p.z == 0) << engine::ToString(p);
        const float angle = Rnd::Ang();
        ASSERT_TRUE(angle >= 0 && angle <= 360);
        const float n = Rnd::N(-2);
        // A negative factor turns the range round, so -2 becomes the lower limit and 0 the upper.
        ASSERT_TRUE(n >= -2 && n <= 0);
        const float v1 = Rnd::Val1();
        ASSERT_TRUE(v1 >= -1 && v1 <= 1);
        const engine::Color c = Rnd::ColA();
        ASSERT_EQ(c.a, 1.0f);
        ASSERT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1);
        ASSERT_EQ(Rnd::ColHSV(0, 1).a, 1.0f);
        // Normalising rounds, so the length gets a tolerance; the points inside the circle and
        // sphere are held to 1 exactly.
        ASSERT_NEAR(Rnd::OnUnitCircle().Magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(Rnd::InUnitCircle().Magnitude(), 1.0f);
        ASSERT_LE(Rnd::InUnitSphere().Magnitude(), 1.0f);
        ASSERT_NEAR(Rnd::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
}

TEST_F(RndTest, ProbabilitiesAndSelections) {
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        // The replay above compares with a strict less-than, so even a draw of 0 fails at
        // probability 0.
        EXPECT_FALSE(Rnd::P(0));
        // At 1.01 even a draw of exactly 1 passes, which 1 < 1 would not.
        EXPECT_TRUE(Rnd::P(1.01f));
        hits += Rnd::P(0.25f);
    }
    // The expected count is 4000 * 0.25 = 1000 with a standard deviation of about 27, so 120
    // allows more than four deviations. The fixed seed makes the count the same on every run.
    EXPECT_NEAR(hits, 1000, 120);
    EXPECT_EQ(Outcomes([] { return Rnd::Select(3.0f, 4.0f); }), (std::set<float>{3, 4}));
    EXPECT_EQ(Outcomes([] { return Rnd::Select(0.0f, 3.0f, 4.0f); }), (std::set<float>{4}));
    EXPECT_EQ(Outcomes([] { return Rnd::Bool(); }), (std::set<bool>{false, true}));
}

TEST_F(RndTest, ListPicks) {
    const std::vector<std::string> five{"Ann", "Bo", "Cy", "Di", "Ed"};
    for (int i = 0; i < 100; ++i) {
        const auto three = Rnd::List(five, 3);
        ASSERT_EQ(three.size(), 3u);
        // A set drops duplicates, so a size of 3 means that the three picks are all different.
        EXPECT_EQ(std::set<std::string>(three.begin(), three.end()).size(), 3u);
    }
    const std::vector<std::string> two{"Ann", "Bo"};
    // Asking for more than the list holds still returns the full count, with repeats, instead of
    // failing or looping on.
    const auto fromTwo = Rnd::List(two, 3);
    ASSERT_EQ(fromTwo.size(), 3u);
    EXPECT_LE(std::set<std::string>(fromTwo.begin(), fromTwo.end()).size(), 2u);
    // A count of zero or less gives an empty result.
    EXPECT_TRUE(Rnd::List(five, 0).empty());
    EXPECT_TRUE(Rnd::List(five, -2).empty());
    EXPECT_EQ(five.size(), 5u);
    // An empty list has nothing to return, so both the single pick and the pick of several throw.
    EXPECT_THROW(Rnd::List(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(Rnd::List(std::vector<int>{}, 2), std::out_of_range);
    EXPECT_EQ(Outcomes([&] { return Rnd::List(two); }), (std::set<std::string>{"Ann", "Bo"}));
}

TEST_F(RndTest, ListWithTooFewDistinctValuesEnds) {
    // Four elements but only two distinct values: both appear once first, then repeats fill up.
    const std::vector<engine::Color> colors{Rnd::Col(), Rnd::Col()};
    const std::vector<engine::Color> source{colors[0], colors[1], colors[0], colors[1]};
    for (int i = 0; i < 50; ++i) {
        const auto pick = Rnd::List(source, 3);
        ASSERT_EQ(pick.size(), 3u);
        // Comparing the first two picks is enough: with two distinct values available, both have
        // to appear before a repeat fills the third place.
        EXPECT_NE(pick[0], pick[1]);
    }
    // Three elements hold one distinct value. Waiting for a second one would never end, so the
    // repeats have to be accepted.
    const auto same = Rnd::List(std::vector<int>{7, 7, 7}, 3);
    EXPECT_EQ(same, (std::vector<int>{7, 7, 7}));
}

TEST_F(RndTest, EnumPicksEveryListedValue) {
    EXPECT_EQ(Outcomes([] { return Rnd::Enum<Surface>(); }),
              (std::set<Surface>{Surface::Asphalt, Surface::Dirt, Surface::Ice}));
    // Both real enum values, 10 and 20, have to come back, which shows that the index goes through
    // the values array.
    EXPECT_EQ(Outcomes([] { return Rnd::Enum<Sparse>(); }), (std::set<Sparse>{Sparse::Low, Sparse::High}));
}
