#pragma once
// Small integer ids for C++ types, and a memo of which component types are a
// given type, so that lookups by type read a table instead of running a
// dynamic_cast on every component they pass.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;
using TypeId = uint32_t;

// The same id for the same type for the life of the process; ids are dense
// from 0 in order of first use.
TypeId TypeIdOf(const std::type_info& type);

template <class T>
TypeId TypeIdOf() {
    static const TypeId id = TypeIdOf(typeid(T));
    return id;
}

namespace detail {

// match[query][concrete]: -1 unknown yet, 0 no, 1 yes.
std::vector<std::vector<int8_t>>& TypeMatchTable();

inline int8_t& TypeMatch(TypeId query, TypeId concrete) {
    auto& table = TypeMatchTable();
    if (query >= table.size()) table.resize(query + 1);
    auto& row = table[query];
    if (concrete >= row.size()) row.resize(concrete + 1, -1);
    return row[concrete];
}

}  // namespace detail

// Whether a component whose concrete type has id `concrete` is a T. The
// first component of each concrete type decides it by dynamic_cast; every
// other component of that type reads the answer.
template <class T>
T* ComponentAs(Component* c, TypeId concrete) {
    int8_t& known = detail::TypeMatch(TypeIdOf<T>(), concrete);
    if (known < 0) known = dynamic_cast<T*>(c) != nullptr ? 1 : 0;
    if (known == 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);  // an interface beside Component
    }
}

}  // namespace engine
