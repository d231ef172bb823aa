#pragma once
// A scene object: a name, tag, layer, active switch and its components. The
// first component is always its Transform. Objects are owned by the world;
// code keeps Ref<GameObject> or references for the current call.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

class Behaviour;
class Collider;
struct Collision;

namespace detail {
// Whether T overrides one of Behaviour's OnCollision calls: an inherited one
// still names Behaviour as its class. A hook redeclared out of reach (private
// or protected) cannot be named here, and is an override all the same.
template <class T>
constexpr bool OverridesCollisionHooks() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return false;
    } else if constexpr (requires { &T::OnCollisionEnter; &T::OnCollisionStay; &T::OnCollisionExit; }) {
        using Hook = void (Behaviour::*)(const Collision&);
        return !(std::is_same_v<decltype(&T::OnCollisionEnter), Hook> &&
                 std::is_same_v<decltype(&T::OnCollisionStay), Hook> &&
                 std::is_same_v<decltype(&T::OnCollisionExit), Hook>);
    } else {
        return true;
    }
}

// Which of Behaviour's OnTrigger calls T overrides, as Behaviour::TriggerHook
// bits; one that cannot be named here counts as overridden.
template <class T>
constexpr uint8_t OverriddenTriggerHooks() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        // Still Behaviour's own when the name reaches the base's empty call.
        using Hook = void (Behaviour::*)(Collider&);
        constexpr bool baseEnter = requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), Hook>; };
        constexpr bool baseStay = requires { requires std::is_same_v<decltype(&T::OnTriggerStay), Hook>; };
        constexpr bool baseExit = requires { requires std::is_same_v<decltype(&T::OnTriggerExit), Hook>; };
        return static_cast<uint8_t>((baseEnter ? 0 : 1) | (baseStay ? 0 : 2) | (baseExit ? 0 : 4));
    }
}

// Which of Behaviour's per-frame calls T overrides, as Behaviour::FrameHook
// bits; one that cannot be named here counts as overridden.
template <class T>
constexpr uint8_t OverriddenFrameHooks() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using Hook = void (Behaviour::*)();
        constexpr bool baseFixed = requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; };
        constexpr bool baseUpdate = requires { requires std::is_same_v<decltype(&T::Update), Hook>; };
        constexpr bool baseLate = requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; };
        constexpr bool baseGui = requires { requires std::is_same_v<decltype(&T::OnGUI), Hook>; };
        return static_cast<uint8_t>((baseFixed ? 0 : 1) | (baseUpdate ? 0 : 2) | (baseLate ? 0 : 4) | (baseGui ? 0 : 8));
    }
}
}  // namespace detail

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Makes a new active object at the root of the active scene (or under
    // `parent`, keeping local placement at the origin).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Same, with a Transform subclass (RectTransform for UI objects).
    template <class TTransform>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr);

    Transform& GetTransform() const { return *transform_; }

    // Adds a component; on an active object Awake and OnEnable run at once
    // (inside a template or scene build, when the build ends).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then descendants depth first; inactive ones are skipped
    // unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self, then parents up to the root (inactive ones included).
    template <class T> T* GetComponentInParent() const;
    // Every T on self, then on each parent up to the root; inactive objects
    // are skipped unless asked for.
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Physics layer, 0..31; other values are refused with a logged error.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Scene GetScene() const;

    // The first active object with this name, or with this slash path from a
    // root ("Canvas/Hud/Coin"). Null when there is none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Visits self and descendants depth first; the visitor returns false to stop.
    // Inactive subtrees are skipped unless includeInactive.
    void VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& visit);

private:
    friend class WorldImpl;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    explicit GameObject(std::string name);
    static GameObject& CreateInternal(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    Component& AttachComponent(std::unique_ptr<Component> component);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneHandle_ = 0;
    bool activeSelf_ = true;
    bool awaitingBuild_ = false;  // made inside a build that has not ended
};

// --- template definitions (Component's too: they need GameObject complete) ---

inline Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

template <class TTransform>
GameObject& GameObject::CreateWith(std::string name, Transform* parent) {
    return CreateInternal(std::move(name), std::make_unique<TTransform>(), parent);
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    component->listensForCollisions_ = detail::OverridesCollisionHooks<T>();
    component->triggerHooks_ = detail::OverriddenTriggerHooks<T>();
    component->frameHooks_ = detail::OverriddenFrameHooks<T>();
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (T* t = ComponentAs<T>(c.get(), c->typeId_)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (T* t = ComponentAs<T>(c.get(), c->typeId_)) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    const_cast<GameObject*>(this)->VisitHierarchy(includeInactive, [&](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    const_cast<GameObject*>(this)->VisitHierarchy(includeInactive, [&](GameObject& go) {
        for (T* t : go.GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

GameObject* ParentObjectOf(const GameObject& go);

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = ParentObjectOf(*go)) {
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = ParentObjectOf(*go)) {
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine
