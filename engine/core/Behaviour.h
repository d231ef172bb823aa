#pragma once
// Base of scripted components. The engine calls, in order:
//   Awake        once, when the object is first active (at creation for an
//                active object; after the build for templates and scenes)
//   OnEnable     each time it becomes enabled on an active object
//   Start        once, before its first FixedUpdate or Update
//   FixedUpdate  each physics step (0.02 s of scaled time)
//   Update, LateUpdate, OnGUI  each frame
//   OnTrigger*   on trigger contacts of its object (or child colliders of its rigid body)
//   OnCollision* on solid contacts, the same way, each step while touching;
//                only objects with a behaviour that overrides one of them
//                are tracked, so the others pay nothing
//   OnDisable    when disabled, deactivated or destroyed
//   OnDestroy    once, when destroyed (if it was ever awake)
//   OnApplicationQuit  when the program quits
// A hook that throws is logged as an exception and the frame goes on.
#include "engine/core/Component.h"
#include "engine/time/Coroutine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }
    bool HasStarted() const { return started_; }

    // Runs the coroutine at once up to its first wait. A coroutine started on
    // an inactive object is refused with a logged warning (empty id).
    CoroutineId StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    // Whether this behaviour overrides one of the OnCollision calls.
    bool ListensForCollisions() const { return ListensForCollisionsFlag(); }
    // Whether it overrides one of the OnTrigger calls in `hooks` (bits);
    // physics calls only those.
    enum TriggerHook : uint8_t { kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4, kAnyTrigger = 7 };
    // The per-frame calls, as bits: the frame loops pass over a behaviour
    // whose type keeps the base's empty call.
    enum FrameHook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGUI = 8 };
    bool ListensForTrigger(uint8_t hooks) const { return (TriggerHooksFlag() & hooks) != 0; }
    uint8_t TriggerHooks() const { return TriggerHooksFlag(); }
    // Awake behaviours that listen, in every running world; physics skips
    // the contact pass while there are none.
    static int CollisionListenerCount();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

protected:
    void OnComponentAwake() override;
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    friend class WorldImpl;
    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    bool countedAsListener_ = false;
};

}  // namespace engine
