#include "content/Content.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace content {

void RegisterAll() {
    engine::SceneManager::RegisterScene("Boot", [] { engine::GameObject::Create("Boot"); });
}

}  // namespace content
