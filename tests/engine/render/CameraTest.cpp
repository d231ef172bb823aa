/*
 * Checks how the engine picks and orders cameras, and how a camera maps points between world and
 * screen. The first tests create, tag, disable and destroy cameras and ask for the main camera or
 * the full list after the changes. The rest set up one camera, send points to the screen and back
 * or along a ray, and try extreme screen and lens values, expecting finite results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // Set before each test, because the size is static and one test shrinks it to 1 by 1. The
    // screen's centre is then (270, 480).
    void SetUp() override { Screen::SetSize(540, 960); }
    Engine engine;
};

TEST_F(CameraTest, MainPrefersTaggedEnabledCamera) {
    GameObject& a = GameObject::Create("A");
    Camera& first = a.AddComponent<Camera>();
    GameObject& b = GameObject::Create("B");
    Camera& tagged = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &first);
    b.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.SetEnabled(false);
    // With the tagged camera off, the choice falls back to an enabled one without the tag.
    EXPECT_EQ(Camera::Main(), &first);
    a.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// The cameras keep their own list; the order is still the world's: objects
// by creation, however late a camera joins an older object.
TEST_F(CameraTest, MainAndAllCamerasFollowTheWorldsOrderAndEveryChange) {
    GameObject& older = GameObject::Create("Older");
    GameObject& b = GameObject::Create("B");
    Camera& late = b.AddComponent<Camera>();
    Camera& first = older.AddComponent<Camera>();  // added later, on the older object
    EXPECT_EQ(Camera::Main(), &first);
    b.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &late);
    older.SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &first);
    Object::Destroy(&first);  // on its way out: no longer the main camera
    EXPECT_EQ(Camera::Main(), &late);
    // Destroy only marks the camera, so it can still be written to until the frame ends. It is
    // given a depth, yet must stay out of the list below.
    first.depth = 5;
    late.depth = 5;
    GameObject& child = GameObject::Create("Child", &b.GetTransform());
    Camera& low = child.AddComponent<Camera>();
    low.depth = -1;
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&low, &late}));
    b.SetActive(false);  // takes its child along
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
    b.SetActive(true);
    engine.Frame(1.0 / 60);  // the marked camera goes
    // Of the two cameras left, low comes first by depth, but only late's object has the tag.
    EXPECT_EQ(Camera::Main(), &late);
    GameObject& newer = GameObject::Create("Newer");
    Camera& another = newer.AddComponent<Camera>();
    another.depth = 5;
    // Sorted by depth, so low at -1 comes first; late and another share depth 5 and keep the order
    // in which their objects were made.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&low, &late, &another}));
    Object::Destroy(&b);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Camera::Main(), &another);
}

TEST_F(CameraTest, WorldScreenRoundTripPerspectiveAndOrthographic) {
    GameObject& go = GameObject::Create("Cam");
    Camera& cam = go.AddComponent<Camera>();
    go.GetTransform().SetPosition({1, 6, -10});
    go.GetTransform().LookAt(Vector3{0, 0, 5});
    const Vector3 points[] = {{0, 0, 5}, {3, -1, 20}, {-4, 2, 0}, {0.5f, 7, 40}};
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        for (const Vector3& p : points) {
            const Vector3 s = cam.WorldToScreenPoint(p);
            EXPECT_TRUE(ApproxEqual(cam.ScreenToWorldPoint(s), p, 1e-3f)) << ToString(p) << " ortho " << ortho;
            // The ray through the screen point passes through the point.
            const Ray ray = cam.ScreenPointToRay(s);
            // Distance along the ray to the point nearest p, given a direction of unit length; if
            // the ray passes through p, GetPoint gives p back.
            const float along = Vector3::Dot(p - ray.origin, ray.direction);
            EXPECT_TRUE(ApproxEqual(ray.GetPoint(along), p, 1e-3f)) << ToString(p) << " ortho " << ortho;
        }
    }
}

TEST_F(CameraTest, ScreenAxesFollowTheCamera) {
    GameObject& go = GameObject::Create("Cam");
    Camera& cam = go.AddComponent<Camera>();  // at the origin looking along +z
    const Vector3 ahead = cam.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(ahead.x, 270, 1e-3);
    EXPECT_NEAR(ahead.y, 480, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    const Vector3 rightUp = cam.WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(rightUp.x, 270);
    EXPECT_GT(rightUp.y, 480);  // origin bottom-left, y up
    // The top edge of the view at distance d is d * tan(fov / 2) up.
    const float top = 10 * Mathf::Tan(30 * Mathf::Deg2Rad);
    EXPECT_NEAR(cam.WorldToScreenPoint({0, top, 10}).y, 960, 1e-2);
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0);  // behind the camera
}

TEST_F(CameraTest, TinyScreenDoesNotDivideByZero) {
    Screen::SetSize(1, 1);
    GameObject& go = GameObject::Create("Cam");
    Camera& cam = go.AddComponent<Camera>();
    EXPECT_GE(cam.PixelWidth(), 1);
    const Vector3 w = cam.ScreenToWorldPoint({0, 0, 5});
    EXPECT_TRUE(Mathf::IsFinite(w.x) && Mathf::IsFinite(w.y) && Mathf::IsFinite(w.z));
}

TEST_F(CameraTest, BadLensValuesStillGiveFiniteRaysAndProjections) {
    GameObject& go = GameObject::Create("Cam");
    Camera& cam = go.AddComponent<Camera>();
    struct Case {
        bool orthographic;
        float fov, nearClip, farClip, size;
    };
    // Every row has at least one unusable value: NaN, an infinity, a zero angle or size, or near
    // and far planes that coincide.
    const Case cases[] = {
        {false, NAN, 0.3f, 1000, 5},       {false, INFINITY, 0.3f, 1000, 5}, {false, 0, 0.3f, 1000, 5},
        {false, 60, NAN, 1000, 5},         {false, 60, 0.3f, INFINITY, 5},   {false, 60, 2, 2, 5},
        {true, 60, 0.3f, 1000, NAN},       {true, 60, 0.3f, 1000, 0},        {true, 60, -INFINITY, NAN, 5},
    };
    auto finite = [](const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (const Case& c : cases) {
        cam.orthographic = c.orthographic;
        cam.fieldOfView = c.fov;
        cam.nearClipPlane = c.nearClip;
        cam.farClipPlane = c.farClip;
        cam.orthographicSize = c.size;
        const Matrix4x4 p = cam.ProjectionMatrix();
        bool projectionFinite = true;
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) projectionFinite = projectionFinite && std::isfinite(p(r, k));
        EXPECT_TRUE(projectionFinite) << c.fov << " " << c.nearClip << " " << c.farClip << " " << c.size;
        // A point away from the centre, where the field of view or the size affects the ray.
        const Ray ray = cam.ScreenPointToRay({100, 700, 0});
        // A zero direction is finite too, so the length is checked as well.
        EXPECT_TRUE(finite(ray.origin) && finite(ray.direction) && ray.direction.SqrMagnitude() > 0.5f)
            << c.fov << " " << c.nearClip << " " << c.farClip << " " << c.size;
        EXPECT_TRUE(finite(cam.ScreenToWorldPoint({100, 700, 5})));
    }
}

}  // namespace
