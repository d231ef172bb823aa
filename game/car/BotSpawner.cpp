#include "game/car/BotSpawner.h"

#include "engine/core/World.h"
#include "game/car/Bot.h"
#include "util/Q.h"  // Euler angles in the game's order

void BotSpawner::Awake() {
    botPf = engine::Resources::Load("Main/Bot");
    for (Character* c : engine::FindObjectsOfType<Character>()) {
        // A racer may already be listed by hand (tests building a scene).
        bool listed = false;
        for (auto& r : characters) listed = listed || r.Get() == c;
        if (!listed) characters.emplace_back(c);
    }
    CreateBots(n);
}

void BotSpawner::CreateBots(int count) {
    for (int i = 0; i < count; ++i) Create(0, 0, 0, 0, 0, 0);
}

void BotSpawner::Create(float px, float py, float pz, float rx, float ry, float rz) {
    engine::Ref<engine::GameObject> go =
        engine::Instantiate(botPf, {px, py, pz}, Q::Euler(rx, ry, rz), &tf());
    if (!go) return;
    if (Character* c = go->GetComponent<Character>()) characters.emplace_back(c);
}
