/*
 * Runs the life of every object from adoption to release, along with scene changes and coroutines.
 * Components reach their hooks through ApplyEnableState, which wakes and enables them; Start calls
 * wait in a queue until RunPendingStarts. Destruction is collected as handles, and DestroyNow does
 * the real work: hooks first, then unlinking, then freeing. Handles are resolved again just before
 * use, since a hook may have freed the object in between. Lookups by type are cached under
 * generation_, so a change to the set of objects, components or active states has to count it up.
 */
#include "engine/core/internal/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <unordered_set>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Set by the constructor and cleared by the destructor after the teardown, so hooks that run
// during teardown can still call Current().
WorldImpl* g_world = nullptr;

// Starts that create objects whose Starts create objects...: a bound keeps a
// runaway chain from hanging the frame.
constexpr int kMaxStartRounds = 64;
// Bounds two loops: the queue rounds in FlushDestroyed and the hook rounds in DestroyNow. What
// FlushDestroyed leaves after the last round stays queued for its next call.
constexpr int kMaxDestroyRounds = 64;

// WorldImpl::frameRunners_ keeps one list per call, in this order.
constexpr uint8_t kFrameHooks[] = {Behaviour::kFixedUpdate, Behaviour::kUpdate, Behaviour::kLateUpdate,
                                   Behaviour::kOnGUI};

}  // namespace

WorldImpl::WorldImpl() {
    if (g_world) {
        std::fprintf(stderr, "engine: a second World was created while one exists\n");
        std::abort();
    }
    g_world = this;
}

WorldImpl::~WorldImpl() {
    DestroyEverything();
    g_world = nullptr;
}

WorldImpl& WorldImpl::Current() {
    if (!g_world) {
        std::fprintf(stderr, "engine: no engine is running (create an engine::Engine first)\n");
        std::abort();
    }
    return *g_world;
}

WorldImpl* WorldImpl::TryCurrent() { return g_world; }

// --- the public face ---

World& World::Current() { return WorldImpl::Current(); }
World* World::TryCurrent() { return g_world; }
const std::vector<std::unique_ptr<GameObject>>& World::Objects() const {
    // The cast needs the World to be a WorldImpl; World's protected constructor keeps a plain
    // World from being created on its own.
    return static_cast<const WorldImpl*>(this)->Objects();
}
int World::RunningCoroutineCount() const { return static_cast<const WorldImpl*>(this)->RunningCoroutineCount(); }
void World::Guard(Behaviour& b, const char* hook, const std::function<void()>& fn) { World::GuardInPlace(b, hook, fn); }

void World::LogThrow(Behaviour& b, const char* hook, const char* what) {
    Log::Exception(what, ShortTypeName(typeid(b)) + "." + hook + " on '" + b.Name() + "'");
}

const std::vector<Component*>& detail::ComponentsOfType(TypeId query, bool includeInactive,
                                                        bool (*matches)(Component*)) {
    return WorldImpl::Current().ComponentsOfType(query, includeInactive, matches);
}

const std::vector<Component*>& WorldImpl::ComponentsOfType(TypeId query, bool includeInactive,
                                                           bool (*matches)(Component*)) {
    // Two slots per queried type: id 3 uses slot 6 for active objects only and slot 7 with
    // inactive ones included.
    size_t slot = size_t{query} * 2 + (includeInactive ? 1 : 0);
    if (slot >= lookupCache_.size()) lookupCache_.resize(slot + 1);
    TypeLookup& cache = lookupCache_[slot];
    // The reference points into the cache itself, and a later lookup may clear and refill that
    // list. A caller that runs hooks while walking it needs its own copy, as FindObjectsOfType
    // makes.
    if (cache.generation == generation_) return cache.found;
    cache.found.clear();
    for (auto& go : objects_) {
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        for (auto& c : go->components_) {
            if (c->destroyed_) continue;
            // Shares its table with ComponentAs, so matches runs once for each pair of queried and
            // concrete type, and later components of that type read the stored 0 or 1.
            int8_t& known = detail::TypeMatch(query, c->typeId_);
            if (known < 0) known = matches(c.get()) ? 1 : 0;
            if (known) cache.found.push_back(c.get());
        }
    }
    cache.generation = generation_;
    return cache.found;
}

// --- objects and lifecycle ---

void WorldImpl::Adopt(std::unique_ptr<GameObject> object) {
    // Inside a BuildScope the object is only noted by handle. Its components get no Awake or
    // Enable until the outermost scope closes and WakeBuilt clears the flag.
    if (buildDepth_ > 0) {
        object->awaitingBuild_ = true;
        built_.push_back(object->Handle());
    }
    objects_.push_back(std::move(object));
    ++generation_;
}

void WorldImpl::OnComponentAdded(Component& c) {
    ++generation_;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        behaviours_.push_back(b);
        // One behaviour can be in several lists: a type with the Update and OnGUI bits goes into
        // lists 1 and 3. The index must follow kFrameHooks, as the Run functions pick their lists
        // by fixed number.
        for (size_t i = 0; i < std::size(kFrameHooks); ++i)
            if (c.frameHooks_ & kFrameHooks[i]) frameRunners_[i].push_back(b);
    }
    if (c.gameObject_->awaitingBuild_) return;
    ApplyEnableState(c);
}

// Reads the object's activity afresh for every component: a hook of an
// earlier component may have switched the object off or on again.
void WorldImpl::ApplyEnableState(Component& c) {
    if (c.destroyed_ || c.gameObject_->awaitingBuild_) return;
    bool activeInHierarchy = c.gameObject_->ActiveInHierarchy();
    if (activeInHierarchy && !c.awake_) {
        // Set before the hook, so that a nested call made from within Awake does not run Awake a
        // second time.
        c.awake_ = true;
        c.OnComponentAwake();
        // Awake may have switched the object off or destroyed it.
        if (c.destroyed_) return;
        activeInHierarchy = c.gameObject_->ActiveInHierarchy();
    }
    // Hooks run only when the wanted state differs from enableActive_, so repeated calls do
    // nothing. The flag changes before each hook, which lets a component that disables itself in
    // its enable hook get the matching disable at once.
    bool want = activeInHierarchy && c.awake_ && c.EnabledSelf();
    if (want && !c.enableActive_) {
        c.enableActive_ = true;
        c.OnComponentEnable();
    } else if (!want && c.enableActive_) {
        c.enableActive_ = false;
        c.OnComponentDisable();
    }
}

void WorldImpl::RefreshSubtree(GameObject& root) {
    ++generation_;
    // Handles are gathered before any hook runs, because a hook may rearrange or destroy the
    // hierarchy being walked. Objects gone by their turn resolve to null and are skipped.
    std::vector<ObjectHandle> objects;
    root.VisitHierarchy(true, [&](GameObject& go) {
        objects.push_back(go.Handle());
        return true;
    });
    for (ObjectHandle h : objects) {
        auto* go = static_cast<GameObject*>(Object::Resolve(h));
        if (!go) continue;
        // Index loop: hooks may add components.
        for (size_t i = 0; i < go->components_.size(); ++i) ApplyEnableState(*go->components_[i]);
    }
}

void WorldImpl::RefreshComponent(Component& c) { ApplyEnableState(c); }

void WorldImpl::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    // Keeps a behaviour from being queued twice when it is switched off and on before its Start.
    // RunPendingStarts clears it.
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
}

WorldImpl::BuildScope::BuildScope() { ++WorldImpl::Current().buildDepth_; }

WorldImpl::BuildScope::~BuildScope() {
    WorldImpl& w = WorldImpl::Current();
    // Scopes nest, and only the last one out wakes anything: with depth 2 the inner scope drops it
    // to 1 and leaves the objects waiting, then the outer one reaches 0. The list is moved out
    // first because waking hooks may open new scopes that fill built_ again.
    if (--w.buildDepth_ == 0) {
        auto built = std::move(w.built_);
        w.built_.clear();
        w.WakeBuilt(std::move(built));
    }
}

