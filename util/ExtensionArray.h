#pragma once
// The ExtensionList member set on arrays: any contiguous or random-access
// range (std::array, built-in arrays, spans, vectors). Arrays never change
// here: Add returns a new array (a std::vector) of both arrays' elements.
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "util/ExtensionList.h"
#include "util/ExtensionTypeCast.h"
#include "util/M.h"

namespace ExtensionArray {

template <class R>
concept Array = std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>;

template <Array R>
using Element = std::ranges::range_value_t<const R>;

// a has no elements.
template <Array R>
bool IsEmpty(const R& a) {
    return std::ranges::empty(a);
}

// A new array with the same elements.
template <Array R>
std::vector<Element<R>> Cln(const R& a) {
    return std::vector<Element<R>>(std::ranges::begin(a), std::ranges::end(a));
}

// The element at M::RepIdx(idx, count): -1 is the last; std::out_of_range when a is empty.
template <Array R>
const Element<R>& RepIdx(const R& a, int idx) {
    const int count = static_cast<int>(std::ranges::size(a));
    if (count == 0) throw std::out_of_range("ExtensionArray::RepIdx of an empty array");
    return std::ranges::begin(a)[M::RepIdx(idx, count)];
}

// The element at count - 1 - idx: Last(a, 0) is the last; std::out_of_range outside the array.
template <Array R>
const Element<R>& Last(const R& a, int idx = 0) {
    const long long count = static_cast<long long>(std::ranges::size(a));
    const long long i = count - 1 - idx;
    if (i < 0 || i >= count) throw std::out_of_range("ExtensionArray::Last index");
    return std::ranges::begin(a)[i];
}

// Logs the elements' texts joined with separator (engine log, info).
template <Array R>
void Print(const R& a, std::string_view separator = ", ") {
    ExtensionList::detail::Log(ExtensionTypeCast::Str(a, separator));
}

// A new array of func(x) for each element x, in order.
template <Array R, class F>
auto TypeCast(const R& a, F func) {
    return ExtensionList::TypeCast(Cln(a), func);
}

// A new array of each element cast to V: missing stays missing; an element of
// another type throws std::bad_cast.
template <class V, Array R>
std::vector<V> TypeCast(const R& a) {
    return ExtensionList::TypeCast<V>(Cln(a));
}

// A new array of a's elements followed by add's; a is not changed.
template <Array R, class S>
std::vector<Element<R>> Add(const R& a, const S& add) {
    std::vector<Element<R>> out = Cln(a);
    out.insert(out.end(), std::begin(add), std::end(add));
    return out;
}

// func applied in order to each text that is neither missing nor empty.
template <class T, Array R, class F>
std::vector<T> Parse(const R& texts, F func) {
    return ExtensionList::Parse<T>(Cln(texts), func);
}

// The texts that are neither missing nor empty.
template <Array R>
std::vector<std::string> RmvNull(const R& texts) {
    return ExtensionList::RmvNull(Cln(texts));
}

// RmvNull, then every whitespace removed from each text; blank-only texts stay as empty texts.
template <Array R>
std::vector<std::string> RmvSpc(const R& texts) {
    return ExtensionList::RmvSpc(Cln(texts));
}

// RmvSpc(texts) joined with separator.
template <Array R>
std::string RmvSpcStr(const R& texts, std::string_view separator) {
    return ExtensionList::RmvSpcStr(Cln(texts), separator);
}

}  // namespace ExtensionArray
