#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Corners for a camera whose right is +x and up is +y: the quad spans
// [x0, x1] x [y0, y1] around the object's position.
TEST(SpriteTest, CornersFollowSizePivotScaleAndCameraAxes) {
    Engine engine;
    GameObject& go = GameObject::Create("Sprite");
    SpriteRenderer& s = go.AddComponent<SpriteRenderer>();
    struct Case {
        Vector2 size, pivot;
        Vector3 scale;
        float x0, y0, x1, y1;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {{1, 1}, {0.5f, 0.5f}, {1, 1, 1}, -0.5f, -0.5f, 0.5f, 0.5f},
        {{2, 1}, {0, 0}, {1, 1, 1}, 0, 0, 2, 1},
        {{2, 1}, {1, 1}, {1, 1, 1}, -2, -1, 0, 0},
        {{1, 1}, {0.5f, 0}, {3, 2, 1}, -1.5f, 0, 1.5f, 2},  // object scale stretches the quad
        {{nan, 1}, {nan, 0}, {1, 1, 1}, 0, 0, 0, 1},         // bad numbers count as 0
    };
    for (const Case& c : cases) {
        go.GetTransform().SetPosition({10, 20, 30});
        go.GetTransform().SetLocalScale(c.scale);
        s.size = c.size;
        s.pivot = c.pivot;
        const auto q = s.Corners(Vector3::right, Vector3::up);
        const Vector3 want[4] = {{10 + c.x0, 20 + c.y0, 30}, {10 + c.x0, 20 + c.y1, 30},
                                 {10 + c.x1, 20 + c.y1, 30}, {10 + c.x1, 20 + c.y0, 30}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q[i].x, want[i].x, 1e-5f) << "corner " << i << " size " << c.size.x;
            EXPECT_NEAR(q[i].y, want[i].y, 1e-5f) << "corner " << i << " size " << c.size.x;
            EXPECT_NEAR(q[i].z, want[i].z, 1e-5f) << "corner " << i << " size " << c.size.x;
        }
    }
    // Another camera: the quad lies across that camera's axes.
    go.GetTransform().SetLocalScale({1, 1, 1});
    s.size = {2, 2};
    s.pivot = {0.5f, 0.5f};
    const auto q = s.Corners(Vector3::forward, Vector3::up);
    EXPECT_NEAR(q[0].z, 29, 1e-5f);
    EXPECT_NEAR(q[2].z, 31, 1e-5f);
    EXPECT_NEAR(q[2].x, 10, 1e-5f);
}

}  // namespace