void WorldImpl::WakeBuilt(std::vector<ObjectHandle> built) {
    // All flags are cleared before the first hook runs. Otherwise an Awake that switches on a
    // later object of the same build would have no effect there, as ApplyEnableState returns early
    // for an object still waiting.
    for (ObjectHandle h : built) {
        if (auto* go = static_cast<GameObject*>(Object::Resolve(h))) go->awaitingBuild_ = false;
    }
    for (ObjectHandle h : built) {
        auto* go = static_cast<GameObject*>(Object::Resolve(h));
        if (!go) continue;
        for (size_t i = 0; i < go->components_.size(); ++i) ApplyEnableState(*go->components_[i]);
    }
}

void WorldImpl::DiscardBuiltSince(size_t mark) {
    // The mark is an earlier length of built_. With mark 2 and five entries, the objects at 2, 3
    // and 4 are destroyed while 0 and 1 go on waiting for their wake.
    if (mark >= built_.size()) return;
    std::vector<Object*> targets;
    for (size_t i = mark; i < built_.size(); ++i) {
        if (Object* o = Object::Resolve(built_[i])) targets.push_back(o);
    }
    built_.resize(mark);
    // Never woken, so no hook runs: the copy simply never existed.
    DestroyNow(std::move(targets));
}

// --- frame phases ---

void WorldImpl::RunPendingStarts() {
    for (int round = 0; round < kMaxStartRounds && !startQueue_.empty(); ++round) {
        // Taking the whole queue lets Starts queue further behaviours for the next round. Any left
        // after the last round stay in startQueue_ for the next call.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            // Cleared before the checks below, so a behaviour skipped here because it is disabled
            // can be queued again.
            b->startQueued_ = false;
            // A behaviour disabled before its Start is queued again when enabled.
            if (b->started_ || b->destroyed_ || !b->enableActive_) continue;
            // Set before the call, so a Start that throws is logged once and not tried again.
            b->started_ = true;
            World::GuardInPlace(*b, "Start", [b] { b->Start(); });
        }
    }
}

// Only behaviours whose type overrides the call: the base's is empty.
#define TREAD_FOR_EACH_RUNNING(list, hook, call)                            \
    for (size_t i = 0; i < (list).size(); ++i) {                            \
        Behaviour* b = (list)[i];                                           \
        if (!b->started_ || !b->enableActive_ || b->destroyed_) continue;   \
        World::GuardInPlace(*b, hook, [b] { b->call(); });                  \
    }

// The list numbers here and below follow kFrameHooks. A behaviour added by a hook lands at the end
// of the list while it is being walked, and is passed over as long as its started_ is false.
void WorldImpl::RunFixedUpdate() { TREAD_FOR_EACH_RUNNING(frameRunners_[0], "FixedUpdate", FixedUpdate) }
void WorldImpl::RunUpdate() { TREAD_FOR_EACH_RUNNING(frameRunners_[1], "Update", Update) }
void WorldImpl::RunLateUpdate() { TREAD_FOR_EACH_RUNNING(frameRunners_[2], "LateUpdate", LateUpdate) }
void WorldImpl::RunOnGUI() { TREAD_FOR_EACH_RUNNING(frameRunners_[3], "OnGUI", OnGUI) }

#undef TREAD_FOR_EACH_RUNNING

void WorldImpl::QuitAll() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // Does not ask for started_, so an enabled behaviour whose Start is still pending hears of
        // the quit too.
        if (!b->enableActive_ || b->destroyed_) continue;
        World::GuardInPlace(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    }
}

// --- destruction ---

void WorldImpl::MarkForDestroy(Object& object, float delaySeconds) {
    if (object.markedForDestroy_) return;
    if (dynamic_cast<Transform*>(&object)) {
        Log::Error("Destroy: a Transform cannot be destroyed; destroy its GameObject ('" + object.Name() + "')");
        return;
    }
    // The delay runs on the same clock as scaled waits: 2.5 seconds asked for at time 10 falls due
    // at 12.5. markedForDestroy_ stays unset meanwhile, so an immediate destroy can still overtake
    // it. Zero, negative and non-finite delays go straight to the queue.
    if (delaySeconds > 0 && std::isfinite(delaySeconds)) {
        delayedDestroys_.push_back({object.Handle(), Time::State().time + delaySeconds});
        return;
    }
    object.markedForDestroy_ = true;
    destroyQueue_.push_back(object.Handle());
}

void WorldImpl::AdvanceDelayedDestroys() {
    double now = Time::State().time;
    std::vector<ObjectHandle> due;
    // Drops entries whose target is already gone and moves the due ones out; a time equal to now
    // counts as due. They are only marked here, and FlushDestroyed frees them.
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (!Object::Resolve(d.target)) return true;
        if (d.atTime > now) return false;
        due.push_back(d.target);
        return true;
    });
    for (ObjectHandle h : due) {
        if (Object* o = Object::Resolve(h)) MarkForDestroy(*o, 0);
    }
}

void WorldImpl::FlushDestroyed() {
    for (int round = 0; round < kMaxDestroyRounds && !destroyQueue_.empty(); ++round) {
        // Destroy calls made by hooks during this round go into the emptied queue and are handled
        // in the next round.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<Object*> targets;
        for (ObjectHandle h : queue) {
            if (Object* o = Object::Resolve(h)) targets.push_back(o);
        }
        DestroyNow(std::move(targets));
    }
    // Frames are not freed while some coroutine is being resumed, since the one on the call stack
    // could be among those affected. The same check guards the other calls to PruneCoroutines.
    if (coroutineDepth_ == 0) PruneCoroutines();
}

