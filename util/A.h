#pragma once
// Generic helpers of the facade A: list concatenation, shuffling, swapping,
// enumeration listings, scene-wide object search, named-field access, and
// nearest-element search and distance sorting driven by two tables of
// distance functions keyed by element type. The game layer adds its own
// members (state queries, controllers) to this namespace from its headers.
//
// Element types with a distance: int, float, the engine vectors, and
// pointers (or Refs) to Transforms, GameObjects and Behaviours. A behaviour
// of any type uses the behaviour entry; every other element uses the entry
// of its own exact (dynamic) type, and the first element of a list decides
// the entry for the whole list. An element that does not fit the first one's
// entry, or a null one, measures NaN and is never the nearest.
#include <algorithm>
#include <any>
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "util/EnumNames.h"
#include "util/Rnd.h"

namespace A {

// Distance between two elements, each held in a std::any as the entry's key
// type (const engine::Transform* for transforms); NaN when either is not.
using DisFunc = std::function<float(const std::any& a, const std::any& b)>;
// Distance from an element (held as the entry's key type) to a world position.
using PosDisFunc = std::function<float(const std::any& a, const engine::Vector3& pos)>;
using DisFuncTable = std::unordered_map<std::type_index, DisFunc>;
using PosDisFuncTable = std::unordered_map<std::type_index, PosDisFunc>;

// The tables, built on first use: element type -> distance between two
// elements, and element type -> distance from an element to a position.
const DisFuncTable& DisFuncs();
const PosDisFuncTable& PosDisFuncs();
inline const DisFuncTable& dicDisFunc = DisFuncs();
inline const PosDisFuncTable& dicPosDisFunc = PosDisFuncs();

// Appends every element of b to a, in order, and returns a itself.
template <class T>
std::vector<T>& Add2List(std::vector<T>& a, const std::vector<T>& b);
// Shuffles in place: each index in turn swaps with Rnd::Idx(count), a uniform
// position anywhere in the list (count draws).
template <class T>
void Shuffle(std::vector<T>& list);
// Exchanges the two values.
template <class T>
void Swap(T& a, T& b);
// Every value of the enumeration (listed in EnumNames<E>) in numeric order.
template <class E>
std::vector<E> EnumArr();
// Their names, in the same order.
template <class E>
std::vector<std::string> EnumStrArr();
// Every component of type T on active objects of the loaded scenes, in creation order.
template <class T>
std::vector<T*> FOsOT();
// The same including inactive objects.
template <class T>
std::vector<T*> FOsOTA();
// The field called name of a's actual class (or its bases), instance or
// static; empty when there is none.
template <class T>
    requires std::derived_from<T, engine::Object>
engine::FieldRef Field(T& a, std::string_view name);
// The same for a pointer; empty for null.
template <class T>
    requires std::derived_from<T, engine::Object>
engine::FieldRef Field(T* a, std::string_view name);
// Index of the element nearest to t (ties keep the earliest); -1 for an
// empty list, an element type without a distance, or no finite distance.
template <class T>
int GetNearIdx(const std::vector<T>& lis, const std::type_identity_t<T>& t);
// Index of the element nearest to the position pos; -1 as for GetNearIdx.
template <class T>
int GetPosNearIdx(const std::vector<T>& l, const engine::Vector3& pos);
// The elements ordered by distance to t (equal distances in no fixed order,
// unmeasurable ones last); none for an empty list or an element type
// without a distance.
template <class T>
std::optional<std::vector<T>> DisSort(const std::vector<T>& l, const std::type_identity_t<T>& t);
// The field as a V; null, with one logged error, when there is no such field
// or it holds another kind.
template <class V, class T>
    requires std::derived_from<T, engine::Object>
V* FieldAs(T& a, std::string_view name);
// Always none: no asset source is wired.
template <class T>
T* LoadAsset(std::string_view path);

// ---------------------------------------------------------------------------

namespace detail {

void LogNoField(const std::type_info& cls, std::string_view name);
void LogFieldKind(const std::type_info& cls, std::string_view name, const std::type_info& asked);

// The table key an element uses, and the element converted to that key's type.
struct Keyed {
    std::type_index key = typeid(void);
    std::any value;
};

template <class U>
Keyed KeyOfObject(const U* p) {
    if (p == nullptr) return {};
    if constexpr (std::is_polymorphic_v<U>) {
        if (const auto* b = dynamic_cast<const engine::Behaviour*>(p)) return {typeid(const engine::Behaviour*), b};
        if (typeid(*p) == typeid(engine::Transform))
            return {typeid(const engine::Transform*), dynamic_cast<const engine::Transform*>(p)};
        if (typeid(*p) == typeid(engine::GameObject))
            return {typeid(const engine::GameObject*), dynamic_cast<const engine::GameObject*>(p)};
        return {typeid(*p), {}};
    } else {
        return {typeid(const U*), p};
    }
}

using engine::IsRef;

template <class T>
Keyed KeyOf(const T& e) {
    if constexpr (std::is_pointer_v<T>) {
        return KeyOfObject<std::remove_cv_t<std::remove_pointer_t<T>>>(e);
    } else if constexpr (IsRef<T>::value) {
        return KeyOf(e.Get());
    } else if constexpr (std::is_copy_constructible_v<T>) {
        return {typeid(T), e};
    } else {
        return {typeid(T), {}};
    }
}

template <class T>
const DisFunc* DisFuncOf(const T& e) {
    const auto it = DisFuncs().find(KeyOf(e).key);
    return it == DisFuncs().end() ? nullptr : &it->second;
}

template <class T>
const PosDisFunc* PosDisFuncOf(const T& e) {
    const auto it = PosDisFuncs().find(KeyOf(e).key);
    return it == PosDisFuncs().end() ? nullptr : &it->second;
}

// Index of the smallest distance strictly below the largest float; -1 when none is.
template <class T, class Distance>
int NearestIndex(const std::vector<T>& list, Distance distance) {
    float best = 3.4028235e38f;
    int result = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const float d = distance(list[i]);
        if (d < best) {
            best = d;
            result = static_cast<int>(i);
        }
    }
    return result;
}

// The enum's values paired with their names, in numeric order.
template <class E>
std::vector<std::pair<E, std::string>> EnumEntries() {
    using Names = EnumNames<E>;
    std::vector<std::pair<E, std::string>> entries;
    size_t i = 0;
    for (const auto& name : Names::names) {
        E value{};
        if constexpr (requires { Names::values; }) {
            static_assert(std::size(Names::values) == std::size(Names::names), "one value per name");
            value = Names::values[i];
        } else {
            value = static_cast<E>(i);
        }
        entries.emplace_back(value, std::string(std::string_view(name)));
        ++i;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return static_cast<std::underlying_type_t<E>>(a.first) < static_cast<std::underlying_type_t<E>>(b.first);
    });
    return entries;
}

}  // namespace detail

