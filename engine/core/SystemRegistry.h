#pragma once
// The systems of the running engine, one per type, kept by order. The engine
// owns the registry; a subsystem finds or installs itself here with
// SystemRegistry::TryCurrent() without knowing the frame loop.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class SystemRegistry {
public:
    SystemRegistry();  // becomes the current registry; only one at a time
    ~SystemRegistry();
    SystemRegistry(const SystemRegistry&) = delete;
    SystemRegistry& operator=(const SystemRegistry&) = delete;

    static SystemRegistry& Current();  // aborts with a clear message when no engine runs
    static SystemRegistry* TryCurrent();

    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *system;
        Insert(typeid(S), std::move(system));
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        return static_cast<S*>(Find(typeid(S)));
    }
    template <class S>
    S& GetOrAddSystem() {
        if (S* s = GetSystem<S>()) return *s;
        return AddSystem<S>();
    }

    // A copy, so that a system installed mid-phase (the first canvas enabled
    // in a trigger callback) cannot invalidate the loop; it joins next phase.
    std::vector<EngineSystem*> Snapshot() const;
    void Clear();  // destroys every system, last installed order first

private:
    void Insert(std::type_index type, std::unique_ptr<EngineSystem> system);
    EngineSystem* Find(std::type_index type) const;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
};

}  // namespace engine
