#pragma once
// A component lives on exactly one GameObject, which owns it. The engine calls
// the lifecycle hooks below on every component; Behaviour turns them into the
// game-facing Awake/OnEnable/... and engine components (colliders, renderers)
// use them to join and leave their systems.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeId.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    // A component's name is its object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;

    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    // Component lookups relative to this component's object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Whether the component's own switch is on (Behaviour.enabled and the like).
    virtual bool EnabledSelf() const { return true; }
    // Awake has run and the component is enabled on an active object.
    bool IsActiveAndEnabled() const { return enableActive_; }
    bool IsAwake() const { return awake_; }
    // Removed from its object (the memory goes at the end of the frame).
    bool IsDestroyed() const { return destroyed_; }
    // Id of the component's own (most derived) type.
    TypeId ConcreteTypeId() const { return typeId_; }

protected:
    Component() = default;

    // Set when added, from the component's static type (see GameObject::AddComponent).
    bool ListensForCollisionsFlag() const { return listensForCollisions_; }
    // Which OnTrigger calls its type overrides, as Behaviour::TriggerHook bits.
    uint8_t TriggerHooksFlag() const { return triggerHooks_; }

    // Engine-side lifecycle, in this order over a component's life:
    // awake once, enable/disable any number of times, destroy once.
    virtual void OnComponentAwake() {}
    virtual void OnComponentEnable() {}
    virtual void OnComponentDisable() {}
    virtual void OnComponentDestroy() {}

    // Subclasses with their own enabled switch call this after changing it.
    void RefreshEnableState();

private:
    friend class GameObject;
    friend class WorldImpl;
    GameObject* gameObject_ = nullptr;
    TypeId typeId_ = 0;
    bool awake_ = false;
    bool enableActive_ = false;
    bool destroyed_ = false;
    bool listensForCollisions_ = false;
    uint8_t triggerHooks_ = 0;
    // Which per-frame calls its type overrides (Behaviour::FrameHook bits):
    // all of them unless AddComponent knew the type.
    uint8_t frameHooks_ = 0xF;
};

}  // namespace engine

// Component's lookup templates are defined there.
#include "engine/core/GameObject.h"
