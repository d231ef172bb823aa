#pragma once
// The world's engine side: the frame phases the loop calls, the lifecycle
// bookkeeping (pending Starts, deferred destroys), object adoption, scenes,
// coroutines and the lookup caches. Engine code only; game code sees World.h.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeId.h"
#include "engine/core/World.h"
#include "engine/time/Coroutine.h"

namespace engine {

class WorldImpl final : public World {
public:
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    static WorldImpl& Current();   // aborts with a clear message when no engine runs
    static WorldImpl* TryCurrent();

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

    // Components that are a `query`, cached until something changes which
    // objects or components exist or are active.
    const std::vector<Component*>& ComponentsOfType(TypeId query, bool includeInactive,
                                                    bool (*matches)(Component*));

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
    // The behaviours that override FixedUpdate, Update, LateUpdate, OnGUI
    // (one list each, Behaviour::FrameHook bit order), in behaviours_' order.
    std::vector<Behaviour*> frameRunners_[4];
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
    struct TypeLookup {
        uint64_t generation = 0;
        std::vector<Component*> found;
    };
    std::vector<TypeLookup> lookupCache_;  // by query type id * 2 + includeInactive
};

}  // namespace engine
