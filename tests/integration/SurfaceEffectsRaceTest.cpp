// The car of a real race, built by the game's content, shows its dust,
// water and lava effects when it drives onto those tiles (the rules are
// SurfaceFxTest's, the wiring in a small scene WheekTrackTest's).
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderSystem.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "tests/support/SurfaceRace.h"

TEST(SurfaceEffectsRaceTest, DustWaterAndLavaShowOnTheirTiles) {
    struct Case {
        int level;
        const char* tag;
        const char* group;  // under the car's SurfaceFx
    } cases[] = {
        {19, "DirtTile", "LeftDust"},
        {19, "WaterTile", "Water"},
        {16, "LavaTile", "Lava"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        engine::Engine engine;
        engine.AddSystem<engine::NullRenderSystem>();
        engine::HeadlessDriver driver(engine, 1.0 / 30);
        surfacerace::SetUpGame(engine);
        ASSERT_TRUE(surfacerace::Race(driver, k.level, 1, surfacerace::OnFor(k.tag, 25)));
        engine::Transform* fx = A::Player()->GetTransform().Find("SurfaceFx");
        ASSERT_TRUE(fx);
        engine::Transform* group = fx->Find(k.group);
        ASSERT_TRUE(group);
        EXPECT_TRUE(group->GetGameObject().ActiveSelf());
    }
}
