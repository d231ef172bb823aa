#pragma once
// A camera: where the scene is seen from and how it is projected. Screen
// points are pixels with the origin at the bottom left and z the distance in
// front of the camera along its forward axis; viewport points are the same
// in 0..1. The camera looks along its transform's +z.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;               // cameras draw in increasing depth
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height, world units
    Rect rect{0, 0, 1, 1};          // normalised viewport

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

    // The first enabled camera tagged "MainCamera", else the first enabled
    // camera on an active object; null when there is none. "First" is the
    // world's order (objects by creation, then components on an object).
    // Both read the cameras' own list, never the world's objects.
    static Camera* Main();
    // Every enabled camera on an active object, by depth (stable, from the world's order).
    static std::vector<Camera*> AllCameras();

    // Pixel size of this camera's viewport on the screen (at least 1).
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    // Projection for an explicit aspect (render targets of other sizes).
    Matrix4x4 ProjectionMatrix(float aspect) const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point, into the scene.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

private:
    bool enabled_ = true;
};

}  // namespace engine
