#pragma once
// Members on lists (std::vector): emptiness, copies, wrapped and from-the-end
// indexing, logging, element conversion, appending, and clean-up of text
// lists. ExtensionArray has the same set for arrays, where Add makes a new
// array instead of growing its receiver.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "util/ExtensionTypeCast.h"
#include "util/M.h"

namespace ExtensionList {

namespace detail {
bool IsMissingOrEmpty(std::string_view s);
bool IsMissingOrEmpty(const char* s);
bool IsMissingOrEmpty(const std::string& s);
bool IsMissingOrEmpty(const std::optional<std::string>& s);
bool IsMissingOrEmpty(const std::shared_ptr<std::string>& s);
std::string_view TextOf(std::string_view s);
std::string_view TextOf(const char* s);
std::string_view TextOf(const std::string& s);
std::string_view TextOf(const std::optional<std::string>& s);
std::string_view TextOf(const std::shared_ptr<std::string>& s);
template <class V, class T>
V CastElement(const T& x);
std::vector<std::string> RemoveWhiteSpace(std::vector<std::string> texts);
void Log(const std::string& text);
}  // namespace detail


// a has no elements.
template <class T>
bool IsEmpty(const std::vector<T>& a) {
    return a.empty();
}

// A new list with the same elements (the elements themselves are copied as values).
template <class T>
std::vector<T> Cln(const std::vector<T>& a) {
    return a;
}

// The element at M::RepIdx(idx, count): -1 is the last; std::out_of_range when a is empty.
template <class T>
const T& RepIdx(const std::vector<T>& a, int idx) {
    return a.at(static_cast<std::size_t>(M::RepIdx(idx, static_cast<int>(a.size()))));
}
template <class T>
T& RepIdx(std::vector<T>& a, int idx) {
    return a.at(static_cast<std::size_t>(M::RepIdx(idx, static_cast<int>(a.size()))));
}

// The element at count - 1 - idx: Last(a, 0) is the last; std::out_of_range outside the list.
template <class T>
const T& Last(const std::vector<T>& a, int idx = 0) {
    const long long i = static_cast<long long>(a.size()) - 1 - idx;
    if (i < 0 || i >= static_cast<long long>(a.size())) throw std::out_of_range("ExtensionList::Last index");
    return a[static_cast<std::size_t>(i)];
}
template <class T>
T& Last(std::vector<T>& a, int idx = 0) {
    return const_cast<T&>(Last(static_cast<const std::vector<T>&>(a), idx));
}

// Logs the elements' texts joined with separator (engine log, info).
template <class T>
void Print(const std::vector<T>& a, std::string_view separator = ", ") {
    detail::Log(ExtensionTypeCast::Str(a, separator));
}

// A new list of func(x) for each element x, in order.
template <class T, class F>
auto TypeCast(const std::vector<T>& a, F func) -> std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> out;
    out.reserve(a.size());
    for (const T& x : a) out.push_back(func(x));
    return out;
}

// A new list of each element cast to V (TypeCast<Derived*>(objects)): missing
// stays missing; an element of another type throws std::bad_cast.
template <class V, class T>
std::vector<V> TypeCast(const std::vector<T>& a) {
    std::vector<V> out;
    out.reserve(a.size());
    for (const T& x : a) out.push_back(detail::CastElement<V>(x));
    return out;
}

// Appends add's elements to a itself and returns a.
template <class T, class R>
std::vector<T>& Add(std::vector<T>& a, const R& add) {
    const std::vector<T> copy(std::begin(add), std::end(add));  // add may be a itself
    a.insert(a.end(), copy.begin(), copy.end());
    return a;
}

// func applied in order to each text that is neither missing nor empty.
template <class T, class S, class F>
std::vector<T> Parse(const std::vector<S>& texts, F func) {
    std::vector<T> out;
    for (const S& s : texts)
        if (!detail::IsMissingOrEmpty(s)) out.push_back(func(std::string(detail::TextOf(s))));
    return out;
}

// The texts that are neither missing nor empty.
template <class S>
std::vector<std::string> RmvNull(const std::vector<S>& texts) {
    std::vector<std::string> out;
    for (const S& s : texts)
        if (!detail::IsMissingOrEmpty(s)) out.emplace_back(detail::TextOf(s));
    return out;
}

// RmvNull, then every whitespace removed from each text; a text of blanks
// only stays, as an empty text.
template <class S>
std::vector<std::string> RmvSpc(const std::vector<S>& texts) {
    return detail::RemoveWhiteSpace(RmvNull(texts));
}

// RmvSpc(texts) joined with separator.
template <class S>
std::string RmvSpcStr(const std::vector<S>& texts, std::string_view separator) {
    return ExtensionTypeCast::Str(RmvSpc(texts), separator);
}

// --- implementation ---

namespace detail {

using engine::IsRef;
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// One element cast to V: missing stays missing, a present object of another
// type throws std::bad_cast, plain values convert with static_cast.
template <class V, class T>
V CastElement(const T& x) {
    if constexpr (std::is_pointer_v<T> && std::is_pointer_v<V>) {
        if (x == nullptr) return nullptr;
        using Target = std::remove_pointer_t<V>;
        using Source = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_polymorphic_v<Source>) {
            V cast = dynamic_cast<V>(x);
            if (cast == nullptr) throw std::bad_cast();
            return cast;
        } else {
            static_assert(std::is_convertible_v<T, Target*>, "no conversion between these pointer types");
            return x;
        }
    } else if constexpr (IsRef<T>::value && IsRef<V>::value) {
        using Target = std::remove_pointer_t<decltype(std::declval<V>().Get())>;
        if (!x) return V();
        auto* cast = dynamic_cast<Target*>(x.Get());
        if (cast == nullptr) throw std::bad_cast();
        return V(cast);
    } else if constexpr (IsShared<T>::value && IsShared<V>::value) {
        if (!x) return V();
        auto cast = std::dynamic_pointer_cast<typename V::element_type>(x);
        if (!cast) throw std::bad_cast();
        return cast;
    } else {
        return static_cast<V>(x);
    }
}

}  // namespace detail

}  // namespace ExtensionList
