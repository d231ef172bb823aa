#pragma once
// Single-instance base of the game's controllers. Instance finds the scene's
// controller, or makes one that survives scene loads when the scene has none.
#include <mutex>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/GameWorld.h"
#include "game/core/MB.h"

template <class T>
class Singleton : public MB {
public:
    static T* Instance();

    // Held around look-up and creation so concurrent first calls could never
    // make two instances (everything runs on one thread today). Recursive: a
    // new controller's Awake may ask for itself.
    static std::recursive_mutex lockObj;
    static engine::Ref<T>& _Instance;  // a slot of GameWorld
};

template <class T>
std::recursive_mutex Singleton<T>::lockObj;

template <class T>
engine::Ref<T>& Singleton<T>::_Instance = GameWorld::Get().InstanceOf<T>();

template <class T>
T* Singleton<T>::Instance() {
    std::lock_guard<std::recursive_mutex> lock(lockObj);
    // A destroyed instance (a scene load) reads as empty through the Ref.
    if (T* live = _Instance.Get(); live && !live->IsMarkedForDestroy()) return live;
    _Instance = engine::Ref<T>(engine::FindObjectOfType<T>());
    if (_Instance) return _Instance.Get();
    // Made inactive so that the instance is stored before its Awake runs.
    engine::GameObject& go = engine::GameObject::Create(engine::ShortTypeName(typeid(T)));
    go.SetActive(false);
    T& made = go.template AddComponent<T>();
    _Instance = engine::Ref<T>(&made);
    engine::SceneManager::DontDestroyOnLoad(go);
    go.SetActive(true);
    return _Instance.Get();
}