void WorldImpl::DestroyNow(std::vector<Object*> targets) {
    // Expand objects to their whole hierarchy; loose components stay alone.
    std::vector<GameObject*> objects;
    // Keeps an object from being listed twice when both it and one of its ancestors are targets,
    // and later tells dying objects from surviving ones.
    std::unordered_set<GameObject*> objectSet;
    std::vector<Component*> components;
    for (Object* o : targets) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            go->VisitHierarchy(true, [&](GameObject& g) {
                if (objectSet.insert(&g).second) objects.push_back(&g);
                return true;
            });
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            components.push_back(c);
        }
    }
    // A component whose object is dying is handled through that object, so only those on surviving
    // objects stay in this list.
    std::erase_if(components, [&](Component* c) { return objectSet.count(c->gameObject_) > 0 || c->destroyed_; });
    ++generation_;

    auto disable = [](Component& c) {
        if (c.enableActive_) {
            c.enableActive_ = false;
            c.OnComponentDisable();
        }
    };
    auto destroy = [this, &disable](Component& c) {
        if (c.destroyed_) return;
        disable(c);  // a part added by an earlier hook was never switched off
        bool wasAwake = c.awake_;
        // Set before the hook, so nothing the hook does can enable the component again through
        // ApplyEnableState or destroy it twice. A component that never woke gets no destroy hook.
        c.destroyed_ = true;
        if (wasAwake) {
            c.OnComponentDestroy();
        } else if (auto* b = dynamic_cast<Behaviour*>(&c)) {
            StopCoroutines(*b);  // a builder may have started one before the wake
        }
    };

    // Hooks may hang new children under a dying object, add components to
    // one already done, or switch one back on: go round until every part of
    // every dying object has had its hooks, so nothing is freed still wired in.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        // Everything is disabled before anything is destroyed, so in the first round the disable
        // hooks run while the other dying components are not yet destroyed.
        for (size_t k = 0; k < objects.size(); ++k) {
            GameObject* go = objects[k];
            // Makes a later MarkForDestroy on an object that is already dying do nothing.
            go->markedForDestroy_ = true;
            for (size_t i = 0; i < go->components_.size(); ++i) disable(*go->components_[i]);
        }
        if (round == 0) {
            for (Component* c : components) disable(*c);
        }
        for (size_t k = 0; k < objects.size(); ++k) {
            GameObject* go = objects[k];
            for (size_t i = 0; i < go->components_.size(); ++i) destroy(*go->components_[i]);
        }
        if (round == 0) {
            for (Component* c : components) destroy(*c);
        }
        // If a destroy hook hangs a new child under a dying object, the insert below succeeds and
        // settled turns false. The next round then runs the hooks of that child, while components
        // already marked destroyed_ are passed over.
        bool settled = true;
        for (size_t k = 0; k < objects.size(); ++k) {
            GameObject* go = objects[k];
            for (auto& c : go->components_) settled = settled && c->destroyed_ && !c->enableActive_;
            for (Transform* child : std::vector<Transform*>(go->transform_->children_)) {
                child->gameObject_->VisitHierarchy(true, [&](GameObject& g) {
                    if (objectSet.insert(&g).second) {
                        objects.push_back(&g);
                        settled = false;
                    }
                    return true;
                });
            }
        }
        if (settled) break;
    }
    // A hook that kept adding children past the bound: cut them loose rather
    // than leave them pointing at a freed parent.
    for (GameObject* go : objects) {
        for (Transform* child : std::vector<Transform*>(go->transform_->children_)) {
            if (!objectSet.count(child->gameObject_)) child->SetParent(nullptr, true);
        }
    }
    // Release stopped coroutine frames while their owners still exist: a
    // frame's locals may reach back into the owner as they go.
    if (coroutineDepth_ == 0) PruneCoroutines();

    // Unlink, then free.
    for (GameObject* go : objects) {
        // Only links to a surviving parent need cutting; parents and children that die together
        // are freed together.
        Transform* parent = go->transform_->parent_;
        if (parent && !objectSet.count(parent->gameObject_)) parent->RemoveChild(go->transform_);
    }
    // Reads the behaviour and its object pointer, so these lists have to be cleaned before the
    // components and objects are freed below. The runner lists hold only behaviours that are also
    // in behaviours_, so they are skipped when nothing was removed there.
    auto gone = [&](Behaviour* b) { return b->destroyed_ || objectSet.count(b->gameObject_) > 0; };
    if (std::erase_if(behaviours_, gone) > 0)
        for (std::vector<Behaviour*>& runners : frameRunners_) std::erase_if(runners, gone);
    for (Component* c : components) {
        auto& list = c->gameObject_->components_;
        // Erasing the owning pointer frees the component, while its object lives on.
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return objectSet.count(p.get()) > 0; });
    ++generation_;  // hooks above may have cached lookups that named the freed objects
}

void WorldImpl::DestroyEverything() {
    std::vector<Object*> roots;
    for (auto& go : objects_) {
        if (!go->transform_->parent_) roots.push_back(go.get());
    }
    // Cancelled before any hook runs, so that DestroyNow can release these frames while their
    // owners still exist.
    for (auto& c : coroutines_) c->cancelled = true;
    DestroyNow(std::move(roots));
    destroyQueue_.clear();
    delayedDestroys_.clear();
    startQueue_.clear();
    // Takes the frames that the pruning in DestroyNow left behind, such as one a teardown hook
    // started and nobody cancelled.
    for (auto& c : coroutines_) {
        if (c->handle) c->handle.destroy();
    }
    coroutines_.clear();
}

// --- scenes ---

void WorldImpl::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }

bool WorldImpl::HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }

std::vector<std::string> WorldImpl::SceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, _] : sceneBuilders_) names.push_back(name);
    return names;
}

void WorldImpl::RequestScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named '" + name + "' is registered");
        return;
    }
    // Only notes the name; the change happens in LoadPendingScene. Of several requests before
    // that, the last one wins.
    pendingScene_ = name;
}

