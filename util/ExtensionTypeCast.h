#pragma once
// Value conversions between the vector, colour, number, text and list types,
// and the text forms of vectors and colours used by the persisted data.
// Text parsing never looks at the locale and never throws: a piece that does
// not parse, or is not a finite number, reads as 0. trunc below means
// truncation toward zero to a 32-bit int, saturating, NaN giving 0.
#include <charconv>
#include <concepts>
#include <iterator>
#include <memory>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "util/EnumNames.h"
#include "util/Tf.h"

namespace ExtensionTypeCast {

// --- from a 2-vector ---

// (trunc x, trunc y), still as floats.
engine::Vector2 V2I(const engine::Vector2& a);
// (x, y, 0).
engine::Vector3 V3(const engine::Vector2& a);
// (trunc x, trunc y, 0).
engine::Vector3Int V3I(const engine::Vector2& a);
// (x, y, 0, 0).
engine::Vector4 V4(const engine::Vector2& a);

// --- from an integer 2-vector ---

engine::Vector2 V2(const engine::Vector2Int& a);
engine::Vector3 V3(const engine::Vector2Int& a);
engine::Vector3Int V3I(const engine::Vector2Int& a);
engine::Vector4 V4(const engine::Vector2Int& a);

// --- from a 3-vector ---

engine::Vector2 V2(const engine::Vector3& a);
// (trunc x, trunc y).
engine::Vector2Int V2I(const engine::Vector3& a);
// (trunc x, trunc y, trunc z).
engine::Vector3Int V3I(const engine::Vector3& a);
// (x, y, z, 0).
engine::Vector4 V4(const engine::Vector3& a);

// --- from an integer 3-vector ---

engine::Vector2 V2(const engine::Vector3Int& a);
engine::Vector2Int V2I(const engine::Vector3Int& a);
engine::Vector3 V3(const engine::Vector3Int& a);
engine::Vector4 V4(const engine::Vector3Int& a);

// --- from a 4-vector ---

engine::Vector2 V2(const engine::Vector4& a);
engine::Vector2Int V2I(const engine::Vector4& a);
engine::Vector3 V3(const engine::Vector4& a);
engine::Vector3Int V3I(const engine::Vector4& a);
// The colour (x, y, z, w).
engine::Color Col(const engine::Vector4& a);

// --- from a colour ---

// (r, g, b, a).
engine::Vector4 V4(const engine::Color& a);
// Two upper-case hex digits per channel (red, green, blue, and alpha when isA),
// each channel * 255 rounded half to even and clamped to 0..255; "#" in front
// when isSharp. White gives "#FFFFFF".
std::string HexStr(const engine::Color& a, bool isA, bool isSharp);

// --- from text ---

// "#RRGGBB" or "#RRGGBBAA" (the "#" optional) as a colour, alpha 1 when
// absent; clear (0, 0, 0, 0) for any other text.
engine::Color HexCol(std::string_view a);
// The whole text (blanks around allowed) as an int; 0 when it does not parse or is out of range.
int I(std::string_view a);
int I(const char* a);
// The whole text as a finite float; 0 otherwise.
float F(std::string_view a);
float F(const char* a);

// --- from bool, int and float ---

// +1 for true, -1 for false.
int Sign(bool a);
int I(bool a);
float F(bool a);
// -1 for negative a, else +1 (0 gives +1).
int Sign(int a);
float F(int a);
// +1 for a >= 0, else -1 (NaN gives -1).
int Sign(float a);
// trunc a.
int I(float a);

// --- text forms of vectors and colours ---

// "(x, y)", numbers in the shortest form that reads back exactly.
std::string Str(const engine::Vector2& v);
std::string Str(const engine::Vector2Int& v);
// "(x, y, z)".
std::string Str(const engine::Vector3& v);
std::string Str(const engine::Vector3Int& v);
// "(x, y, z, w)".
std::string Str(const engine::Vector4& v);
// "RGBA(r, g, b, a)", three decimals per channel.
std::string Str(const engine::Color& c);

// Parse a vector text: an enclosing "(" ")" pair is dropped, the rest split at
// ",", the pieces read in order as x, y, z, w; missing pieces are 0.
engine::Vector2 V2(std::string_view s);
engine::Vector2Int V2I(std::string_view s);
engine::Vector3 V3(std::string_view s);
engine::Vector3Int V3I(std::string_view s);
engine::Vector4 V4(std::string_view s);
// Parse a colour text: as a 4-vector, with "RGBA(" ... ")" dropped instead.
engine::Color Col(std::string_view s);

// --- transforms ---

// A new placement record of a: local position, rotation and scale for
// Space::Self, world position, rotation and lossy scale otherwise.
std::shared_ptr<::Tf> Tf(const engine::Transform& a, engine::Space spc);

// --- lists and arrays ---

namespace detail {
// The text of one element (see the definition below).
template <class T>
std::string Text(const T& x);
}  // namespace detail

// A new list holding the array's elements.
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> Lis(const R& a) {
    return std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(a), std::ranges::end(a));
}