template <class T>
std::vector<T>& Add2List(std::vector<T>& a, const std::vector<T>& b) {
    const size_t n = b.size();  // b may be a itself
    a.reserve(a.size() + n);
    for (size_t i = 0; i < n; ++i) a.push_back(b[i]);
    return a;
}

template <class T>
void Shuffle(std::vector<T>& list) {
    using std::swap;  // ADL also finds the proxy swap of std::vector<bool>
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(Rnd::Idx(count))]);
}

template <class T>
void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
}

template <class E>
std::vector<E> EnumArr() {
    std::vector<E> values;
    for (auto& entry : detail::EnumEntries<E>()) values.push_back(entry.first);
    return values;
}

template <class E>
std::vector<std::string> EnumStrArr() {
    std::vector<std::string> names;
    for (auto& entry : detail::EnumEntries<E>()) names.push_back(std::move(entry.second));
    return names;
}

template <class T>
std::vector<T*> FOsOT() {
    return engine::FindObjectsOfType<T>(false);
}

template <class T>
std::vector<T*> FOsOTA() {
    return engine::FindObjectsOfType<T>(true);
}

template <class T>
    requires std::derived_from<T, engine::Object>
engine::FieldRef Field(T& a, std::string_view name) {
    engine::FieldRef f = engine::FindField(const_cast<std::remove_const_t<T>&>(a), name);
    if (!f) detail::LogNoField(typeid(a), name);
    return f;
}

template <class V, class T>
    requires std::derived_from<T, engine::Object>
V* FieldAs(T& a, std::string_view name) {
    engine::FieldRef f = Field(a, name);
    if (!f) return nullptr;
    V* v = f.template As<V>();
    if (!v) detail::LogFieldKind(typeid(a), name, typeid(V));
    return v;
}

template <class T>
    requires std::derived_from<T, engine::Object>
engine::FieldRef Field(T* a, std::string_view name) {
    if (a == nullptr) return {};
    return Field(*a, name);
}

template <class T>
int GetNearIdx(const std::vector<T>& lis, const std::type_identity_t<T>& t) {
    if (lis.empty()) return -1;
    const DisFunc* distance = detail::DisFuncOf(lis[0]);
    if (distance == nullptr) return -1;
    const std::any target = detail::KeyOf(t).value;
    return detail::NearestIndex(lis, [&](const T& e) { return (*distance)(detail::KeyOf(e).value, target); });
}

template <class T>
int GetPosNearIdx(const std::vector<T>& l, const engine::Vector3& pos) {
    if (l.empty()) return -1;
    const PosDisFunc* distance = detail::PosDisFuncOf(l[0]);
    if (distance == nullptr) return -1;
    return detail::NearestIndex(l, [&](const T& e) { return (*distance)(detail::KeyOf(e).value, pos); });
}

template <class T>
std::optional<std::vector<T>> DisSort(const std::vector<T>& l, const std::type_identity_t<T>& t) {
    if (l.empty()) return std::nullopt;
    const DisFunc* distance = detail::DisFuncOf(l[0]);
    if (distance == nullptr) return std::nullopt;
    const std::any target = detail::KeyOf(t).value;
    std::vector<std::pair<size_t, float>> order;
    order.reserve(l.size());
    for (size_t i = 0; i < l.size(); ++i) {
        const float d = (*distance)(detail::KeyOf(l[i]).value, target);
        // NaN would break the ordering the sort relies on.
        order.emplace_back(i, std::isnan(d) ? std::numeric_limits<float>::infinity() : d);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<T> sorted;
    sorted.reserve(l.size());
    for (const auto& [index, d] : order) sorted.push_back(l[index]);
    return sorted;
}

template <class T>
T* LoadAsset(std::string_view path) {
    (void)path;
    return nullptr;
}

}  // namespace A