std::string WorldImpl::SceneName(int handle) const {
    if (handle == kPersistentHandle) return "DontDestroyOnLoad";
    if (handle == activeScene_.handle) return activeScene_.name;
    // A handle of a scene that has since been replaced also gives an empty name.
    return {};
}

void WorldImpl::LoadPendingScene() {
    if (pendingScene_.empty()) return;
    // The request is taken out before any hook, listener or builder runs, so one of them may ask
    // for another scene, which then waits for the next call.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) return;

    std::vector<Object*> old;
    for (auto& go : objects_) {
        // Only roots are tested for persistence; children live or go with their root, whatever
        // their own scene handle says.
        if (!go->transform_->parent_ && go->sceneHandle_ != kPersistentHandle) old.push_back(go.get());
    }
    DestroyNow(std::move(old));
    if (coroutineDepth_ == 0) PruneCoroutines();
    // Walks a copy so that a listener may add or remove listeners. The old scene's objects are
    // already freed at this point.
    for (auto& [id, fn] : std::vector(sceneUnloaded_)) fn();

    activeScene_ = {nextSceneHandle_++, name};
    SceneBuilder builder = it->second;  // the builder may register scenes
    {
        // Holds back the hooks until the builder is done, then wakes the new objects together as
        // the block closes, before the loaded listeners run. If the builder throws a standard
        // exception, the objects built so far still wake.
        BuildScope scope;
        try {
            builder();
        } catch (const std::exception& e) {
            Log::Exception(e.what(), "building scene '" + name + "'");
        }
    }
    Scene scene = activeScene_;
    for (auto& [id, fn] : std::vector(sceneLoaded_)) fn(scene);
}

int WorldImpl::AddSceneLoadedListener(std::function<void(const Scene&)> fn) {
    int id = nextListenerId_++;
    sceneLoaded_.emplace_back(id, std::move(fn));
    return id;
}

void WorldImpl::RemoveSceneLoadedListener(int id) {
    // Both listener lists draw ids from nextListenerId_, so an id matches in at most one of them
    // and either kind can be removed here.
    std::erase_if(sceneLoaded_, [id](auto& p) { return p.first == id; });
    std::erase_if(sceneUnloaded_, [id](auto& p) { return p.first == id; });
}

int WorldImpl::AddSceneUnloadedListener(std::function<void()> fn) {
    int id = nextListenerId_++;
    sceneUnloaded_.emplace_back(id, std::move(fn));
    return id;
}

// --- coroutines ---

CoroutineId WorldImpl::StartCoroutine(Behaviour& owner, Coroutine coroutine) {
    if (!coroutine.Valid()) return {};
    // Looks at the activity of the object, not at whether the behaviour itself is enabled.
    if (owner.destroyed_ || !owner.gameObject_->ActiveInHierarchy()) {
        Log::Warning("StartCoroutine: '" + owner.Name() + "' is inactive; the coroutine was not started");
        return {};
    }
    auto entry = std::make_unique<RunningCoroutine>();
    entry->id = nextCoroutineId_++;
    entry->owner = Ref<Behaviour>(&owner);
    // The entry now owns the coroutine frame; it is destroyed by PruneCoroutines or, at shutdown,
    // by DestroyEverything.
    entry->handle = coroutine.Release();
    RunningCoroutine& ref = *entry;
    coroutines_.push_back(std::move(entry));
    CoroutineId id{ref.id};
    // Runs the body at once, up to its first suspension. The body may start more coroutines and so
    // grow coroutines_, but ref stays good because each entry has its own heap allocation.
    Resume(ref);
    return id;
}

