#pragma once
// Spawning: template copies at a placement (optionally destroyed after a
// delay, or handing back a component of a child), random scatters in a box
// with optional spacing, primitive shapes, and a one-second coloured effect.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Primitives.h"
#include "util/EnumNames.h"
#include "util/ExtensionSceneObject.h"
#include "util/Tf.h"

// How a scattered copy is turned.
enum class RotType : int32_t { Def = 0, Rnd = 1, Rot = 2 };

template <>
struct EnumNames<RotType> {
    static constexpr std::array names{"Def", "Rnd", "Rot"};
};

namespace Crt {

// A copy of goPf at tf.t with rotation tf.q under parTf, local scale tf.s,
// renamed when name is not empty. Null when the template is empty.
engine::GameObject* GoObj(const engine::Template& goPf, const Tf& tf, std::string_view name = {},
                          engine::Transform* parTf = nullptr);

template <class T = engine::GameObject>
T* Go(const engine::Template& goPf, const Tf& tf, std::string_view name = {}, engine::Transform* parTf = nullptr) {
    return ExtensionSceneObject::Gc<T>(GoObj(goPf, tf, name, parTf));
}
// As Go, destroyed after `time` seconds.
template <class T = engine::GameObject>
T* DstGo(const engine::Template& goPf, const Tf& tf, float time, std::string_view name = {},
         engine::Transform* parTf = nullptr) {
    engine::GameObject* go = GoObj(goPf, tf, name, parTf);
    if (go) engine::Object::Destroy(go, time);
    return ExtensionSceneObject::Gc<T>(go);
}
// As Go, handing back the T at the text path `childs` of the copy.
template <class T = engine::GameObject>
T* GoChild(const engine::Template& goPf, const Tf& tf, std::string_view childs, std::string_view name = {},
           engine::Transform* parTf = nullptr) {
    engine::GameObject* go = GoObj(goPf, tf, name, parTf);
    return go ? ExtensionSceneObject::Child<T>(go, childs) : nullptr;
}
template <class T = engine::GameObject>
T* DstGoChild(const engine::Template& goPf, const Tf& tf, float time, std::string_view childs,
              std::string_view name = {}, engine::Transform* parTf = nullptr) {
    engine::GameObject* go = GoObj(goPf, tf, name, parTf);
    if (!go) return nullptr;
    engine::Object::Destroy(go, time);
    return ExtensionSceneObject::Child<T>(go, childs);
}

// A primitive shape placed by tf (colour white when col is (0, 0, 0, 0)),
// then parented under parTf keeping its world placement.
engine::GameObject& Pri(engine::PrimitiveType type, const Tf& tf, const engine::Color& col = engine::Color(0, 0, 0, 0),
                        std::string_view name = {}, engine::Transform* parTf = nullptr);
// The "Main/Effect" copy at pos, tinted col, gone after a second. Parented
// under the scene's "GameController" object when there is one.
engine::GameObject* Effect(const engine::Vector3& pos, const engine::Color& col);

// One random template of goPfs at pos under parTf, turned by rt.
engine::GameObject* RndGo(const engine::Vector3& pos, const std::vector<engine::Template>& goPfs, RotType rt,
                          const engine::Quaternion& rot = engine::Quaternion::identity,
                          engine::Transform* parTf = nullptr);
// The same at a uniform point of the box with corners a and b.
engine::GameObject* RndGo(const engine::Vector3& a, const engine::Vector3& b, const std::vector<engine::Template>& goPfs,
                          RotType rt, const engine::Quaternion& rot = engine::Quaternion::identity,
                          engine::Transform* parTf = nullptr);
std::vector<engine::GameObject*> RndGos(const engine::Vector3& a, const engine::Vector3& b,
                                        const std::vector<engine::Template>& goPfs, int n, RotType rt,
                                        const engine::Quaternion& rot = engine::Quaternion::identity,
                                        engine::Transform* parTf = nullptr);
// Scatter keeping every copy at least dis from the others and from the
// objects in gos (which count toward n); gives up after 100000 draws.
std::vector<engine::GameObject*> RndGos(const engine::Vector3& a, const engine::Vector3& b,
                                        const std::vector<engine::Template>& goPfs, int n, float dis, RotType rt,
                                        const engine::Quaternion& rot = engine::Quaternion::identity,
                                        engine::Transform* parTf = nullptr);
std::vector<engine::GameObject*> RndGos(const engine::Vector3& a, const engine::Vector3& b,
                                        const std::vector<engine::GameObject*>& gos,
                                        const std::vector<engine::Template>& goPfs, int n, float dis, RotType rt,
                                        const engine::Quaternion& rot = engine::Quaternion::identity,
                                        engine::Transform* parTf = nullptr);

}  // namespace Crt
