/*
 * Keeps the running engine's systems in one vector sorted by Order(), with a file-level pointer to
 * the single live registry. The constructor sets that pointer and the destructor resets it, so
 * Current() and TryCurrent() find a registry only between the two.
 */
#include "engine/core/SystemRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

SystemRegistry* g_registry = nullptr;

}  // namespace

SystemRegistry::SystemRegistry() {
    if (g_registry) {
        std::fprintf(stderr, "engine: only one Engine may exist at a time\n");
        std::abort();
    }
    g_registry = this;
}

SystemRegistry::~SystemRegistry() {
    // Systems go while the pointer is still set, so their destructors can still reach the
    // registry.
    Clear();
    g_registry = nullptr;
}

SystemRegistry& SystemRegistry::Current() {
    if (!g_registry) {
        std::fprintf(stderr, "engine: no engine is running (create an engine::Engine first)\n");
        std::abort();
    }
    return *g_registry;
}

SystemRegistry* SystemRegistry::TryCurrent() { return g_registry; }

std::vector<EngineSystem*> SystemRegistry::Snapshot() const {
    std::vector<EngineSystem*> out;
    out.reserve(systems_.size());
    for (auto& [_, s] : systems_) out.push_back(s.get());
    return out;
}

void SystemRegistry::Clear() { systems_.clear(); }

void SystemRegistry::Insert(std::type_index type, std::unique_ptr<EngineSystem> system) {
    int order = system->Order();
    // Equal orders keep insertion order: adding 10 to 0, 10, 20 puts it before 20.
    auto it = std::find_if(systems_.begin(), systems_.end(), [order](auto& p) { return p.second->Order() > order; });
    systems_.insert(it, {type, std::move(system)});
}

EngineSystem* SystemRegistry::Find(std::type_index type) const {
    for (auto& [t, s] : systems_)
        if (t == type) return s.get();
    return nullptr;
}

}  // namespace engine
