#pragma once
// Null and default tests.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace ExtensionOther {

namespace detail {
template <class T>
struct IsSmartRef : std::false_type {};
template <class T>
struct IsSmartRef<engine::Ref<T>> : std::true_type {};
template <class T>
struct IsSmartRef<std::shared_ptr<T>> : std::true_type {};
template <class T, class D>
struct IsSmartRef<std::unique_ptr<T, D>> : std::true_type {};
}  // namespace detail

// Raw pointers, engine Refs and owning smart pointers.
template <class P>
concept Reference = std::is_pointer_v<P> || std::is_null_pointer_v<P> || detail::IsSmartRef<P>::value;

// The reference a is missing (null, or a Ref whose object is gone).
template <Reference P>
bool Null(const P& a) {
    if constexpr (std::is_null_pointer_v<P>)
        return true;
    else
        return !a;
}

// The reference a is present.
template <Reference P>
bool NotNull(const P& a) {
    return !Null(a);
}

// Every component exactly 0, alpha included: the default of a colour field
// is (0, 0, 0, 0), not the engine's opaque black.
bool IsDefault(const engine::Color& a);

// a equals T's default value: zero for numbers and vectors (and colours, as
// above), empty for texts, missing for references (false for any present object).
template <class T>
bool IsDefault(const T& a) {
    if constexpr (std::is_same_v<T, engine::Color>)
        return IsDefault(static_cast<const engine::Color&>(a));
    else if constexpr (Reference<T>)
        return Null(a);
    else
        return a == T{};
}

}  // namespace ExtensionOther