// A new array holding the list's elements.
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> Arr(const R& a) {
    return std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(a), std::ranges::end(a));
}

// The elements' texts joined with separator.
template <std::ranges::input_range R>
    requires(!std::is_convertible_v<const R&, std::string_view>)
std::string Str(const R& a, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& x : a) {
        if (!first) out += separator;
        first = false;
        // As the element type: a std::vector<bool> may hand out a proxy
        // class (libc++ does), which must still read as true/false.
        out += detail::Text(static_cast<const std::ranges::range_value_t<R>&>(x));
    }
    return out;
}

// --- implementation ---

namespace detail {

using engine::IsRef;

template <class T>
concept HasAdlToString = requires(const T& x) {
    { ToString(x) } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& out, const T& x) { out << x; };
template <class T>
concept TextForm = requires(const T& x) {
    { ::ExtensionTypeCast::Str(x) } -> std::same_as<std::string>;
};

std::string NumberText(long long value);
std::string NumberText(unsigned long long value);
std::string NumberText(double value);
std::string NumberText(float value);
std::string ObjectText(const engine::Object* object);

// The text of one element: texts as they are, numbers in the shortest exact
// form, vectors and colours in their text forms, enumerations by their listed
// name (or number), objects by name ("null" when missing).
template <class T>
std::string Text(const T& x) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>) {
            if (x == nullptr) return {};
        }
        return std::string(std::string_view(x));
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, x);
    } else if constexpr (std::is_same_v<T, bool>) {
        return x ? "true" : "false";
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return NumberText(static_cast<long long>(x));
    } else if constexpr (std::is_integral_v<T>) {
        return NumberText(static_cast<unsigned long long>(x));
    } else if constexpr (std::is_same_v<T, float>) {
        return NumberText(x);
    } else if constexpr (std::is_floating_point_v<T>) {
        return NumberText(static_cast<double>(x));
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { EnumNames<T>::names; }) {
            std::size_t i = 0;
            for (const auto& name : EnumNames<T>::names) {
                T value{};
                if constexpr (requires { EnumNames<T>::values; })
                    value = EnumNames<T>::values[i];
                else
                    value = static_cast<T>(i);
                if (value == x) return std::string(std::string_view(name));
                ++i;
            }
        }
        return NumberText(static_cast<long long>(static_cast<std::underlying_type_t<T>>(x)));
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        return ObjectText(x);
    } else if constexpr (IsRef<T>::value) {
        return ObjectText(x.Get());
    } else if constexpr (TextForm<T>) {
        return ::ExtensionTypeCast::Str(x);
    } else if constexpr (HasAdlToString<T>) {
        return std::string(ToString(x));
    } else if constexpr (Streamable<T>) {
        std::ostringstream out;
        out << x;
        return out.str();
    } else {
        return engine::ShortTypeName(typeid(T));
    }
}

}  // namespace detail

}  // namespace ExtensionTypeCast
