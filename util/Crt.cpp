/*
 * Builds scene objects from templates or primitive shapes, places them, and returns plain pointers
 * or references to them. The random builders stack up: RndGos repeats RndGo, which picks a
 * template, a rotation and, in its two-corner form, a point. A template that yields no copy gives
 * null from the single builders and is left out of the lists.
 */
#include "util/Crt.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "util/Q.h"
#include "util/Rnd.h"

namespace Crt {

engine::GameObject* GoObj(const engine::Template& goPf, const Tf& tf, std::string_view name,
                          engine::Transform* parTf) {
    engine::Ref<engine::GameObject> copy = engine::Instantiate(goPf, tf.t, tf.q(), parTf);
    if (!copy) return nullptr;
    // Instantiate takes only position and rotation, so the scale is set afterwards, relative to
    // the parent.
    copy->GetTransform().SetLocalScale(tf.s);
    // An empty name keeps whatever name the copy already has.
    if (!name.empty()) copy->SetName(std::string(name));
    return copy.Get();
}

engine::GameObject& Pri(engine::PrimitiveType type, const Tf& tf, const engine::Color& col, std::string_view name,
                        engine::Transform* parTf) {
    const engine::Color unset(0, 0, 0, 0);
    // All-zero colour stands for not given, so a caller asking for fully transparent black gets
    // white.
    engine::GameObject& go = engine::Primitives::Create(type, std::string(name), col == unset ? engine::Color::white : col);
    engine::Transform& t = go.GetTransform();
    t.SetPosition(tf.t);
    t.SetRotation(tf.q());
    t.SetLocalScale(tf.s);
    // Attached last, after the placement above was made in world space.
    if (parTf) t.SetParent(parTf, true);
    return go;
}

engine::GameObject* Effect(const engine::Vector3& pos, const engine::Color& col) {
    const engine::Template tpl = engine::Resources::Load("Main/Effect");
    engine::GameObject* holder = engine::GameObject::Find("GameController");
    // Without a GameController in the scene the effect is created with no parent.
    engine::Ref<engine::GameObject> copy = engine::Instantiate(tpl, pos, engine::Quaternion::identity,
                                                               holder ? &holder->GetTransform() : nullptr);
    if (!copy) return nullptr;
    ExtensionSceneObject::RenMatCol(copy.Get(), col);
    // Destruction is already scheduled here, so callers should not hold on to the returned
    // pointer.
    engine::Object::Destroy(copy.Get(), 1.0f);
    return copy.Get();
}

engine::GameObject* RndGo(const engine::Vector3& pos, const std::vector<engine::Template>& goPfs, RotType rt,
                          const engine::Quaternion& rot, engine::Transform* parTf) {
    // Rnd::List needs something to pick from, so an empty list stops here with a log entry.
    if (goPfs.empty()) {
        engine::Log::Error("Crt.RndGo: no templates to choose from");
        return nullptr;
    }
    const engine::Template tpl = Rnd::List(goPfs);
    engine::Quaternion turn = rot;
    // The given rot is used only when rt is neither Rnd nor Def.
    if (rt == RotType::Rnd) turn = Q::Euler(0, Rnd::Ang(), 0);
    engine::Ref<engine::GameObject> copy;
    if (rt == RotType::Def && tpl.Info()) {
        // The rotation the template declares: placed once, as built.
        copy = engine::Instantiate(tpl, pos, tpl.Info()->rotation);
    } else {
        // Built at the root first, so Def reads the template's own world rotation.
        copy = engine::Instantiate(tpl);
        if (!copy) return nullptr;
        engine::Transform& t = copy->GetTransform();
        t.SetPositionAndRotation(pos, rt == RotType::Def ? t.Rotation() : turn);
    }
    if (!copy) return nullptr;
    if (parTf) copy->GetTransform().SetParent(parTf, true);
    return copy.Get();
}

engine::GameObject* RndGo(const engine::Vector3& a, const engine::Vector3& b, const std::vector<engine::Template>& goPfs,
                          RotType rt, const engine::Quaternion& rot, engine::Transform* parTf) {
    return RndGo(Rnd::Pos(a, b), goPfs, rt, rot, parTf);
}

std::vector<engine::GameObject*> RndGos(const engine::Vector3& a, const engine::Vector3& b,
                                        const std::vector<engine::Template>& goPfs, int n, RotType rt,
                                        const engine::Quaternion& rot, engine::Transform* parTf) {
    std::vector<engine::GameObject*> out;
    // Zero or negative n gives an empty list, and failed copies make it shorter than n.
    for (int i = 0; i < n; ++i)
        if (engine::GameObject* go = RndGo(a, b, goPfs, rt, rot, parTf)) out.push_back(go);
    return out;
}

std::vector<engine::GameObject*> RndGos(const engine::Vector3& a, const engine::Vector3& b,
                                        const std::vector<engine::Template>& goPfs, int n, float dis, RotType rt,
                                        const engine::Quaternion& rot, engine::Transform* parTf) {
    // No existing objects are passed, so all n places go to new ones.
    return RndGos(a, b, {}, goPfs, n, dis, rt, rot, parTf);
}

std::vector<engine::GameObject*> RndGos(const engine::Vector3& a, const engine::Vector3& b,
                                        const std::vector<engine::GameObject*>& gos,
                                        const std::vector<engine::Template>& goPfs, int n, float dis, RotType rt,
                                        const engine::Quaternion& rot, engine::Transform* parTf) {
    // Existing objects count toward n: with 3 in gos and n = 10, at most 7 are added.
    std::vector<engine::Vector3> taken;
    for (engine::GameObject* go : gos)
        if (go) taken.push_back(go->GetTransform().Position());
    std::vector<engine::GameObject*> out;
    // Caps the draws, because a box too small for n points spaced dis apart would otherwise loop
    // forever; the result may then fall short.
    constexpr int kMostDraws = 100000;
    for (int attempt = 0; attempt < kMostDraws && static_cast<int>(taken.size()) < n; ++attempt) {
        const engine::Vector3 p = Rnd::Pos(a, b);
        bool free = true;
        // The test is strict, so a point exactly dis away is accepted.
        for (const engine::Vector3& q : taken)
            if (engine::Vector3::Distance(p, q) < dis) {
                free = false;
                break;
            }
        if (!free) continue;
        // The place is taken before building, so a failed copy still uses up one of the n.
        taken.push_back(p);
        if (engine::GameObject* go = RndGo(p, goPfs, rt, rot, parTf)) out.push_back(go);
    }
    return out;
}

}  // namespace Crt
