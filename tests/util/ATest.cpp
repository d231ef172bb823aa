// The generic helpers of A: lists, shuffles, enum listings, scene search,
// named fields and distance-driven search and sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector4.h"
#include "util/A.h"
#include "util/Rnd.h"

namespace {

using engine::Vector2Int;
using engine::Vector3;

// Values run 0, 1, 2 without gaps, so the EnumNames entry below gets by with names alone.
enum class Gear { Low, Mid, High };
// Declared out of numeric order, with gaps.
enum class Sparse : int { Ten = 10, Minus = -1, Three = 3 };

}  // namespace

// A template can't be specialised from inside an unrelated namespace, which is why the anonymous
// one is closed before these two and opened again after them.
template <>
struct EnumNames<Gear> {
    static constexpr std::array names{"Low", "Mid", "High"};
};
// names[i] belongs to values[i], so both arrays must keep the same order and length. The order
// here is deliberately not numeric: the listing test expects the helpers to sort it.
template <>
struct EnumNames<Sparse> {
    static constexpr std::array names{"Ten", "Minus", "Three"};
    static constexpr std::array values{Sparse::Ten, Sparse::Minus, Sparse::Three};
};

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(ALists, Add2ListAppendsInPlaceAndReturnsTheSameList) {
    std::vector<int> a{1, 2}, b{3, 4, 5};
    std::vector<int>& out = A::Add2List(a, b);
    // Compares addresses: the result has to be the first list itself, not an equal copy.
    EXPECT_EQ(&out, &a);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(b.size(), 3u);
    // Appending a list to itself is the delicate case, because growth can move the elements while
    // they are being read. Five elements must become exactly ten.
    A::Add2List(a, a);  // onto itself
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
    int x = 1, y = 2;
    A::Swap(x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
}

TEST(AShuffle, SwapsEachIndexWithAnyPositionDrawnThroughRnd) {
    std::vector<int> empty, one{7};
    A::Shuffle(empty);
    A::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    engine::Random::SetSeed(42);
    A::Shuffle(list);
    // The next value drawn serves as a fingerprint of the generator's state. It matches again
    // below only if the swaps done by hand used up the same number of draws.
    const float after = engine::Random::Value();
    // The same swaps by hand: one Rnd::Idx(count) per index, over the whole list.
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
    engine::Random::SetSeed(42);
    // The partner comes from all 8 positions at each step, not from a shrinking remainder.
    // Changing that range, or the order of the draws, gives another result for the same seed.
    for (size_t i = 0; i < expected.size(); ++i) std::swap(expected[i], expected[Rnd::Idx(8)]);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(engine::Random::Value(), after);  // exactly count draws
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Elements of vector<bool> are proxy objects rather than real references, so this covers a
    // list type that a plain swap of two references can't handle. One true must remain.
    std::vector<bool> flags{true, false, false};
    A::Shuffle(flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

TEST(AEnums, ValuesAndNamesInNumericOrder) {
    EXPECT_EQ(A::EnumArr<Gear>(), (std::vector<Gear>{Gear::Low, Gear::Mid, Gear::High}));
    EXPECT_EQ(A::EnumStrArr<Gear>(), (std::vector<std::string>{"Low", "Mid", "High"}));
    // The numeric order is -1, 3, 10, whereas the declaration order was 10, -1, 3.
    EXPECT_EQ(A::EnumArr<Sparse>(), (std::vector<Sparse>{Sparse::Minus, Sparse::Three, Sparse::Ten}));
    EXPECT_EQ(A::EnumStrArr<Sparse>(), (std::vector<std::string>{"Minus", "Three", "Ten"}));
}

TEST(ADistanceTables, EntriesPerElementType) {
    // The exact sizes make this test fail when an element type is added or dropped, so the counts
    // change together with the tables.
    EXPECT_EQ(A::dicDisFunc.size(), 10u);
    EXPECT_EQ(A::dicPosDisFunc.size(), 4u);
    const A::DisFunc& ints = A::dicDisFunc.at(typeid(int));
    EXPECT_EQ(ints(std::any(3), std::any(-5)), 8.0f);
    // The true difference is 4294967295, far beyond int, so the subtraction has to happen in a
    // wider type. As a float, the literal rounds to 4294967296.
    EXPECT_EQ(ints(std::any(INT_MIN), std::any(INT_MAX)), 4294967295.0f);  // no overflow
    // A value of the wrong type is reported as NaN instead of an exception, and the searches below
    // rely on NaN never winning.
    EXPECT_TRUE(std::isnan(ints(std::any(3), std::any(3.0f))));            // not an int
    // The offsets 3 and -4 give sqrt(9 + 16) = 5.
    EXPECT_EQ(A::dicDisFunc.at(typeid(Vector2Int))(std::any(Vector2Int(0, 0)), std::any(Vector2Int(3, -4))), 5.0f);
    EXPECT_EQ(A::dicPosDisFunc.at(typeid(Vector3))(std::any(Vector3(1, 2, 2)), Vector3(0, 0, 0)), 3.0f);
}

TEST(ANearest, IndexOfTheNearestWithTiesAndGaps) {
    // The distances are 4, 1, 1 and 8; on a tie the earlier index wins, so the answer is 1 and not
    // 2.
    EXPECT_EQ(A::GetNearIdx(std::vector<float>{5, 2, 2, 9}, 1.0f), 1);
    EXPECT_EQ(A::GetNearIdx(std::vector<float>{}, 1.0f), -1);
    EXPECT_EQ(A::GetNearIdx(std::vector<int>{10, -3, 4}, 0), 1);
    EXPECT_EQ(A::GetNearIdx(std::vector<float>{5, 2, 2, 9}, 1), 1);  // the target converts to the element type
    // -1 also stands for an element type without a distance entry, even though "a" is in the list.
    // Callers can't tell this from an empty list.
    EXPECT_EQ(A::GetNearIdx(std::vector<std::string>{"a", "b"}, std::string("a")), -1);  // no distance
    EXPECT_EQ(A::GetNearIdx(std::vector<double>{1.0, 2.0}, 1.0), -1);  // exact types only
    // NaN and infinite distances never count as nearest, so a list made only of them has no
    // answer.
    EXPECT_EQ(A::GetNearIdx(std::vector<float>{kNaN, kInf, -kInf}, 0.0f), -1);
    EXPECT_EQ(A::GetNearIdx(std::vector<float>{kNaN, 3, kNaN, 1}, 0.0f), 3);
    // Both (1, 1) and (-1, 1) are sqrt(2) away, and the first of them is taken.
    EXPECT_EQ(A::GetNearIdx(std::vector<Vector2Int>{{5, 5}, {1, 1}, {-1, 1}}, Vector2Int(0, 0)), 1);
    EXPECT_EQ(A::GetNearIdx(std::vector<engine::Vector4>{{1, 1, 1, 1}, {0, 0, 0, 0.5f}}, engine::Vector4()), 1);
    // The distances are 9, sqrt(3) and 2.
    EXPECT_EQ(A::GetPosNearIdx(std::vector<Vector3>{{0, 0, 9}, {1, 1, 1}, {0, 0, -2}}, Vector3(0, 0, 0)), 1);
    EXPECT_EQ(A::GetPosNearIdx(std::vector<std::string>{"a"}, Vector3(0, 0, 0)), -1);
    EXPECT_EQ(A::GetPosNearIdx(std::vector<float>{1.0f}, Vector3(0, 0, 0)), -1);  // no position entry
    EXPECT_EQ(A::GetPosNearIdx(std::vector<Vector3>{}, Vector3(0, 0, 0)), -1);
}

TEST(ADisSort, OrdersByDistanceAndGivesNoneWithoutADistance) {
    // Measured from 4, the elements 10, 1 and 5 are 6, 3 and 1 away, which gives the order 5, 1,
    // 10.
    EXPECT_EQ(A::DisSort(std::vector<int>{10, 1, 5}, 4), (std::vector<int>{5, 1, 10}));
    // Nothing to sort and no way to measure both give an empty optional, never an empty list.
    EXPECT_FALSE(A::DisSort(std::vector<int>{}, 4).has_value());
    EXPECT_FALSE(A::DisSort(std::vector<std::string>{"x"}, std::string("y")).has_value());
    // Unmeasurable elements go last instead of breaking the sort.
    const auto sorted = A::DisSort(std::vector<float>{kNaN, 4, kNaN, 1, 3, kNaN, 2}, 0.0f);
    // NaN compares false with everything, which breaks the strict ordering std::sort requires. The
    // three NaN elements must therefore be kept apart from the comparison, and the size check
    // shows that none is lost.
    ASSERT_TRUE(sorted.has_value());
    ASSERT_EQ(sorted->size(), 7u);
    EXPECT_EQ(std::vector<float>(sorted->begin(), sorted->begin() + 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_TRUE(std::all_of(sorted->begin() + 4, sorted->end(), [](float f) { return std::isnan(f); }));
    EXPECT_EQ(A::DisSort(std::vector<Vector3>{{0, 0, 5}, {0, 3, 0}, {1, 0, 0}}, Vector3(0, 0, 0)),
              (std::vector<Vector3>{{1, 0, 0}, {0, 3, 0}, {0, 0, 5}}));
    EXPECT_EQ(A::LoadAsset<engine::GameObject>("Tiles/Finish"), nullptr);
}

// A behaviour with a named float, placed in the scene by the fixture.
class Marker : public engine::Behaviour {
public:
    float speed = 2.5f;
    static inline int count = 0;
    // Code that holds only a Behaviour reaches the table of the actual class through this virtual
    // call; FieldFindsInstanceAndStaticFieldsByName looks "speed" up that way.
    const engine::FieldTable* GetFieldTable() const override { return &Table(); }
    static const engine::FieldTable& Table() {
        // Built once, on the first call, and then kept, so the pointer handed out by GetFieldTable
        // stays valid.
        static const engine::FieldTable t =
            engine::FieldTable::Of<Marker>().Add("speed", &Marker::speed).AddStatic("count", &Marker::count);
        return t;
    }
};
// Has no table or data: it gives the type searches a behaviour that must not be mistaken for a
// Marker.
class OtherMarker : public engine::Behaviour {};

class ASceneTest : public ::testing::Test {
protected:
    engine::GameObject& Make(const char* name, const Vector3& position) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        return go;
    }
    // GoogleTest builds a new fixture for each test, so each one starts with its own engine. The
    // exact lists expected from the scene searches depend on that.
    engine::Engine engine;
};

TEST_F(ASceneTest, NearestAndSortedSceneObjects) {
    engine::GameObject& far = Make("far", {0, 0, 10});
    engine::GameObject& near = Make("near", {0, 1, 0});
    engine::GameObject& mid = Make("mid", {3, 0, 0});
    const std::vector<engine::GameObject*> gos{&far, &near, &mid};
    EXPECT_EQ(A::GetNearIdx(gos, &far), 0);
    // The three objects are 10, 1 and 3 away from the origin.
    EXPECT_EQ(A::GetPosNearIdx(gos, Vector3(0, 0, 0)), 1);
    // From near at (0, 1, 0), near itself is 0 away, mid sqrt(10) and far sqrt(101).
    EXPECT_EQ(A::DisSort(gos, &near),
              (std::vector<engine::GameObject*>{&near, &mid, &far}));

    const std::vector<engine::Transform*> tfs{&far.GetTransform(), &near.GetTransform(), &mid.GetTransform()};
    EXPECT_EQ(A::GetPosNearIdx(tfs, Vector3(4, 0, 0)), 2);
    EXPECT_EQ(A::GetNearIdx(tfs, &far.GetTransform()), 0);

    // Behaviours of any type use the behaviour entry, also through Refs.
    const std::vector<Marker*> markers{&far.AddComponent<Marker>(), &near.AddComponent<Marker>()};
    EXPECT_EQ(A::GetPosNearIdx(markers, Vector3(0, 0, 0)), 1);
    const std::vector<engine::Ref<Marker>> refs{markers[0], markers[1]};
    EXPECT_EQ(A::GetNearIdx(refs, engine::Ref<Marker>(markers[0])), 0);
    // Far, at z = 10, is 1 away from this point, while near is sqrt(82) away.
    EXPECT_EQ(A::GetPosNearIdx(refs, Vector3(0, 0, 9)), 0);

    // A list mixing element kinds is measured with the first one's entry:
    // the others are never nearest, and nothing is misread.
    const std::vector<engine::Component*> mixed{markers[1], &mid.GetTransform(), markers[0]};
    // Mid's transform lies exactly on the point asked for, yet it loses: the first element is a
    // behaviour, so only the two markers are measured, at sqrt(10) and sqrt(109).
    EXPECT_EQ(A::GetPosNearIdx(mixed, Vector3(3, 0, 0)), 0);
    const std::vector<engine::Component*> transformFirst{&mid.GetTransform(), markers[1]};
    // The reverse case: the marker is at distance 0, but the transform in front decides the entry
    // and is the only one measured.
    EXPECT_EQ(A::GetPosNearIdx(transformFirst, Vector3(0, 1, 0)), 0);
    // Null elements measure nothing; a null first element has no entry.
    EXPECT_EQ(A::GetPosNearIdx(std::vector<engine::Transform*>{&far.GetTransform(), nullptr}, Vector3()), 0);
    // The entry is chosen from the first element alone, so the valid transform after the null is
    // not considered.
    EXPECT_EQ(A::GetPosNearIdx(std::vector<engine::Transform*>{nullptr, &far.GetTransform()}, Vector3()), -1);
}

TEST_F(ASceneTest, FindObjectsOfTypeActiveOrAll) {
    Marker& a = Make("a", {}).AddComponent<Marker>();
    engine::GameObject& hidden = Make("hidden", {});
    Marker& b = hidden.AddComponent<Marker>();
    // Deactivated only after its marker was added, so b exists but sits on an inactive object.
    hidden.SetActive(false);
    Make("other", {}).AddComponent<OtherMarker>();
    // Only the active object's marker is found here; the next call includes the inactive one as
    // well.
    EXPECT_EQ(A::FOsOT<Marker>(), (std::vector<Marker*>{&a}));
    EXPECT_EQ(A::FOsOTA<Marker>(), (std::vector<Marker*>{&a, &b}));
    // A base type matches its derived classes: a and the OtherMarker make 2, and the hidden b is
    // left out.
    EXPECT_EQ(A::FOsOT<engine::Behaviour>().size(), 2u);
}

TEST_F(ASceneTest, FieldFindsInstanceAndStaticFieldsByName) {
    Marker& m = Make("m", {}).AddComponent<Marker>();
    engine::FieldRef speed = A::Field(m, "speed");
    ASSERT_TRUE(speed);
    // As gives a pointer into the object itself, so the 7 written through it shows up in m.speed.
    ASSERT_NE(speed.As<float>(), nullptr);
    *speed.As<float>() = 7;
    EXPECT_EQ(m.speed, 7.0f);
    // Field takes a pointer as well as a reference.
    EXPECT_TRUE(A::Field(&m, "count").IsStatic());
    // Found through the actual class, not the static type of the argument.
    engine::Behaviour& asBase = m;
    EXPECT_TRUE(A::Field(asBase, "speed"));
    // A miss is an empty result and one logged error naming the field.
    engine::LogCapture capture;
    EXPECT_FALSE(A::Field(m, "nothing"));
    EXPECT_EQ(capture.Count(engine::LogKind::Error), 1);
    EXPECT_TRUE(capture.Contains(engine::LogKind::Error, "nothing"));
    // Comes after the error count, so anything logged for a null object can't disturb that check.
    EXPECT_FALSE(A::Field(static_cast<Marker*>(nullptr), "speed"));
}

}  // namespace
