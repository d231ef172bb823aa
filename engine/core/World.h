#pragma once
// The world: every live object in creation order, the behaviours, scenes and
// coroutines. One world exists while an Engine exists. Game code uses
// GameObject, SceneManager and the Find functions below; the engine's side of
// the world (frame phases, lifecycle bookkeeping) is in internal/WorldImpl.h.
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeId.h"

namespace engine {

class World {
public:
    static World& Current();  // aborts with a clear message when no engine runs
    static World* TryCurrent();

    // Live objects in creation order (including ones marked for destroy).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const;
    int RunningCoroutineCount() const;

    // Calls `fn` on behaviour `b`, logging anything it throws as an exception.
    static void Guard(Behaviour& b, const char* hook, const std::function<void()>& fn);
    // The same for a callable used in place (hot paths: no std::function).
    template <class Fn>
    static void GuardInPlace(Behaviour& b, const char* hook, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogThrow(b, hook, e.what());
        } catch (...) {
            LogThrow(b, hook, "unknown exception");
        }
    }
    static void LogThrow(Behaviour& b, const char* hook, const char* what);

protected:
    World() = default;
    ~World() = default;
};

namespace detail {
// Components that are a `query` (creation order, cached until the world changes).
const std::vector<Component*>& ComponentsOfType(TypeId query, bool includeInactive, bool (*matches)(Component*));
}  // namespace detail

// Every component of type T on active objects of the loaded scenes, in
// creation order; with includeInactive, on every object.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    const std::vector<Component*>& found = detail::ComponentsOfType(
        TypeIdOf<T>(), includeInactive, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) {
        if constexpr (std::is_base_of_v<Component, T>) {
            out.push_back(static_cast<T*>(c));
        } else {
            out.push_back(dynamic_cast<T*>(c));
        }
    }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
