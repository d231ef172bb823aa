#pragma once
// A subsystem that takes part in the frame (physics, drawing, UI, the store).
// Systems install themselves through the SystemRegistry, so they need nothing
// from the frame loop itself.
namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }         // lower runs first
    virtual void BeginFrame() {}                    // after input, before physics
    virtual void FixedStep(float dt) { (void)dt; }  // after FixedUpdate
    virtual void AfterFixedSteps() {}               // the frame's physics steps done, before Update
    virtual void Draw() {}                          // window drivers only do work here
    virtual void EndOfFrame() {}
    virtual void SceneUnloaded() {}                 // old scene gone, new not built yet
    virtual void Shutdown() {}                      // on quit, before objects go
};

}  // namespace engine
