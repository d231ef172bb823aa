#pragma once
// Short names over engine::Quaternion (unit rotations). Angles in degrees;
// Euler angles compose a turn about z first, then x, then y.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Q {

// The identity rotation.
inline constexpr engine::Quaternion O = engine::Quaternion::identity;

// Rotation for Euler angles in degrees (x pitch, y yaw, z roll); a yaw of +90
// turns (0, 0, 1) into (1, 0, 0).
engine::Quaternion Euler(const engine::Vector3& v);
engine::Quaternion Euler(float x, float y, float z);
// Rotation by angle degrees about axis (any length); identity for a zero axis.
engine::Quaternion AngAxis(float angle, const engine::Vector3& axis);
// Shortest rotation turning direction from into direction to.
engine::Quaternion FromToRot(const engine::Vector3& from, const engine::Vector3& to);
// Rotation with forward (+z) along fwd and up (+y) as close to world up as possible.
engine::Quaternion LookRot(const engine::Vector3& fwd);
// Rotation with forward (+z) along fwd and up (+y) as close to up as possible.
engine::Quaternion LookRot(const engine::Vector3& fwd, const engine::Vector3& up);
// Inverse rotation.
engine::Quaternion Inv(const engine::Quaternion& q);
// Four-component dot product.
float Dot(const engine::Quaternion& a, const engine::Quaternion& b);
// Angle in degrees between two rotations; 0 when Dot(a, b) > 0.999999, and
// q and -q are the same rotation.
float Ang(const engine::Quaternion& a, const engine::Quaternion& b);
// q / |q|; the identity when |q| is 0.
engine::Quaternion Nor(const engine::Quaternion& q);
// Componentwise interpolation the short way round, normalised; t clamped to [0, 1].
engine::Quaternion Lerp(const engine::Quaternion& a, const engine::Quaternion& b, float t);
// The same for any t.
engine::Quaternion UnLerp(const engine::Quaternion& a, const engine::Quaternion& b, float t);
// Spherical interpolation the short way round, t clamped to [0, 1].
engine::Quaternion Slerp(const engine::Quaternion& a, const engine::Quaternion& b, float t);
// The same for any t.
engine::Quaternion UnSlerp(const engine::Quaternion& a, const engine::Quaternion& b, float t);
// a turned toward b by at most d degrees (b itself when it is that close).
engine::Quaternion Rot(const engine::Quaternion& a, const engine::Quaternion& b, float d);

}  // namespace Q
