// The first-look demo loops: it can stay on screen as an attract mode.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/Content.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

TEST(FirstLookTest, CarsStayOnTheTrackAndTheSpeedIsTheirOwn) {
    engine::Engine engine;
    content::RegisterAll();
    engine::SceneManager::LoadScene("FirstLook");
    engine::HeadlessDriver driver(engine);
    driver.RunFrames(1);
    engine::GameObject* player = engine::GameObject::Find("Player");
    engine::GameObject* rival = engine::GameObject::Find("Car (1)");
    engine::GameObject* speed = engine::GameObject::Find("Speed");
    ASSERT_TRUE(player && rival && speed);
    std::set<std::string> speeds;
    float lastZ = player->GetTransform().Position().z;
    int laps = 0;
    // Ten minutes, looked at every second.
    for (int second = 0; second < 600; ++second) {
        driver.RunFrames(60);
        const float z = player->GetTransform().Position().z;
        if (z < lastZ) ++laps;
        lastZ = z;
        // The track runs from -10 over three laps of 240; the camera sees about 400 ahead.
        EXPECT_GE(z, -10.0f) << second;
        EXPECT_LE(z + 400.0f, -10.0f + 3 * 240.0f) << "at " << second << " s the view runs off the track's end";
        EXPECT_LT(std::abs(rival->GetTransform().Position().z - z), 15.0f) << "the rival stays in view, " << second;
        speeds.insert(speed->GetComponent<engine::Text>()->GetText());
    }
    EXPECT_GE(laps, 10);
    EXPECT_GE(speeds.size(), 4u) << "the speed shown follows the car";
}
