// The sign-pattern constants and the named constants of the vector helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "util/V2.h"
#include "util/V2I.h"
#include "util/V3.h"
#include "util/V3I.h"
#include "util/V4.h"

namespace {

// The names of `letters` letters in declaration order: base-3 counting with
// digits n, z, p, the first letter the most significant.
std::vector<std::string> ExpectedNames(int letters) {
    // Three possible digits for each letter give 3^letters names: 9, 27 or 81 for two, three or
    // four letters.
    int count = 1;
    for (int i = 0; i < letters; ++i) count *= 3;
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        std::string name(static_cast<size_t>(letters), ' ');
        int rest = k;
        // The string is filled from its last letter, the lowest digit. For k = 5 and three
        // letters: 5 % 3 = 2 gives p, the remaining 1 gives z and the remaining 0 gives n, so the
        // name is "nzp".
        for (int i = letters - 1; i >= 0; --i, rest /= 3) name[static_cast<size_t>(i)] = "nzp"[rest % 3];
        names.push_back(name);
    }
    return names;
}

// Component value of a pattern letter.
float Value(char letter) { return letter == 'n' ? -1.0f : (letter == 'p' ? 1.0f : 0.0f); }

// Yields the spelling of a name together with the constant it refers to. The constant is looked up
// where the macro expands, so the matching namespace has to be open there. The trailing comma
// separates the entries of the braced list.
#define NAME_AND_VALUE(name) {#name, name},

template <class V>
void ExpectPatterns(const std::vector<std::pair<std::string, V>>& declared, int letters) {
    const std::vector<std::string> expected = ExpectedNames(letters);
    // Fatal, since the loop below uses the same index in both lists.
    ASSERT_EQ(declared.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(expected[k]);
        EXPECT_EQ(declared[k].first, expected[k]);
        // Each component is converted to float, so the integer vectors can be checked against the
        // same letter values as the float ones.
        for (int c = 0; c < letters; ++c)
            EXPECT_EQ(static_cast<float>(declared[k].second[c]), Value(expected[k][static_cast<size_t>(c)]));
    }
}

// Each namespace is opened in a block of its own, because V2 and V2I, like V3 and V3I, declare the
// same names, and opening both at once would make those names ambiguous. The vector type is
// spelled out since it can't be deduced from a braced list.
TEST(SignPatterns, EveryNameInOrderCarriesItsValue) {
    {
        using namespace V2;
        ExpectPatterns<engine::Vector2>({TREAD_SIGN_PATTERNS_2(NAME_AND_VALUE)}, 2);
    }
    {
        using namespace V2I;
        ExpectPatterns<engine::Vector2Int>({TREAD_SIGN_PATTERNS_2(NAME_AND_VALUE)}, 2);
    }
    {
        using namespace V3;
        ExpectPatterns<engine::Vector3>({TREAD_SIGN_PATTERNS_3(NAME_AND_VALUE)}, 3);
    }
    {
        using namespace V3I;
        ExpectPatterns<engine::Vector3Int>({TREAD_SIGN_PATTERNS_3(NAME_AND_VALUE)}, 3);
    }
    {
        using namespace V4;
        ExpectPatterns<engine::Vector4>({TREAD_SIGN_PATTERNS_4(NAME_AND_VALUE)}, 4);
    }
}

// The values exist at compile time.
static_assert(V3::nzp == engine::Vector3(-1, 0, 1));
// A wrong value here stops the build, and so does a constant or a comparison that can't be
// evaluated by the compiler.
static_assert(V4::zzzp == engine::Vector4(0, 0, 0, 1));
static_assert(V2I::pn == engine::Vector2Int(1, -1));
static_assert(V2::zz == V2::O && V3I::ppp == V3I::I);

TEST(NamedConstants, DirectionsAndFills) {
    EXPECT_EQ(V3::l, engine::Vector3(-1, 0, 0));
    EXPECT_EQ(V3::r, engine::Vector3(1, 0, 0));
    EXPECT_EQ(V3::d, engine::Vector3(0, -1, 0));
    EXPECT_EQ(V3::u, engine::Vector3(0, 1, 0));
    EXPECT_EQ(V3::b, engine::Vector3(0, 0, -1));
    EXPECT_EQ(V3::f, engine::Vector3(0, 0, 1));
    EXPECT_EQ(V3I::b, engine::Vector3Int(0, 0, -1));
    EXPECT_EQ(V2I::d, engine::Vector2Int(0, -1));
    EXPECT_EQ(V2::l, engine::Vector2(-1, 0));
    EXPECT_EQ(V4::I, engine::Vector4(1, 1, 1, 1));
    EXPECT_EQ(V4::O, engine::Vector4(0, 0, 0, 0));
    // The bound of -3e38 fixes the sign, and isinf rules out large finite values, as the largest
    // float is about 3.4e38.
    EXPECT_TRUE(V3::negInf.x < -3e38f && std::isinf(V3::negInf.z));
    EXPECT_TRUE(V2::posInf.y > 3e38f && std::isinf(V2::posInf.x));
    EXPECT_TRUE(std::isinf(V4::posInf.w) && V4::negInf.w < 0);
}

}  // namespace
