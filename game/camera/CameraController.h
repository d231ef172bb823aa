#pragma once
// The camera rig: keeps its offset from the followed car while racing
// (rigid or smoothed), glides to a finish view when the level ends, and
// offers a shake, a zoom to a point and an offset zoom for scene events.
// The main camera sits under the rig at local position (0, 0, 0).
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/time/Coroutine.h"
#include "game/core/Singleton.h"

class CameraController : public Singleton<CameraController> {
public:
    static bool& IsZoom;  // a Zoom sequence runs; another Zoom meanwhile does nothing
    engine::Ref<engine::Transform> followTf;
    bool isSmooth = false;
    float smoothSpeed = 5;      // per second
    float shakeDuration = 0.5f;  // seconds
    float shakeMagnitude = 0.1f;  // world units
    float zoomDuration = 1;      // seconds per zoomMagnitude units
    float zoomMagnitude = 10;    // units
    engine::Vector3 offset;       // rig minus followed position, measured at first activation
    engine::Vector3 deltaOffset;  // changed only by OffsetZoom
    engine::Ref<engine::GameObject> PlaCamPos;  // finish view pose of speed mode, relative to the car

    // The high view of the finish line used in pedestal mode.
    // The pedestal finish's view: ahead of the podium and above it, looking
    // back at its middle (from the finish section).
    static constexpr engine::Vector3 kFinishViewOffset{4, 6, 38};
    static constexpr engine::Vector3 kPodiumAim{0, 1.5f, 24};

    void Start() override;
    void Update() override;

    void Shake();
    void Shake(float duration, float magnitude);
    // A short jolt of the camera under the rig (a wrong set, an obstacle):
    // it fades out and leaves the view where it was, and draws no random
    // numbers, so a race plays the same with or without it.
    void Jolt(float duration = 0.25f, float magnitude = 0.12f);
    void OffsetZoom(const engine::Vector3& pos);
    void OffsetZoom(const engine::Vector3& pos, float duration);
    void Zoom(const engine::Vector3& pos);
    void Zoom(const engine::Vector3& pos, float duration);

    // Seconds a zoom from the rig to `pos` takes; 0 when zoomMagnitude is 0
    // or not finite, so a bad tuning value jumps instead of never ending.
    float ZoomTime(const engine::Vector3& pos) const;

private:
    engine::Coroutine ShakeCor(float duration, float magnitude);
    engine::Coroutine JoltCor(float duration, float magnitude);
    int jolts_ = 0;  // the latest jolt wins; an older one stops
    engine::Coroutine OffsetZoomCor(engine::Vector3 pos, float duration);
    engine::Coroutine ZoomCor(engine::Vector3 pos, float duration);
};

// The rig position after one follow step toward `target`.
engine::Vector3 FollowStep(const engine::Vector3& p, const engine::Vector3& target, bool smooth, float smoothSpeed,
                           float dt);
