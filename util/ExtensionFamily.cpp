/*
 * Does the scene-graph work behind the family templates on plain pointers that may be null.
 * Lookups answer a missing object with null, an empty list or the fallback, so one result can be
 * fed straight into the next helper. Need and NeedRb are the checks that log an absent object or
 * body. An index path is first parsed from text and then walked one level at a time.
 */
#include "util/ExtensionFamily.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "util/ExtensionRigidbody.h"
#include "util/Mat.h"

namespace ext {

// "12/3" gives {12, 3}. Anything that is not a digit merely separates, so "-1" reads as 1. Text
// without digits gives an empty path, which ChildTf resolves to its starting transform.
std::vector<int> ParsePath(std::string_view path) {
    std::vector<int> out;
    size_t i = 0;
    while (i < path.size()) {
        // The cast matters: isdigit is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        if (!std::isdigit(static_cast<unsigned char>(path[i]))) {
            ++i;
            continue;
        }
        long long value = 0;
        while (i < path.size() && std::isdigit(static_cast<unsigned char>(path[i]))) {
            // An index past any real child count still reads as "no such child".
            value = std::min<long long>(value * 10 + (path[i] - '0'), 1LL << 31);
            ++i;
        }
        // The running value is held at 2^31, so a long digit run cannot overflow; this second
        // limit makes it fit an int.
        out.push_back(static_cast<int>(std::min<long long>(value, 0x7fffffff)));
    }
    return out;
}

namespace impl {

// Hands go back unchanged, so a caller can check, log and use it in one expression.
engine::GameObject* Need(engine::GameObject* go, const char* member) {
    if (!go) engine::Log::Error(std::string(member) + ": the object is missing");
    return go;
}

engine::Transform* ParentTf(engine::GameObject* go, int levels) {
    if (!go) return nullptr;
    engine::Transform* tf = go->GetTransform().Parent();
    // levels counts from the direct parent: 0 is the parent, 1 the grandparent. Running past the
    // root gives null without a log entry.
    for (int i = 0; tf && i < levels; ++i) tf = tf->Parent();
    return tf;
}

engine::Transform* ChildTf(engine::Transform* from, const std::vector<int>& path) {
    engine::Transform* tf = from;
    // {0, 2} means child 0 of from, then child 2 of that child. One bad index ends the whole walk
    // with null.
    for (int index : path) {
        if (!tf) return nullptr;
        if (index < 0 || index >= tf->ChildCount()) {
            engine::Log::Error("Child: '" + tf->GetGameObject().Name() + "' has no child " + std::to_string(index));
            return nullptr;
        }
        tf = tf->GetChild(index);
    }
    return tf;
}

engine::Transform* SiblingTf(engine::GameObject* go, int sibling) {
    if (!go) return nullptr;
    engine::Transform* parent = go->GetTransform().Parent();
    if (!parent) {
        engine::Log::Error("Sibling: '" + go->Name() + "' has no parent");
        return nullptr;
    }
    // The index counts all children of the parent, the object itself included, so the result can
    // be the object it started from.
    return ChildTf(parent, {sibling});
}

std::vector<engine::Transform*> ChildTfs(engine::GameObject* go) {
    if (!go) return {};
    return go->GetTransform().Children();
}

void SetActive(engine::Transform* tf, bool active, const char* member) {
    if (Need(tf ? &tf->GetGameObject() : nullptr, member)) tf->GetGameObject().SetActive(active);
}

std::vector<std::shared_ptr<engine::Material>> MatLis(engine::GameObject* go) {
    std::vector<std::shared_ptr<engine::Material>> out;
    if (!go) return out;
    // The same composition as Gca in the header: own renderers first, then the in-children search.
    // Callers must allow for a material that is listed more than once.
    std::vector<engine::Renderer*> renderers = go->GetComponents<engine::Renderer>();
    if (renderers.empty()) {
        renderers = go->GetComponentsInChildren<engine::Renderer>();
    } else {
        auto below = go->GetComponentsInChildren<engine::Renderer>();
        renderers.insert(renderers.end(), below.begin(), below.end());
    }
    for (engine::Renderer* r : renderers)
        for (const auto& m : r->GetMaterials()) out.push_back(m);
    return out;
}

std::vector<std::shared_ptr<engine::Material>> MatLisTransparent(engine::GameObject* go) {
    auto list = MatLis(go);
    // Switches the materials themselves, not copies made here. Null entries are skipped but stay
    // in the returned list.
    for (const auto& m : list)
        if (m) Mat::RenMode(*m, RenderingMode::Transparent);
    return list;
}

engine::Color UiCol(engine::GameObject* go, const engine::Color& fallback) {
    if (!go) return fallback;
    // The first kind found decides, in the order Image, Text, TextLabel.
    if (auto* image = go->GetComponent<engine::Image>()) return image->GetColor();
    if (auto* text = go->GetComponent<engine::Text>()) return text->GetColor();
    if (auto* label = go->GetComponent<engine::TextLabel>()) return label->color;
    return fallback;
}

void DestroyAt(const std::vector<engine::GameObject*>& gos, int sta, int end) {
    const int count = static_cast<int>(gos.size());
    // The range is half open. With 5 objects, sta = 1 and end = -1 destroy indices 1 to 4; a
    // negative sta counts as 0, and sta at or past end destroys nothing.
    if (end < 0 || end > count) end = count;
    for (int i = std::max(sta, 0); i < end; ++i) engine::Object::Destroy(gos[i]);
}

engine::Rigidbody* Rb(engine::GameObject* go) { return go ? go->GetComponent<engine::Rigidbody>() : nullptr; }

void TfLookAt(engine::GameObject* go, const engine::Vector3& pos, const engine::Vector3& up) {
    if (Need(go, "TfLookAt")) go->GetTransform().LookAt(pos, up);
}

namespace {
// Null also arrives here when the object itself was missing; Family::Rb has then already logged
// that through Need.
engine::Rigidbody* NeedRb(engine::Rigidbody* rb) {
    if (!rb) engine::Log::Error("Rb: the object has no rigid body");
    return rb;
}
}  // namespace

void RbConstraints(engine::Rigidbody* rb, bool px, bool py, bool pz, bool rx, bool ry, bool rz) {
    if (NeedRb(rb)) ExtensionRigidbody::Constraints(*rb, px, py, pz, rx, ry, rz);
}
void RbFreezeAll(engine::Rigidbody* rb) {
    if (NeedRb(rb)) ExtensionRigidbody::FreezeAll(*rb);
}
void RbFreezePos(engine::Rigidbody* rb) {
    if (NeedRb(rb)) ExtensionRigidbody::FreezePos(*rb);
}
void RbFreezeRot(engine::Rigidbody* rb) {
    if (NeedRb(rb)) ExtensionRigidbody::FreezeRot(*rb);
}
void RbNone(engine::Rigidbody* rb) {
    if (NeedRb(rb)) ExtensionRigidbody::None(*rb);
}
void RbV0(engine::Rigidbody* rb) {
    if (NeedRb(rb)) ExtensionRigidbody::V0(*rb);
}
void RbUseG(engine::Rigidbody* rb, bool useGravity) {
    if (NeedRb(rb)) ExtensionRigidbody::UseG(*rb, useGravity);
}

}  // namespace impl
}  // namespace ext
