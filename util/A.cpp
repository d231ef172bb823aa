/*
 * Builds two lookup tables from an element's type to a function that measures its distance, to
 * another element or to a world position, and logs failed field lookups. The search and sort
 * templates in the header pick one entry by type and call it with elements wrapped in std::any. A
 * wrong type or a null pointer comes back as NaN instead of an exception, which the nearest search
 * passes over and the sort puts last. The tables are built once and then only read, so pointers to
 * their entries stay valid.
 */
#include "util/A.h"

#include <cstdint>
#include <limits>
#include <set>

#include "engine/log/Log.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace A {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A distance of two values of type V; NaN when either any holds something else.
template <class V, class F>
DisFunc Between(F distance) {
    return [distance](const std::any& a, const std::any& b) -> float {
        // The pointer form of any_cast gives null on a mismatch where the value form would throw.
        // The match is exact: a Transform* is not found as a const Transform*, so elements must be
        // converted to the key type first, as KeyOfObject does.
        const V* va = std::any_cast<V>(&a);
        const V* vb = std::any_cast<V>(&b);
        if (va == nullptr || vb == nullptr) return kNaN;
        return distance(*va, *vb);
    };
}

// The same for objects held by pointer, also NaN for a null pointer.
template <class P, class F>
DisFunc BetweenObjects(F position) {
    // Between has already rejected a wrong type here, so this lambda handles only nulls, before
    // position dereferences anything.
    return Between<P>([position](P a, P b) -> float {
        if (a == nullptr || b == nullptr) return kNaN;
        return engine::Vector3::Distance(position(*a), position(*b));
    });
}

// P is itself a pointer type, so any_cast yields a pointer to a pointer. Both levels are checked
// before the double dereference.
template <class P, class F>
PosDisFunc FromObject(F position) {
    return [position](const std::any& a, const engine::Vector3& pos) -> float {
        const P* pa = std::any_cast<P>(&a);
        if (pa == nullptr || *pa == nullptr) return kNaN;
        return engine::Vector3::Distance(position(**pa), pos);
    };
}

engine::Vector3 PositionOf(const engine::Transform& t) { return t.Position(); }
engine::Vector3 PositionOf(const engine::GameObject& go) { return go.GetTransform().Position(); }
engine::Vector3 PositionOf(const engine::Behaviour& b) { return b.GetTransform().Position(); }

}  // namespace

const DisFuncTable& DisFuncs() {
    // A function-local static is initialised on the first call, even when that call comes from
    // another file's static initialiser, as with the references dicDisFunc and dicPosDisFunc.
    static const DisFuncTable table = [] {
        DisFuncTable t;
        // Differences in 64 bits: exact for any two ints, where 32 bits would overflow.
        t[typeid(int)] = Between<int>([](int a, int b) {
            const int64_t d = static_cast<int64_t>(a) - b;
            // The conversion to float rounds above 2^24: a difference of 16777217 becomes
            // 16777216, so two large distances that differ by 1 can tie.
            return static_cast<float>(d < 0 ? -d : d);
        });
        t[typeid(float)] = Between<float>([](float a, float b) { return std::fabs(a - b); });
        t[typeid(engine::Vector2)] = Between<engine::Vector2>(
            [](const engine::Vector2& a, const engine::Vector2& b) { return (a - b).Magnitude(); });
        t[typeid(engine::Vector2Int)] =
            Between<engine::Vector2Int>([](const engine::Vector2Int& a, const engine::Vector2Int& b) {
                // Subtracting before converting keeps small gaps between large coordinates:
                // 16777217 and 16777216 give 1, while converting each to float first would give 0.
                const float dx = static_cast<float>(static_cast<int64_t>(a.x) - b.x);
                const float dy = static_cast<float>(static_cast<int64_t>(a.y) - b.y);
                return std::sqrt(dx * dx + dy * dy);
            });
        t[typeid(engine::Vector3)] = Between<engine::Vector3>(
            [](const engine::Vector3& a, const engine::Vector3& b) { return (a - b).Magnitude(); });
        t[typeid(engine::Vector3Int)] = Between<engine::Vector3Int>([](const engine::Vector3Int& a,
                                                                        const engine::Vector3Int& b) {
            return engine::Vector3Int::Distance(a, b);  // in double: no overflow
        });
        t[typeid(engine::Vector4)] = Between<engine::Vector4>(
            [](const engine::Vector4& a, const engine::Vector4& b) { return (a - b).Magnitude(); });
        // PositionOf is overloaded, so its bare name cannot be deduced as F; the lambda picks the
        // overload.
        t[typeid(const engine::Transform*)] =
            BetweenObjects<const engine::Transform*>([](const engine::Transform& o) { return PositionOf(o); });
        t[typeid(const engine::GameObject*)] =
            BetweenObjects<const engine::GameObject*>([](const engine::GameObject& o) { return PositionOf(o); });
        t[typeid(const engine::Behaviour*)] =
            BetweenObjects<const engine::Behaviour*>([](const engine::Behaviour& o) { return PositionOf(o); });
        return t;
    }();
    return table;
}

const PosDisFuncTable& PosDisFuncs() {
    static const PosDisFuncTable table = [] {
        PosDisFuncTable t;
        // Of the value types only Vector3 has an entry here, so GetPosNearIdx returns -1 for a
        // list of ints, floats or other vectors.
        t[typeid(engine::Vector3)] = [](const std::any& a, const engine::Vector3& pos) -> float {
            const engine::Vector3* v = std::any_cast<engine::Vector3>(&a);
            return v ? (*v - pos).Magnitude() : kNaN;
        };
        t[typeid(const engine::Transform*)] =
            FromObject<const engine::Transform*>([](const engine::Transform& o) { return PositionOf(o); });
        t[typeid(const engine::GameObject*)] =
            FromObject<const engine::GameObject*>([](const engine::GameObject& o) { return PositionOf(o); });
        t[typeid(const engine::Behaviour*)] =
            FromObject<const engine::Behaviour*>([](const engine::Behaviour& o) { return PositionOf(o); });
        return t;
    }();
    return table;
}

}  // namespace A

namespace A::detail {

namespace {
// A miss asked for every frame must not flood the log (or the on-screen
// error view): each message is logged once per run.
void LogOnce(std::string message) {
    // Shared by both loggers below and never emptied: insert reports true only for a text not seen
    // before.
    static std::set<std::string> said;
    if (said.insert(message).second) engine::Log::Error(message);
}
}  // namespace

void LogNoField(const std::type_info& cls, std::string_view name) {
    LogOnce("A.Field: " + engine::ShortTypeName(cls) + " has no field '" + std::string(name) + "'");
}

// FieldAs calls this only after Field has found the name, so one failed lookup produces this
// message or the one above, not both.
void LogFieldKind(const std::type_info& cls, std::string_view name, const std::type_info& asked) {
    LogOnce("A.Field: " + engine::ShortTypeName(cls) + "." + std::string(name) + " is not a " +
            engine::ShortTypeName(asked));
}

}  // namespace A::detail
