#pragma once
// Contact records: what a collision callback is told about the other party.
// Plain data; the 2D record serves code written for flat scenes.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point;       // world position of the contact
    Vector3 normal;      // pointing away from the other collider
    float separation = 0;  // negative when the shapes overlap
};

// One contact of this object with another, as delivered to OnCollision*.
// Exit records name the other party only: the shapes no longer touch.
struct Collision {
    Ref<GameObject> gameObject;  // the other party: its body's object, or its collider's without one
    Ref<Collider> collider;      // the other party's collider
    Ref<Rigidbody> rigidbody;    // its rigid body, if any
    Ref<Collider> thisCollider;  // ours, of the pair
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;  // other's velocity minus ours at the first contact (m/s)
    Vector3 impulse;           // what the solver pushed us with in the last step (N s)
};

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0;
};

struct Collision2D {
    Ref<GameObject> gameObject;  // the other party
    Ref<GameObject> otherRigidbody;  // the object of its body, if any
    std::vector<ContactPoint2D> contacts;
    Vector2 relativeVelocity;  // other's velocity minus ours (m/s)
    Vector2 impulse;           // N s
};

}  // namespace engine