void WorldImpl::Resume(RunningCoroutine& entry) {
    entry.running = true;
    Coroutine::Handle h = entry.handle;
    // Clears the wait that has just ended, so a stale one cannot make the coroutine due again.
    h.promise().waitKind = WaitKind::None;
    // A counter rather than a flag, as a running coroutine may start another: depth goes to 2 and
    // back to 1, and pruning stays held off until the outer one returns.
    ++coroutineDepth_;
    h.resume();
    --coroutineDepth_;
    entry.running = false;
    if (h.done()) {
        // The promise keeps the exception that ended the body. Rethrowing it here gets its message
        // into the log without letting it escape into the frame loop.
        if (auto ex = h.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& e) {
                Log::Exception(e.what(), "coroutine of '" + (entry.owner ? entry.owner->Name() : std::string("?")) + "'");
            } catch (...) {
                Log::Exception("unknown exception", "coroutine");
            }
        }
        entry.cancelled = true;
    }
}

void WorldImpl::StopCoroutine(CoroutineId id) {
    for (auto& c : coroutines_) {
        // Only marks the entry, so a coroutine may stop itself while running; its frame is freed
        // later by PruneCoroutines.
        if (c->id == id.value) c->cancelled = true;
    }
}

void WorldImpl::StopCoroutines(const Behaviour& owner) {
    for (auto& c : coroutines_) {
        // Also sweeps up coroutines whose owner no longer exists.
        if (c->owner.Get() == &owner || !c->owner) c->cancelled = true;
    }
}

int WorldImpl::RunningCoroutineCount() const {
    return static_cast<int>(std::count_if(coroutines_.begin(), coroutines_.end(),
                                          [](auto& c) { return !c->cancelled; }));
}

void WorldImpl::RunCoroutines(WaitKind phase) {
    const TimeState& t = Time::State();
    // Index loop: coroutines started meanwhile are appended and, having
    // suspended in this frame, are not due yet.
    for (size_t i = 0; i < coroutines_.size(); ++i) {
        RunningCoroutine& c = *coroutines_[i];
        if (c.cancelled || c.running) continue;
        if (!c.owner) {
            c.cancelled = true;
            continue;
        }
        CoroutinePromise& p = c.handle.promise();
        // A coroutine suspended in frame 10 is ready in frame 11 at the earliest, even if its
        // waiting time has already passed.
        bool laterFrame = t.frameCount > p.suspendFrame;
        bool due = false;
        switch (phase) {
            case WaitKind::FixedUpdate:
                // Compares fixed steps, not frames: suspended at step 7 it is due at step 8, even
                // when both steps fall in one frame.
                due = p.waitKind == WaitKind::FixedUpdate && t.fixedStepCount > p.suspendFixedStep;
                break;
            case WaitKind::EndOfFrame:
                // Has no frame check, so a wait begun earlier in a frame can end in that same
                // frame.
                due = p.waitKind == WaitKind::EndOfFrame;
                break;
            default:
                switch (p.waitKind) {
                    case WaitKind::NextFrame: due = laterFrame; break;
                    case WaitKind::ScaledTime: due = laterFrame && t.time >= p.waitUntil; break;
                    case WaitKind::RealTime: due = laterFrame && t.unscaledTime >= p.waitUntil; break;
                    case WaitKind::Until:
                        if (laterFrame) {
                            // A missing predicate counts as met. One that throws is logged and
                            // leaves due false, so it is asked again in a later pass.
                            World::GuardInPlace(*c.owner, "WaitUntil", [&] { due = !p.until || p.until(); });
                        }
                        break;
                    default: break;
                }
        }
        // A predicate may have switched the owner off, which stops the coroutine.
        if (due && !c.cancelled) Resume(c);
    }
    if (coroutineDepth_ == 0) PruneCoroutines();
}

void WorldImpl::PruneCoroutines() {
    std::erase_if(coroutines_, [](const std::unique_ptr<RunningCoroutine>& c) {
        // A cancelled coroutine that is still running is kept, since destroying a frame that is
        // not suspended is undefined; a later prune takes it.
        if (!c->cancelled || c->running) return false;
        c->handle.destroy();
        return true;
    });
}

}  // namespace engine
