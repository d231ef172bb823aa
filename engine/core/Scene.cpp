/*
 * Offers scene handling as static calls that mostly forward to the current WorldImpl, which holds
 * the registered builders, the pending request and the listeners. An object belongs to a scene
 * through the handle stored in it, not through a list kept by the scene. Finding roots therefore
 * means filtering the world's objects, and making a hierarchy persistent means rewriting its
 * handles.
 */
#include "engine/core/Scene.h"

#include "engine/core/Transform.h"
#include "engine/core/internal/WorldImpl.h"
#include "engine/log/Log.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : WorldImpl::Current().Objects()) {
        // Objects marked for destruction are left out although they still exist until the end of
        // the frame.
        if (!go->GetTransform().Parent() && go->GetScene().handle == handle && !go->IsMarkedForDestroy()) {
            roots.push_back(go.get());
        }
    }
    return roots;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    WorldImpl::Current().RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) { return WorldImpl::Current().HasScene(std::string(name)); }
std::vector<std::string> SceneManager::SceneNames() { return WorldImpl::Current().SceneNames(); }
void SceneManager::ClearRegisteredScenes() { WorldImpl::Current().ClearScenes(); }
// This just files a request, so GetActiveScene keeps naming the old scene until the load happens.
void SceneManager::LoadScene(std::string_view name) { WorldImpl::Current().RequestScene(std::string(name)); }
Scene SceneManager::GetActiveScene() { return WorldImpl::Current().ActiveScene(); }
std::string SceneManager::PendingScene() { return WorldImpl::Current().PendingScene(); }

// Keep the returned id: std::function objects cannot be compared, so removal goes by id.
int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    return WorldImpl::Current().AddSceneLoadedListener(std::move(listener));
}
void SceneManager::RemoveSceneLoadedListener(int id) { WorldImpl::Current().RemoveSceneLoadedListener(id); }

void SceneManager::DontDestroyOnLoad(GameObject& root) {
    // Moving a child alone would put it in a different scene from its parent, so the call is
    // refused and changes nothing.
    if (root.GetTransform().Parent()) {
        Log::Warning("DontDestroyOnLoad: '" + root.Name() + "' is not a root object; only roots can persist");
        return;
    }
    // Passing true includes inactive objects; otherwise they would keep the old scene's handle and
    // be destroyed with it at the next load.
    root.VisitHierarchy(true, [](GameObject& g) {
        g.sceneHandle_ = WorldImpl::kPersistentHandle;
        return true;
    });
}

Scene SceneManager::PersistentScene() { return WorldImpl::Current().PersistentScene(); }

}  // namespace engine
