/*
 * Numbers types on first use and holds the match table; function-local statics make both usable
 * during static initialisation.
 */
#include "engine/core/TypeId.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

TypeId TypeIdOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, TypeId> ids;
    // size() is read before insertion, so the first id is 0.
    auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<TypeId>(ids.size()));
    return it->second;
}

namespace detail {

std::vector<std::vector<int8_t>>& TypeMatchTable() {
    static std::vector<std::vector<int8_t>> table;
    return table;
}

}  // namespace detail

}  // namespace engine
