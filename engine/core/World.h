#pragma once
// The world: every live object in creation order, the behaviours, the
// lifecycle bookkeeping (pending Starts, deferred destroys), scenes and
// coroutines. One world exists while an Engine exists; engine code reaches it
// through World::Current(). Game code uses GameObject, SceneManager and the
// Find functions instead.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Coroutine.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();   // aborts with a clear message when no engine runs
    static World* TryCurrent();

    // Live objects in creation order (including ones marked for destroy).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    // --- frame phases, called by the engine loop ---
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunOnGUI();
    void RunCoroutines(WaitKind phase);
    void AdvanceDelayedDestroys();
    void FlushDestroyed();  // end of frame: destroy what was marked
    void LoadPendingScene(); // start of frame
    void QuitAll();          // OnApplicationQuit to every behaviour
    void DestroyEverything();

    // Calls `fn` on behaviour `b`, logging anything it throws as an exception.
    static void Guard(Behaviour& b, const char* hook, const std::function<void()>& fn);

    // --- building: objects made inside a build wake up when it ends ---
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool IsBuilding() const { return buildDepth_ > 0; }
    // Objects made so far in the running build; a failed template build
    // discards what it made since its mark, before anything wakes.
    size_t BuildMark() const { return built_.size(); }
    void DiscardBuiltSince(size_t mark);

    // --- scenes ---
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    std::vector<std::string> SceneNames() const;
    void ClearScenes() { sceneBuilders_.clear(); }
    void RequestScene(const std::string& name);
    const std::string& PendingScene() const { return pendingScene_; }
    Scene ActiveScene() const { return activeScene_; }
    Scene PersistentScene() const { return {kPersistentHandle, "DontDestroyOnLoad"}; }
    std::string SceneName(int handle) const;
    int AddSceneLoadedListener(std::function<void(const Scene&)> fn);
    void RemoveSceneLoadedListener(int id);
    // Systems (physics) reset their per-scene state here, before the builder runs.
    int AddSceneUnloadedListener(std::function<void()> fn);

    // --- coroutines ---
    CoroutineId StartCoroutine(Behaviour& owner, Coroutine coroutine);
    void StopCoroutine(CoroutineId id);
    void StopCoroutines(const Behaviour& owner);
    int RunningCoroutineCount() const;

    // --- used by objects ---
    void Adopt(std::unique_ptr<GameObject> object);
    void OnComponentAdded(Component& c);
    void MarkForDestroy(Object& object, float delaySeconds);
    void RefreshSubtree(GameObject& root);       // activity changed
    void RefreshComponent(Component& c);          // enabled switch changed
    void QueueStart(Behaviour& b);
    static constexpr int kPersistentHandle = -1;

    // Lookups by type are cached until something changes which objects or
    // components exist or are active.
    struct TypeLookup {
        uint64_t generation = 0;
        std::vector<void*> found;  // each already cast to the looked-up type
    };
    TypeLookup& LookupCache(std::type_index type, bool includeInactive) {
        return lookupCache_[{type, includeInactive}];
    }
    uint64_t Generation() const { return generation_; }

private:
    struct RunningCoroutine {
        uint64_t id = 0;
        Ref<Behaviour> owner;
        Coroutine::Handle handle;
        bool cancelled = false;
        bool running = false;
    };
    struct DelayedDestroy {
        ObjectHandle target;
        double atTime = 0;
    };

    void Resume(RunningCoroutine& entry);
    void PruneCoroutines();
    void DestroyNow(std::vector<Object*> targets);
    void WakeBuilt(std::vector<ObjectHandle> built);
    void ApplyEnableState(Component& c);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<RunningCoroutine>> coroutines_;
    uint64_t nextCoroutineId_ = 1;
    int coroutineDepth_ = 0;

    int buildDepth_ = 0;
    std::vector<ObjectHandle> built_;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::string pendingScene_;
    Scene activeScene_;
    int nextSceneHandle_ = 1;
    std::vector<std::pair<int, std::function<void(const Scene&)>>> sceneLoaded_;
    std::vector<std::pair<int, std::function<void()>>> sceneUnloaded_;
    int nextListenerId_ = 1;
    uint64_t generation_ = 1;
    std::map<std::pair<std::type_index, bool>, TypeLookup> lookupCache_;
};

// Every component of type T on active objects of the loaded scenes, in
// creation order; with includeInactive, on every object.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    World& world = World::Current();
    World::TypeLookup& cache = world.LookupCache(typeid(T), includeInactive);
    if (cache.generation != world.Generation()) {
        cache.found.clear();
        for (auto& go : world.Objects()) {
            if (!includeInactive && !go->ActiveInHierarchy()) continue;
            for (auto& c : go->Components()) {
                if (T* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) cache.found.push_back(t);
            }
        }
        cache.generation = world.Generation();
    }
    std::vector<T*> out;
    out.reserve(cache.found.size());
    for (void* p : cache.found) out.push_back(static_cast<T*>(p));
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
