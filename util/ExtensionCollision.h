#pragma once
// The scene-object shortcuts on contact records, 3D and 2D: each applies to
// the other party of the contact (the operation set is in ExtensionFamily.h).
#include "engine/physics/Collision.h"
#include "util/ExtensionFamily.h"

namespace ext {
template <>
struct Receiver<engine::Collision> {
    static engine::GameObject* Of(const engine::Collision& a) { return a.gameObject.Get(); }
};
template <>
struct Receiver<engine::Collision2D> {
    static engine::GameObject* Of(const engine::Collision2D& a) { return a.gameObject.Get(); }
};
}  // namespace ext

using ExtensionCollision = ext::Family<engine::Collision>;
using ExtensionCollision2D = ext::Family<engine::Collision2D>;
