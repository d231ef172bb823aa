#pragma once
// Scenes are named builder functions; a loaded scene is a handle plus name.
// Objects that must outlive scene loads live in the persistent scene.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct Scene {
    int handle = 0;  // 0 = no scene
    std::string name;

    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& other) const { return handle == other.handle; }
    // Root objects of this scene, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
};

using SceneBuilder = std::function<void()>;

class SceneManager {
public:
    // Registers (or replaces) the builder of a scene. The builder creates the
    // scene's objects; their Awake/OnEnable run after it returns.
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    static std::vector<std::string> SceneNames();
    static void ClearRegisteredScenes();

    // Asks for a scene; it is loaded at the start of the next frame and every
    // object of the old scene, except persistent ones, is destroyed. An
    // unknown name logs an error and changes nothing.
    static void LoadScene(std::string_view name);
    static Scene GetActiveScene();
    // The scene asked for and not yet loaded, if any.
    static std::string PendingScene();

    // Called after each scene load, with the new scene.
    static int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);

    // Moves a root object and its hierarchy into the persistent scene.
    static void DontDestroyOnLoad(GameObject& root);
    static Scene PersistentScene();
};

inline void DontDestroyOnLoad(GameObject& root) { SceneManager::DontDestroyOnLoad(root); }

}  // namespace engine
