/*
 * Builds scene objects and answers questions about the tree they form. The world owns each object
 * and the object owns its components, while parent and child links belong to the Transform, so
 * activity checks and walks go through it. Creation, activation and searches work on the current
 * world, which is told of new components and of changes to the active switch.
 */
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/internal/WorldImpl.h"
#include "engine/log/Log.h"

namespace engine {

GameObject::GameObject(std::string name) { SetName(std::move(name)); }
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return CreateInternal(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject& GameObject::CreateInternal(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    WorldImpl& world = WorldImpl::Current();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& go = *owned;
    go.sceneHandle_ = world.ActiveScene().handle;
    transform->gameObject_ = &go;
    // typeid of the dereferenced pointer gives the dynamic type, so a Transform subclass passed in
    // by CreateWith is recorded as itself.
    transform->typeId_ = TypeIdOf(typeid(*transform));
    go.transform_ = transform.get();
    go.components_.push_back(std::move(transform));
    world.Adopt(std::move(owned));
    if (parent) go.transform_->SetParent(parent, false);
    // Announced last, so the world sees the Transform with its owner, type id and parent already
    // in place.
    world.OnComponentAdded(*go.transform_);
    return go;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    component->typeId_ = TypeIdOf(typeid(*component));
    // Taken before the move empties the pointer; the component itself stays at the same address.
    Component& c = *component;
    components_.push_back(std::move(component));
    WorldImpl::Current().OnComponentAdded(c);
    return c;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
        if (!t->GetGameObject().activeSelf_) return false;
    }
    return true;
}

// Flips only this object's own switch: under an inactive parent, ActiveInHierarchy() stays false
// even after SetActive(true).
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    WorldImpl::Current().RefreshSubtree(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject '" + Name() + "': layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    transform_->NoteLayerChange();
}

Scene GameObject::GetScene() const {
    WorldImpl& w = WorldImpl::Current();
    return {sceneHandle_, w.SceneName(sceneHandle_)};
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    // Explicit stack: deep hierarchies must not exhaust the call stack.
    std::vector<GameObject*> stack{this};
    bool first = true;
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // The starting object is judged by its whole parent chain; later ones need only their own
        // switch, because they are reached only through active parents.
        if (!includeInactive && (first ? !go->ActiveInHierarchy() : !go->activeSelf_)) {
            first = false;
            continue;
        }
        first = false;
        if (!visit(*go)) return;
        const auto& children = go->transform_->Children();
        // Pushed in reverse so the first child is popped first: children A, B go on as B, A, and
        // A's subtree is finished before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
    }
}

GameObject* ParentObjectOf(const GameObject& go) {
    Transform* p = go.GetTransform().Parent();
    return p ? &p->GetGameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    WorldImpl& w = WorldImpl::Current();
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (auto& go : w.Objects()) {
            if (go->Name() == nameOrPath && go->ActiveInHierarchy() && !go->IsMarkedForDestroy()) return go.get();
        }
        return nullptr;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (auto& go : w.Objects()) {
        // "Canvas/Hud/Coin" splits into root "Canvas" and rest "Hud/Coin". Several roots may share
        // the name, so a failed lookup under one moves on to the next.
        if (go->transform_->Parent() || go->Name() != rootName) continue;
        if (Transform* t = go->transform_->Find(rest); t && t->GetGameObject().ActiveInHierarchy()) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& go : WorldImpl::Current().Objects()) {
        if (go->tag_ == tag && go->ActiveInHierarchy()) return go.get();
    }
    return nullptr;
}

// Matches keep the world's object order, so the first is the one FindWithTag would return; no
// match gives an empty vector.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : WorldImpl::Current().Objects()) {
        if (go->tag_ == tag && go->ActiveInHierarchy()) out.push_back(go.get());
    }
    return out;
}

}  // namespace engine
