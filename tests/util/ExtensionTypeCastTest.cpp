/*
 * Checks conversions between vectors, colours, numbers, texts, containers and transforms. Reading
 * is forgiving throughout: text that can't be understood becomes zero, or a colour with all
 * components zero, instead of throwing. Several tests write a value to text and read it back, so
 * the writers and parsers must be changed together. The last test builds a small scene to compare
 * local with world placement.
 */
#include "util/ExtensionTypeCast.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <list>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;
namespace X = ExtensionTypeCast;

namespace cast_test {
enum class Lane { Left = 1, Right = 2 };
// Has no EnumNames specialisation, so it shows what is printed for an enum without names.
enum class Unnamed { A };
}  // namespace cast_test

template <>
struct EnumNames<cast_test::Lane> {
    // Paired with values by position: the name at an index belongs to the value at the same index,
    // so both must keep the same order and length.
    static constexpr std::array names{"Left", "Right"};
    static constexpr std::array values{cast_test::Lane::Left, cast_test::Lane::Right};
};

TEST(ExtensionTypeCast, VectorConversionsTruncateTowardZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // From a Vector2 the result is still a Vector2 with its fractions cut off; from a Vector3 the
    // same name gives a Vector2Int.
    EXPECT_EQ(X::V2I(Vector2(1.7f, -1.7f)), Vector2(1, -1));
    EXPECT_EQ(X::V3(Vector2(1, 2)), Vector3(1, 2, 0));
    // -0.5 becomes 0, where rounding down would give -1.
    EXPECT_EQ(X::V3I(Vector2(2.9f, -0.5f)), Vector3Int(2, 0, 0));
    EXPECT_EQ(X::V4(Vector2(1, 2)), Vector4(1, 2, 0, 0));
    EXPECT_EQ(X::V2(Vector2Int(3, -4)), Vector2(3, -4));
    EXPECT_EQ(X::V3(Vector2Int(3, -4)), Vector3(3, -4, 0));
    EXPECT_EQ(X::V3I(Vector2Int(3, -4)), Vector3Int(3, -4, 0));
    EXPECT_EQ(X::V4(Vector2Int(3, -4)), Vector4(3, -4, 0, 0));
    EXPECT_EQ(X::V2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(X::V2I(Vector3(1.5f, -2.5f, 3)), Vector2Int(1, -2));
    // Converting NaN or an out-of-range float to int is undefined in C++, so these need explicit
    // handling: NaN gives 0 and large values stop at the nearest int limit.
    EXPECT_EQ(X::V3I(Vector3(nan, 1e20f, -1e20f)), Vector3Int(0, INT_MAX, INT_MIN));
    EXPECT_EQ(X::V4(Vector3(1, 2, 3)), Vector4(1, 2, 3, 0));
    EXPECT_EQ(X::V2(Vector3Int(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(X::V2I(Vector3Int(1, 2, 3)), Vector2Int(1, 2));
    EXPECT_EQ(X::V3(Vector3Int(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(X::V4(Vector3Int(1, 2, 3)), Vector4(1, 2, 3, 0));
    const Vector4 v(1.5f, -2.5f, 3.5f, 4);
    EXPECT_EQ(X::V2(v), Vector2(1.5f, -2.5f));
    EXPECT_EQ(X::V2I(v), Vector2Int(1, -2));
    EXPECT_EQ(X::V3(v), Vector3(1.5f, -2.5f, 3.5f));
    EXPECT_EQ(X::V3I(v), Vector3Int(1, -2, 3));
    // Components are copied as they are, even outside 0 to 1.
    EXPECT_EQ(X::Col(v), Color(1.5f, -2.5f, 3.5f, 4));
    EXPECT_EQ(X::V4(Color(0.1f, 0.2f, 0.3f, 0.4f)), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(ExtensionTypeCast, SignsAndNumbers) {
    EXPECT_EQ(X::Sign(0), 1);
    EXPECT_EQ(X::Sign(-3), -1);
    EXPECT_EQ(X::Sign(0.0f), 1);
    EXPECT_EQ(X::Sign(-0.5f), -1);
    // NaN fails every ordered comparison, so it ends up on the negative side, while zero counts as
    // positive.
    EXPECT_EQ(X::Sign(std::numeric_limits<float>::quiet_NaN()), -1);
    EXPECT_EQ(X::Sign(true), 1);
    // A bool has its own rule: false gives -1, although the number 0 gives 1.
    EXPECT_EQ(X::Sign(false), -1);
    EXPECT_EQ(X::I(true), 1);
    EXPECT_EQ(X::F(false), 0.0f);
    EXPECT_EQ(X::F(7), 7.0f);
    EXPECT_EQ(X::I(-2.9f), -2);
    EXPECT_EQ(X::I(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(ExtensionTypeCast, TextToNumbers) {
    struct Case {
        const char* text;
        int i;
        float f;
    };
    // The whole text must be a number, apart from spaces around it and one sign, so "12a" gives 0
    // and not 12. The integer reader also refuses fractions and exponents, and 99999999999 is too
    // large for int but fits a float. 1e50 is too large even for that.
    const Case cases[] = {
        {"12", 12, 12},        {" -7 ", -7, -7},   {"+5", 5, 5},          {"12a", 0, 0},
        {"", 0, 0},            {"   ", 0, 0},      {"1.5", 0, 1.5f},      {"-0.25", 0, -0.25f},
        {"1e3", 0, 1000},      {"nan", 0, 0},      {"inf", 0, 0},         {"1e50", 0, 0},
        {"99999999999", 0, 99999999999.0f},       {"--1", 0, 0},         {"+-1", 0, 0},
        {"1,5", 0, 0},         {"0x10", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(X::I(c.text), c.i) << '"' << c.text << '"';
        EXPECT_EQ(X::F(c.text), c.f) << '"' << c.text << '"';
        EXPECT_EQ(X::I(std::string(c.text)), c.i) << '"' << c.text << '"';
    }
    EXPECT_EQ(X::I(static_cast<const char*>(nullptr)), 0);
}

TEST(ExtensionTypeCast, HexTexts) {
    // The first flag adds the alpha digits and the second the leading '#'.
    EXPECT_EQ(X::HexStr(Color(1, 1, 1, 1), false, true), "#FFFFFF");
    // 0.25 * 255 = 63.75 rounds to 64, which is 40 in hex.
    EXPECT_EQ(X::HexStr(Color(1, 0, 0.5f, 0.25f), true, false), "FF008040");
    // Values are limited to 0 to 1 before scaling, so 2 gives FF and -1 gives 00. NaN also gives
    // 00.
    EXPECT_EQ(X::HexStr(Color(2, -1, std::numeric_limits<float>::quiet_NaN(), 1), false, false), "FF0000");
    // 0.5 * 255 = 127.5 rounds to the even 128; 1.5 / 255 * 255 = 1.5 rounds to 2.
    EXPECT_EQ(X::HexStr(Color(0.5f, 1.5f / 255, 2.5f / 255, 1), false, false), "800202");

    struct Case {
        const char* text;
        Color expected;
    };
    // Accepts six or eight hex digits in either case after at most one '#'. Six digits imply an
    // alpha of 1. Anything else, including a stray space, gives zero in all four components, so a
    // failed read differs from opaque black by its alpha.
    const Case cases[] = {
        {"ff0000", Color(1, 0, 0, 1)},
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#ff000080", Color(1, 0, 0, 128.0f / 255)},
        {"00Ff7f", Color::FromBytes(0, 255, 127)},
        {"red", Color(0, 0, 0, 0)},
        {"", Color(0, 0, 0, 0)},
        {"#fff", Color(0, 0, 0, 0)},
        {"ff00001", Color(0, 0, 0, 0)},
        {"xxff0000", Color(0, 0, 0, 0)},
        {"##ff0000", Color(0, 0, 0, 0)},
        {"ff0000 ", Color(0, 0, 0, 0)},
        {"gg0000", Color(0, 0, 0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(X::HexCol(c.text), c.expected) << '"' << c.text << '"';
    // Colours made from whole bytes survive the trip, since each component scales back to the byte
    // it came from.
    for (const auto& c : {Color::FromBytes(12, 200, 77, 3), Color::FromBytes(255, 0, 128)})
        EXPECT_EQ(X::HexCol(X::HexStr(c, true, true)), c);
}

TEST(ExtensionTypeCast, VectorAndColourTextsRoundTrip) {
    EXPECT_EQ(X::Str(Vector2(1, 2)), "(1, 2)");
    EXPECT_EQ(X::Str(Vector2Int(-1, 2)), "(-1, 2)");
    EXPECT_EQ(X::Str(Vector3(0.1f, -2, 3.5f)), "(0.1, -2, 3.5)");
    EXPECT_EQ(X::Str(Vector3Int(1, 2, 3)), "(1, 2, 3)");
    EXPECT_EQ(X::Str(Vector4(1, 2, 3, 4)), "(1, 2, 3, 4)");
    // Colours are written with three fixed decimals, unlike vectors, which use as many as the
    // value needs.
    EXPECT_EQ(X::Str(Color(1, 0.5f, 0, 1)), "RGBA(1.000, 0.500, 0.000, 1.000)");

    const Vector3 odd(1.0f / 3, -1e-7f, 123456.79f);
    EXPECT_EQ(X::V3(X::Str(odd)), odd);
    EXPECT_EQ(X::V2(X::Str(Vector2(-0.1f, 3e20f))), Vector2(-0.1f, 3e20f));
    EXPECT_EQ(X::V4(X::Str(Vector4(1, 2, 3, 4))), Vector4(1, 2, 3, 4));
    // The integers must not pass through float, which can't hold INT_MAX exactly.
    EXPECT_EQ(X::V2I(X::Str(Vector2Int(INT_MIN, INT_MAX))), Vector2Int(INT_MIN, INT_MAX));
    EXPECT_EQ(X::V3I(X::Str(Vector3Int(-5, 0, 7))), Vector3Int(-5, 0, 7));
    // Each component fits in three decimals, so nothing is lost. A value such as 1/3 would not
    // come back the same.
    EXPECT_EQ(X::Col(X::Str(Color(1, 0.5f, 0.25f, 0.125f))), Color(1, 0.5f, 0.25f, 0.125f));
}

TEST(ExtensionTypeCast, VectorAndColourParsing) {
    EXPECT_EQ(X::V2("(1, 2)"), Vector2(1, 2));
    // Missing pieces read as 0.
    EXPECT_EQ(X::V2("3"), Vector2(3, 0));
    EXPECT_EQ(X::V2(""), Vector2(0, 0));
    EXPECT_EQ(X::V2("()"), Vector2(0, 0));
    EXPECT_EQ(X::V2("1, 2"), Vector2(1, 2));       // brackets are optional
    EXPECT_EQ(X::V2("(1, 2"), Vector2(0, 2));      // half a bracket stays and spoils its piece
    EXPECT_EQ(X::V2("(1, x)"), Vector2(1, 0));     // a bad piece reads as 0, the others survive
    EXPECT_EQ(X::V2("(1, 2, 3)"), Vector2(1, 2));  // extra pieces are ignored
    EXPECT_EQ(X::V3("(1, 2)"), Vector3(1, 2, 0));
    EXPECT_EQ(X::V3("( 1 ,\t2 , 3 )"), Vector3(1, 2, 3));
    EXPECT_EQ(X::V3("(nan, inf, 1e99)"), Vector3(0, 0, 0));
    // Integer vectors follow the integer reader, so 1.5 becomes 0 and is not cut to 1.
    EXPECT_EQ(X::V2I("(1.5, 2)"), Vector2Int(0, 2));
    EXPECT_EQ(X::V3I("(1, -2)"), Vector3Int(1, -2, 0));
    EXPECT_EQ(X::V4("(1,2,3,4)"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(X::Col("RGBA(1.000, 0.500, 0.000, 1.000)"), Color(1, 0.5f, 0, 1));
    // A missing alpha reads as 0 here, whereas six hex digits give an alpha of 1.
    EXPECT_EQ(X::Col("RGBA(1, 0.5)"), Color(1, 0.5f, 0, 0));
    EXPECT_EQ(X::Col("0.5, 0.5, 0.5, 1"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(X::Col("junk"), Color(0, 0, 0, 0));
}

TEST(ExtensionTypeCast, ListsArraysAndTheirTexts) {
    const std::array<int, 3> arr{1, 2, 3};
    const std::vector<int> list = X::Lis(arr);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    // The result is a separate copy, so writing to it leaves the list unchanged.
    std::vector<int> copy = X::Arr(list);
    copy[0] = 9;
    EXPECT_EQ(list[0], 1);
    EXPECT_EQ(X::Str(arr, ", "), "1, 2, 3");
    EXPECT_EQ(X::Str(std::vector<std::string>{"a", "b"}, "-"), "a-b");
    EXPECT_EQ(X::Str(std::vector<int>{}, ","), "");
    EXPECT_EQ(X::Str(std::vector<float>{0.1f, 2}, " "), "0.1 2");
    EXPECT_EQ(X::Str(std::vector<bool>{true, false}, "/"), "true/false");
    EXPECT_EQ(X::Str(std::vector<char>{'a', 'b'}, ","), "a,b");
    // The text comes from the names table and not from the numbers 2 and 1.
    EXPECT_EQ(X::Str(std::vector<cast_test::Lane>{cast_test::Lane::Right, cast_test::Lane::Left}, ","), "Right,Left");
    // Without a table the underlying number is printed.
    EXPECT_EQ(X::Str(std::vector<cast_test::Unnamed>{cast_test::Unnamed::A}, ","), "0");
    // std::list has no indexing, so the joining must work by iteration alone.
    EXPECT_EQ(X::Str(std::list<Vector2Int>{{1, 2}, {3, 4}}, "; "), "(1, 2); (3, 4)");
}

TEST(ExtensionTypeCast, TransformToPlacementRecord) {
    Engine engine;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.GetTransform());
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({1, 2, 3});
    child.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));

    const auto local = X::Tf(child.GetTransform(), Space::Self);
    EXPECT_EQ(local->t, Vector3(1, 2, 3));
    EXPECT_TRUE(ApproxEqual(local->r, Vector3(0, 90, 0), 1e-3f));
    EXPECT_EQ(local->s, Vector3(1, 1, 1));
    const auto world = X::Tf(child.GetTransform(), Space::World);
    // The parent's scale of 2 applies to the local offset before its position is added: 10 + 2 * 1
    // = 12, 2 * 2 = 4 and 2 * 3 = 6. The child's own rotation plays no part in where it sits.
    EXPECT_TRUE(ApproxEqual(world->t, Vector3(12, 4, 6), 1e-4f));
    EXPECT_TRUE(ApproxEqual(world->s, Vector3(2, 2, 2), 1e-4f));
    // Each call returns its own record, so one caller's changes can't reach another's.
    EXPECT_NE(local.get(), world.get());

    const std::vector<GameObject*> objects{&parent, nullptr, &child};
    // Objects print by name, and a null entry keeps its place as "null".
    EXPECT_EQ(X::Str(objects, ", "), "parent, null, child");
}
