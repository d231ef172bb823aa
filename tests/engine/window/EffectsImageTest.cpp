// The cars' surface effects in real races drawn through GL, at a phone and a
// desktop shape: tracks painted on the GPU into the snow behind the car, and
// dust, water and lava effects on their tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "engine/ui/Button.h"
#include "game/car/AutoPilot.h"
#include "game/car/Player.h"
#include "game/car/WheekTrack.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "tests/engine/window/GlTestSupport.h"

using namespace engine;

namespace {

class EffectsImageTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    static void SetUpTestSuite() { window_ = gltest::OpenTestWindow(&why_); }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no OpenGL context, image tests skipped: " << why_;
        Store::SetCurrent(KeyValueStore::InMemory());
        GameWorld::Reset();
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem<ServicesSystem>();
        render_ = &engine_->AddSystem<gl::RenderSystem>();
        ASSERT_TRUE(render_->Ok()) << render_->Error();
        std::tie(w_, h_) = GetParam();
        Screen::SetSize(w_, h_);
        ASSERT_TRUE(render_->SetOffscreenSize(w_, h_));
        driver_ = std::make_unique<HeadlessDriver>(*engine_, 1.0 / 30);
        content::RegisterAll();
    }
    void TearDown() override {
        driver_.reset();
        render_ = nullptr;
        engine_.reset();
        Time::SetTimeScale(1);
        RenderSettings::Reset();
    }

    // The level's race as the program plays it with --level L --seed 7, the
    // autopilot at the wheel with the given skill, until `until` holds.
    bool Race(int level, float skill, const std::function<bool(Player&)>& until) {
        Random::SetSeed(7);
        ExtensionData::Set(Data::Level, level);
        SceneManager::LoadScene("Main");
        for (int i = 0; i < 200 && !(A::IsStarting() && A::Player()); ++i) driver_->RunFrames(1);
        driver_->RunFrames(2);
        AutoPilot& pilot = GameObject::Create("AutoPilot").AddComponent<AutoPilot>();
        pilot.skill = skill;
        pilot.reaction = 0.2f;
        for (int i = 0; i < 10 && A::IsStarting(); ++i) {
            for (Button* b : FindObjectsOfType<Button>())
                if (b->GetGameObject().Name() == "PlayButton" && b->IsInteractable()) b->Press();
            driver_->RunFrames(1);
        }
        Player* car = A::Player();
        if (!car) return false;
        for (int i = 0; i < 1500; ++i) {
            driver_->RunFrames(1);
            if (until(*car)) {
                pixels_ = render_->ReadPixels();
                return true;
            }
        }
        return false;
    }
    void KeepFrame(const std::string& name) const { gltest::KeepFrame(name, pixels_, w_, h_); }

    static std::unique_ptr<GlWindow> window_;
    static std::string why_;
    std::unique_ptr<Engine> engine_;
    gl::RenderSystem* render_ = nullptr;
    std::unique_ptr<HeadlessDriver> driver_;
    std::vector<uint8_t> pixels_;
    int w_ = 0, h_ = 0;
};

std::unique_ptr<GlWindow> EffectsImageTest::window_;
std::string EffectsImageTest::why_;

// Seconds the car has spent on a terrain, counted by the predicate's calls.
std::function<bool(Player&)> OnFor(const std::string& tag, int frames) {
    auto n = std::make_shared<int>(0);
    return [tag, frames, n](Player& p) {
        *n = p.TileType == tag && p.isGrounded >= 4 ? *n + 1 : 0;
        return *n >= frames;
    };
}

}  // namespace

TEST_P(EffectsImageTest, SnowTracksArePaintedBehindTheCar) {
    ASSERT_TRUE(Graphics::HasGpu());
    ASSERT_TRUE(Race(19, 1, OnFor("SnowTile", 30)));  // level 19: dirt, snow, water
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
    const gltest::Pixel pt = gltest::At(pixels_, w_, static_cast<int>(a.x), static_cast<int>(a.y));
    const gltest::Pixel pf = gltest::At(pixels_, w_, static_cast<int>(b.x), static_cast<int>(b.y));
    EXPECT_LT(pt.r + pt.g, pf.r + pf.g) << "track (" << pt.r << "," << pt.g << "," << pt.b << ") fresh (" << pf.r
                                        << "," << pf.g << "," << pf.b << ")";
}

TEST_P(EffectsImageTest, DustWaterAndLavaShowOnTheirTiles) {
    struct Case {
        int level;
        const char* tag;
        const char* group;  // under the car's SurfaceFx
        const char* shot;
    } cases[] = {
        {19, "DirtTile", "LeftDust", "effects-dust"},
        {19, "WaterTile", "Water", "effects-water"},
        {16, "LavaTile", "Lava", "effects-lava"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        ASSERT_TRUE(Race(k.level, 1, OnFor(k.tag, 25)));
        KeepFrame(k.shot);
        Transform* fx = A::Player()->GetTransform().Find("SurfaceFx");
        ASSERT_TRUE(fx);
        Transform* group = fx->Find(k.group);
        ASSERT_TRUE(group);
        EXPECT_TRUE(group->GetGameObject().ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EffectsImageTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1280, 720)),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" +
                                                       std::to_string(info.param.second); });
