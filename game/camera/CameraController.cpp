/*
 * Moves the camera rig in Update: it follows the target during play, then glides to a finish view
 * once the level is completed or lost. Shakes, jolts and zooms run beside it as coroutines that
 * advance one step per frame. Shake and Jolt move the camera under the rig, Zoom moves the rig
 * itself, and OffsetZoom shifts the offset that following adds.
 */
#include "game/camera/CameraController.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/GameWorld.h"
#include "game/track/LevelSpawner.h"
#include "util/Rnd.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// An alias for the flag kept in the scene state, bound once during static initialisation.
bool& CameraController::IsZoom = GameWorld::Get().scene.IsZoom;

Vector3 FollowStep(const Vector3& p, const Vector3& target, bool smooth, float smoothSpeed, float dt) {
    if (!smooth) return target;
    // At speed 5 a frame of 0.02 s closes a tenth of the gap; from 0.2 s on the step lands on the
    // target.
    const float k = Mathf::Clamp01(dt * smoothSpeed);
    return k >= 1 ? target : p + (target - p) * k;
}

void CameraController::Start() {
    // A flag left set would make every later Zoom return at once.
    IsZoom = false;
    // Without a followed object there is nothing to measure: the rig then
    // keeps offset (0, 0, 0) until the scene gives it one.
    offset = followTf ? tf().Position() - followTf->Position() : Vector3::zero;
    deltaOffset = Vector3::zero;
}

void CameraController::Update() {
    engine::Transform& rig = tf();
    const float dt = DT();
    if (IsPlaying() && followTf) {
        rig.SetPosition(FollowStep(rig.Position(), followTf->Position() + offset + deltaOffset, isSmooth,
                                   smoothSpeed, dt));
    }
    if (IsLevelCompleted() || IsGameOver()) {
        // The glide closes a share of the remaining gap each frame, 4% at 0.02 s, so it slows as
        // it nears the view.
        const float k = Mathf::Clamp01(2 * dt);
        LevelSpawner* ls = A::LS();
        Vector3 target, at;
        if (ls->IsSpeedMode) {
            ::Player* car = ls->PlayerOb ? ls->PlayerOb->GetComponent<::Player>() : nullptr;
            if (!car || !PlaCamPos) return;
            target = car->tf().Position() + PlaCamPos->GetTransform().Position();
            at = car->tf().Position() + Vector3(0, 0.6f, 0);
        } else {
            if (!ls->finish) return;
            target = ls->finish->Position() + kFinishViewOffset;
            at = ls->finish->Position() + kPodiumAim;
        }
        const Vector3 p = rig.Position();
        const Vector3 next = p + (target - p) * k;
        rig.SetPosition(next);
        // Framed on the car (or the podium) wherever the eased rig is, so a
        // car still rolling on after the result stays in view; tipped down so
        // it stands above the result card in the middle.
        const Vector3 aim = at - next;
        // Within 0.01 units of the aim point there is no usable direction, so the rotation is
        // kept. The tilt is multiplied on the right to turn about the rig's own axis.
        if (aim.SqrMagnitude() > 1e-4f) rig.SetRotation(Quaternion::LookRotation(aim) * Quaternion::Euler(25, 0, 0));
    }
}

float CameraController::ZoomTime(const Vector3& pos) const {
    if (!(zoomMagnitude != 0) || !std::isfinite(zoomMagnitude)) return 0;
    // With the defaults, 25 units take 2.5 seconds. A negative magnitude gives a negative time,
    // which becomes 0.
    const float t = Vector3::Distance(tf().Position(), pos) / zoomMagnitude * zoomDuration;
    return std::isfinite(t) && t > 0 ? t : 0;
}

void CameraController::Shake() { Shake(shakeDuration, shakeMagnitude); }
void CameraController::Shake(float duration, float magnitude) { StartCoroutine(ShakeCor(duration, magnitude)); }
void CameraController::OffsetZoom(const Vector3& pos) { OffsetZoom(pos, ZoomTime(pos)); }
void CameraController::OffsetZoom(const Vector3& pos, float duration) {
    StartCoroutine(OffsetZoomCor(pos, duration));
}
void CameraController::Zoom(const Vector3& pos) { Zoom(pos, ZoomTime(pos)); }
void CameraController::Zoom(const Vector3& pos, float duration) { StartCoroutine(ZoomCor(pos, duration)); }

void CameraController::Jolt(float duration, float magnitude) {
    // Written as a negation so that NaN is refused along with zero and negative durations.
    if (!(duration > 0) || !std::isfinite(duration) || !std::isfinite(magnitude)) return;
    StartCoroutine(JoltCor(duration, magnitude));
}

engine::Coroutine CameraController::JoltCor(float duration, float magnitude) {
    engine::Camera* cam = GetComponentInChildren<engine::Camera>();
    // Update places the rig, so a jolt must not write to that same transform.
    if (!cam || &cam->GetTransform() == &tf()) co_return;  // only a camera under the rig moves
    engine::Transform& view = cam->GetTransform();
    // Each jolt takes a new number, and a loop ends once its number is no longer the latest.
    const int mine = ++jolts_;
    const Vector3 rest = view.LocalPosition();
    for (float t = 0; t < duration && mine == jolts_; t += DT()) {
        // Fades linearly: a magnitude of 0.12 is down to 0.06 halfway through.
        const float fade = magnitude * (1 - t / duration);
        view.SetLocalPosition(rest + Vector3(std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), 0) * fade);
        co_await engine::NextFrame();
    }
    if (mine == jolts_) view.SetLocalPosition(rest);
}

engine::Coroutine CameraController::ShakeCor(float duration, float magnitude) {
    float t = 0;
    while (t < duration) {
        // Two values are drawn per frame, so how many a shake takes from Rnd depends on the frame
        // rate.
        const float r1 = Rnd::Val1(), r2 = Rnd::Val1();
        if (engine::Camera* cam = A::Cam()) {
            cam->GetTransform().SetLocalPosition(tf().TransformDirection({r1 * magnitude, r2 * magnitude, 0}));
        }
        co_await engine::NextFrame();
        t += DT();
    }
    if (engine::Camera* cam = A::Cam()) cam->GetTransform().SetLocalPosition(Vector3::zero);
}

engine::Coroutine CameraController::OffsetZoomCor(Vector3 pos, float duration) {
    const Vector3 followed = followTf ? followTf->Position() : Vector3::zero;
    // The shift that brings the followed position plus offset to `pos`: followed (0, 0, 10),
    // offset (0, 5, -10) and pos (0, 8, 0) give (0, 3, 0).
    const Vector3 deltaOffsetEnd = pos - (offset + followed);
    float t = 0;
    while (t < duration) {
        // The growing fraction applies to the gap still left, so the shift starts at nothing and
        // speeds up.
        deltaOffset = deltaOffset + (deltaOffsetEnd - deltaOffset) * Mathf::Clamp01(t / duration);
        co_await engine::NextFrame();
        t += DT();
    }
    tf().SetPosition(pos);
}

engine::Coroutine CameraController::ZoomCor(Vector3 pos, float duration) {
    if (IsZoom) co_return;
    IsZoom = true;
    const Vector3 startPos = tf().Position();
    float t = 0;
    while (t < duration) {
        // Measured from the fixed start, so the move is linear. The loop runs only for a positive
        // duration, which keeps the division valid; a duration of 0 goes straight to the jump
        // below.
        tf().SetPosition(startPos + (pos - startPos) * Mathf::Clamp01(t / duration));
        co_await engine::NextFrame();
        t += DT();
    }
    tf().SetPosition(pos);
    IsZoom = false;
}
