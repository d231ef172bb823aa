#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// The camera's public lens values as they are safe to use: content or an
// animation may leave NaN, infinity or an empty depth range in them, and one
// bad value would turn every projected point and pointer ray into NaN.
struct Lens {
    float fieldOfView, nearClip, farClip, orthographicSize;
};

// The near plane is settled before the far one because the far fallback is measured from it: near
// 2 with an infinite far gives 1002, and near 2 with far 2 gives 3.
Lens CleanLens(const Camera& c) {
    Lens l{c.fieldOfView, c.nearClipPlane, c.farClipPlane, c.orthographicSize};
    l.fieldOfView = Mathf::IsFinite(l.fieldOfView) ? Mathf::Clamp(l.fieldOfView, 0.01f, 179.0f) : 60.0f;
    if (!Mathf::IsFinite(l.nearClip)) l.nearClip = 0.3f;
    if (!Mathf::IsFinite(l.farClip)) l.farClip = l.nearClip + 1000.0f;
    if (l.farClip == l.nearClip) l.farClip = l.nearClip + 1.0f;
    if (!Mathf::IsFinite(l.orthographicSize) || l.orthographicSize == 0.0f) l.orthographicSize = 5.0f;
    return l;
}

// Every camera alive, in creation order: the few a frame asks about, so a
// lookup never walks the thousands of objects a race scene holds.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}

// Listed as FindObjectsOfType<Camera> would list it, enabled, not on its way out.
bool Live(const Camera& c) {
    return !c.IsDestroyed() && c.GetGameObject().ActiveInHierarchy() && c.Enabled() && !c.IsMarkedForDestroy();
}

// The world's order: objects by creation (instance ids grow), then the
// components of one object by addition.
bool WorldOrderBefore(const Camera* a, const Camera* b) {
    const int oa = a->GetGameObject().GetInstanceID(), ob = b->GetGameObject().GetInstanceID();
    return oa != ob ? oa < ob : a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

void Camera::SetEnabled(bool enabled) {
    // Only a real change reaches RefreshEnableState; setting the same value again does nothing.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnableState();
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (!World::TryCurrent()) return out;
    for (Camera* c : Cameras())
        if (Live(*c)) out.push_back(c);
    std::sort(out.begin(), out.end(), WorldOrderBefore);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::Main() {
    if (!World::TryCurrent()) return nullptr;
    Camera *first = nullptr, *tagged = nullptr;
    for (Camera* c : Cameras()) {
        if (!Live(*c)) continue;
        if (!first || WorldOrderBefore(c, first)) first = c;
        if (c->CompareTag("MainCamera") && (!tagged || WorldOrderBefore(c, tagged))) tagged = c;
    }
    return tagged ? tagged : first;
}

int Camera::PixelWidth() const {
    const float w = Mathf::IsFinite(rect.width) ? Mathf::Clamp01(rect.width) : 1.0f;
    // At least one pixel, so Aspect cannot divide by zero when the rectangle is empty. A width of
    // 0.5 on a 1920 pixel screen gives 960.
    return std::max(1, static_cast<int>(Mathf::Round(w * Screen::Width())));
}
int Camera::PixelHeight() const {
    const float h = Mathf::IsFinite(rect.height) ? Mathf::Clamp01(rect.height) : 1.0f;
    return std::max(1, static_cast<int>(Mathf::Round(h * Screen::Height())));
}
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Scale does not belong in a view: only position and rotation.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    const Lens lens = CleanLens(*this);
    const float n = lens.nearClip, f = lens.farClip;
    if (!Mathf::IsFinite(aspect) || aspect <= 0.0f) aspect = 1.0f;
    if (orthographic) {
        const float h = lens.orthographicSize, w = h * aspect;
        return Matrix4x4::Orthographic(-w, w, -h, h, n, f);
    }
    return Matrix4x4::Perspective(lens.fieldOfView, aspect, n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view, 1.0f);
    // Behind the camera w is negative; dividing still gives the mirrored
    // point, which callers tell apart by the negative z.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {(rect.x + v.x * rect.width) * Screen::Width(), (rect.y + v.y * rect.height) * Screen::Height(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const float sw = static_cast<float>(std::max(1, Screen::Width()));
    const float sh = static_cast<float>(std::max(1, Screen::Height()));
    // Undoes ViewportToScreenPoint: with rect.x and rect.width both 0.5 on a screen 1000 pixels
    // wide, x 750 gives (0.75 - 0.5) / 0.5 = 0.5. A zero size divides by 1 instead.
    const float rw = rect.width != 0.0f ? rect.width : 1.0f, rh = rect.height != 0.0f ? rect.height : 1.0f;
    return {(s.x / sw - rect.x) / rw, (s.y / sh - rect.y) / rh, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float ndcX = v.x * 2.0f - 1.0f, ndcY = v.y * 2.0f - 1.0f;
    const Lens lens = CleanLens(*this);
    Vector3 view;
    if (orthographic) {
        const float h = lens.orthographicSize, w = h * Aspect();
        view = {ndcX * w, ndcY * h, v.z};
    } else {
        // The visible half-height grows with depth: 60 degrees at z 10 gives tan(30) * 10, about
        // 5.77 units. At z 0 every viewport point falls on the camera's position, so z must carry
        // a real depth.
        const float tanHalf = Mathf::Tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
        view = {ndcX * tanHalf * Aspect() * v.z, ndcY * tanHalf * v.z, v.z};
    }
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const float n = CleanLens(*this).nearClip;
    const Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, n});
    // Two points at the same viewport spot, one unit apart in depth, give the direction, so one
    // method serves both modes: parallel rays when orthographic, spreading ones in perspective.
    const Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, n + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
