// The coloured burst: spawned from its template, tinted, gone after a second.
#include <gtest/gtest.h>

#include "content/templates/EffectTemplates.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "util/Crt.h"

// The test looks at 0.9 and again at 1.1 seconds, on either side of the one-second life.
TEST(Effect, TintedBurstUnderTheControllerGoneAfterASecond) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    // The burst is spawned from its template, so registration comes first.
    content::RegisterEffectTemplates();
    engine::GameObject& holder = engine::GameObject::Create("GameController");
    engine::Ref<engine::GameObject> fx(Crt::Effect({1, 2, 3}, engine::Color::green));
    ASSERT_TRUE(fx);
    // Nobody passes the holder in: the burst must attach itself to the object named
    // "GameController".
    EXPECT_EQ(fx->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(fx->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetMainColor(), engine::Color::green);
    driver.RunSeconds(0.9);
    EXPECT_TRUE(fx);
    driver.RunSeconds(0.2);
    EXPECT_FALSE(fx);
}
