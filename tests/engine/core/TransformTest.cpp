/*
 * Applies a series of changes to one small hierarchy and after each compares the world rotations
 * of two transforms with a product of local rotations. That product never uses a world rotation,
 * so an outdated one cannot hide in both sides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The world rotation through the chain, worked out afresh.
Quaternion Fresh(const Transform& t) {
    Quaternion q = t.LocalRotation();
    // Walks from child to root, so each parent's rotation is multiplied on the left. Normalizing
    // at every step keeps rounding errors from growing along the chain.
    for (const Transform* p = t.Parent(); p; p = p->Parent()) q = (p->LocalRotation() * q).Normalized();
    return q;
}

// Compares component by component, so q and -q count as different although they turn vectors
// alike.
bool Same(const Quaternion& a, const Quaternion& b) {
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f &&
           std::abs(a.w - b.w) < 1e-5f;
}

// A world rotation asked for again follows every kind of change above it,
// however it was made, and whichever transform of the chain changed.
TEST(TransformTest, WorldRotationFollowsEveryChangeAboveIt) {
    Engine engine;
    Transform& root = GameObject::Create("root").GetTransform();
    Transform& mid = GameObject::Create("mid", &root).GetTransform();
    Transform& leaf = GameObject::Create("leaf", &mid).GetTransform();
    Transform& other = GameObject::Create("other").GetTransform();
    other.SetRotation(Quaternion::Euler(0, 0, 90));
    leaf.SetLocalRotation(Quaternion::Euler(10, 0, 0));

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up, so their order matters: mid goes under `other` and comes back to root
    // before root looks elsewhere, otherwise that turn would not reach the leaf.
    const Change changes[] = {
        {"root's local rotation", [&] { root.SetLocalRotation(Quaternion::Euler(0, 30, 0)); }},
        {"mid's world rotation", [&] { mid.SetRotation(Quaternion::Euler(0, 0, 45)); }},
        {"root's pose at once", [&] { root.SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(20, 0, 0)); }},
        {"mid rotated", [&] { mid.Rotate({0, 15, 0}); }},
        {"mid under another parent", [&] { mid.SetParent(&other, false); }},
        {"mid under another parent, staying put", [&] { mid.SetParent(&root, true); }},
        {"root looking elsewhere", [&] { root.LookAt({5, 1, 0}, Vector3::up); }},
        {"leaf itself", [&] { leaf.SetLocalEulerAngles({0, 0, 60}); }},
    };
    for (const Change& c : changes) {
        (void)leaf.Rotation();  // asked for before the change
        c.apply();
        EXPECT_TRUE(Same(leaf.Rotation(), Fresh(leaf))) << c.what;
        EXPECT_TRUE(Same(mid.Rotation(), Fresh(mid))) << c.what;
    }
}

}  // namespace
