// The snow tracks of a real race drawn through GL, at a phone and a desktop
// shape: painted on the GPU into the snow behind the car, and seen there.
// Which effects show on which tiles is checked headless (SurfaceFxTest,
// WheekTrackTest, SurfaceEffectsRaceTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "game/car/Player.h"
#include "game/car/WheekTrack.h"
#include "game/core/A.h"
#include "tests/support/GlTest.h"
#include "tests/support/SurfaceRace.h"

using namespace engine;

namespace {

class EffectsImageTest : public gltest::GlTest<::testing::TestWithParam<std::pair<int, int>>> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto [w, h] = GetParam();
        Resize(w, h);
        driver_->SetFrameTime(1.0 / 30);
        surfacerace::SetUpGame(*engine_);
    }
    bool Race(int level, float skill, const std::function<bool(Player&)>& until) {
        if (!surfacerace::Race(*driver_, level, skill, until)) return false;
        pixels_ = render_->ReadPixels();
        return true;
    }
};

}  // namespace

TEST_P(EffectsImageTest, SnowTracksArePaintedBehindTheCar) {
    ASSERT_TRUE(Graphics::HasGpu());
    ASSERT_TRUE(Race(19, 1, surfacerace::OnFor("SnowTile", 30)));  // level 19: dirt, snow, water
    KeepFrame("effects-snow-tracks");
    Player& car = *A::Player();
    WheekTrack* wt = car.GetTransform().Parent()->GetGameObject().GetComponent<WheekTrack>();
    ASSERT_TRUE(wt && wt->_splatMap);
    ASSERT_GT(wt->Strokes(), 20);
    EXPECT_GT(Graphics::Stats().gpuBlits, 2 * 20);

    // Where the rear wheels rolled a metre ago the snow is pressed; a few
    // metres ahead of the car it is not, nor between the lanes' ruts.
    const std::vector<Color> splat = wt->_splatMap->ReadPixels();
    const Vector3 rear = wt->_wheel[1]->Position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(rear + Vector3{0, 0, -1}, Vector3::down, 10, Physics::GetMask({"Snow"}), hit));
    auto at = [&](float u, float v) {
        const int x = std::clamp(static_cast<int>(u * 1024), 0, 1023), y = std::clamp(static_cast<int>(v * 1024), 0, 1023);
        return splat[static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)].r;
    };
    const float u = hit.textureCoord.x, v = hit.textureCoord.y;
    EXPECT_GT(at(u, v), 0.3f) << "pressed behind the wheel at " << u << ", " << v;
    EXPECT_EQ(at(u, v + 5.0f / 40), 0.0f) << "fresh snow ahead";
    EXPECT_EQ(at(0.5f, v), 0.0f) << "fresh snow between the lanes";

    // On screen: the pressed ruts are darker and bluer than the fresh snow beside them.
    Camera* cam = A::Cam();
    ASSERT_TRUE(cam);
    const Vector3 track = hit.point;
    const Vector3 fresh = hit.point + Vector3{0.6f, 0, 0};
    const Vector3 a = cam->WorldToScreenPoint(track), b = cam->WorldToScreenPoint(fresh);
    const gltest::Pixel pt = gltest::At(pixels_, width_, static_cast<int>(a.x), static_cast<int>(a.y));
    const gltest::Pixel pf = gltest::At(pixels_, width_, static_cast<int>(b.x), static_cast<int>(b.y));
    EXPECT_LT(pt.r + pt.g, pf.r + pf.g) << "track (" << pt.r << "," << pt.g << "," << pt.b << ") fresh (" << pf.r
                                        << "," << pf.g << "," << pf.b << ")";
}

// Portrait and landscape, with test names ending in the size, such as 540x960.
INSTANTIATE_TEST_SUITE_P(Sizes, EffectsImageTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1280, 720)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" +
                                                       std::to_string(info.param.second); });
