// A hundred headless races with the surface effects on: nothing the effects
// make (splat maps, brush and water materials, effect objects) may pile up
// from one race to the next.
#include <gtest/gtest.h>

#include <memory>

#include "content/AutoRace.h"
#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/ServicesSystem.h"
#include "engine/storage/Store.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "tests/support/TestSupport.h"

namespace {

// A hundred races take six minutes under the sanitizers: there the soak
// stops at race 20 (leaks of a single race are the sanitizer's to find).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRaces = 20;
#else
constexpr int kRaces = 100;
#endif

struct Footprint {
    int targets, materials;
    size_t objects;
};

Footprint Now() {
    return {engine::RenderTexture::LiveCount(), engine::Material::LiveCount(),
            engine::World::Current().Objects().size()};
}

}  // namespace

TEST(EffectsSoakTest, RacesKeepTargetsMaterialsAndObjectsFlat) {
    testsupport::TempDir dir;
    engine::Engine engine;
    engine::ServicesOptions services;
    services.dataDir = dir.Path().string();
    engine::SetUpServices(engine.Systems(), services);
    content::RegisterAll();
    engine::HeadlessDriver driver(engine, 0.04);
    content::RaceRunner runner(driver);
    const int64_t skippedBefore = engine::Graphics::Stats().skippedBlits;

    // Races 10 and the last are the same race (level and seeds), so they
    // must leave the same footprint; the others vary the track in between.
    Footprint at10{}, atLast{};
    for (int race = 1; race <= kRaces; ++race) {
        const bool measured = race == 10 || race == kRaces;
        const uint64_t seed = measured ? 777 : static_cast<uint64_t>(race);
        engine::Random::SetSeed(seed);
        ExtensionData::Set(Data::Level, measured ? 8 : 4 + race % 6);  // levels with snow tiles among them
        engine::Store::Current().SetInt(DataKeys::Replay, 0);
        engine::SceneManager::LoadScene("Main");
        const content::RaceResult r = runner.Run({0.9f, 0.25f, seed});
        ASSERT_TRUE(r.ended) << "race " << race;
        if (race == 10) at10 = Now();
        if (race == kRaces) atLast = Now();
    }
    EXPECT_EQ(atLast.targets, at10.targets);
    EXPECT_EQ(atLast.materials, at10.materials);
    EXPECT_EQ(atLast.objects, at10.objects);
    // The effects ran: tracks were painted (headless, their blits are skipped).
    EXPECT_GT(engine::Graphics::Stats().skippedBlits, skippedBefore);
    engine.Quit();
}
