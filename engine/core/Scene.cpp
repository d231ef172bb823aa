#include "engine/core/Scene.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : World::Current().Objects()) {
        if (!go->GetTransform().Parent() && go->GetScene().handle == handle && !go->IsMarkedForDestroy()) {
            roots.push_back(go.get());
        }
    }
    return roots;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    World::Current().RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) { return World::Current().HasScene(std::string(name)); }
std::vector<std::string> SceneManager::SceneNames() { return World::Current().SceneNames(); }
void SceneManager::ClearRegisteredScenes() { World::Current().ClearScenes(); }
void SceneManager::LoadScene(std::string_view name) { World::Current().RequestScene(std::string(name)); }
Scene SceneManager::GetActiveScene() { return World::Current().ActiveScene(); }
std::string SceneManager::PendingScene() { return World::Current().PendingScene(); }

int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    return World::Current().AddSceneLoadedListener(std::move(listener));
}
void SceneManager::RemoveSceneLoadedListener(int id) { World::Current().RemoveSceneLoadedListener(id); }

void SceneManager::DontDestroyOnLoad(GameObject& root) {
    if (root.GetTransform().Parent()) {
        Log::Warning("DontDestroyOnLoad: '" + root.Name() + "' is not a root object; only roots can persist");
        return;
    }
    root.VisitHierarchy(true, [](GameObject& g) {
        g.sceneHandle_ = World::kPersistentHandle;
        return true;
    });
}

Scene SceneManager::PersistentScene() { return World::Current().PersistentScene(); }

}  // namespace engine
