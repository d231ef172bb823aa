#include "content/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/car/BotSpawner.h"
#include "game/car/Player.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CanvasController.h"

namespace content {

void RegisterMainScene() {
    engine::SceneManager::RegisterScene("Main", [] {
        engine::GameObject::Create("GameController").AddComponent<GameController>();
        engine::GameObject::Create("Canvas").AddComponent<CanvasController>();
        engine::GameObject::Create("LevelSpawner").AddComponent<LevelSpawner>();
        BotSpawner& bots = engine::GameObject::Create("BotSpawner").AddComponent<BotSpawner>();

        // The two cars: roles are told by these exact names.
        engine::GameObject& player = engine::GameObject::Create("Player");
        player.GetTransform().SetPosition({1.5f, 0, 0});
        Player& p = player.AddComponent<Player>();
        p.data->isPlayer = true;
        engine::GameObject& rival = engine::GameObject::Create("Car (1)");
        rival.GetTransform().SetPosition({-1.5f, 0, 0});
        Player& r = rival.AddComponent<Player>();
        bots.characters = {engine::Ref<Character>(&p), engine::Ref<Character>(&r)};
    });
}

}  // namespace content
