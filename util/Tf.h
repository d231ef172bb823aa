#pragma once
// A placement record: position, orientation as Euler angles (degrees) and
// scale. Tf is a reference type: it is shared, not copied, when passed
// around, so hold it by std::shared_ptr or pass it by reference. Copying is
// disabled to keep two holders from drifting apart silently.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Tf {
public:
    // Position (0, 0, 0), angles (0, 0, 0), scale (1, 1, 1).
    Tf() = default;
    // At t, angles (0, 0, 0), scale (1, 1, 1).
    explicit Tf(const engine::Vector3& t);
    // At t with the Euler angles r (degrees), scale (1, 1, 1).
    Tf(const engine::Vector3& t, const engine::Vector3& r);
    // At t with the Euler angles of rotation r (each in [0, 360)), scale (1, 1, 1).
    Tf(const engine::Vector3& t, const engine::Quaternion& r);
    Tf(const engine::Vector3& t, const engine::Vector3& r, const engine::Vector3& s);
    Tf(const engine::Vector3& t, const engine::Quaternion& r, const engine::Vector3& s);

    Tf(const Tf&) = delete;
    Tf& operator=(const Tf&) = delete;
    Tf(Tf&&) = default;
    Tf& operator=(Tf&&) = default;

    engine::Vector3 t{0, 0, 0};  // position
    engine::Vector3 r{0, 0, 0};  // orientation, Euler angles in degrees
    engine::Vector3 s{1, 1, 1};  // scale

    // The rotation Q::Euler(r), computed on every read.
    engine::Quaternion q() const;
    // Overwrites all three fields.
    void Set(const engine::Vector3& t, const engine::Vector3& r, const engine::Vector3& s);

    // Local point to world: tf.t + tf.q (tf.s * pos), through the TRS matrix.
    static engine::Vector3 Pnt(const Tf& tf, const engine::Vector3& pos);
    // World point to local, through the inverse TRS matrix; a zero scale
    // component has no inverse and gives (0, 0, 0).
    static engine::Vector3 InvPnt(const Tf& tf, const engine::Vector3& pos);
    // rot * dir.
    static engine::Vector3 Dir(const engine::Quaternion& rot, const engine::Vector3& dir);
    // Q::Euler(rot) * dir, rot in degrees.
    static engine::Vector3 Dir(const engine::Vector3& rot, const engine::Vector3& dir);
    // pos rotated about the origin through the rotation matrix of rot.
    static engine::Vector3 Rot(const engine::Quaternion& rot, const engine::Vector3& pos);
    // The same with Q::Euler(rot), rot in degrees.
    static engine::Vector3 Rot(const engine::Vector3& rot, const engine::Vector3& pos);
    // tf.t turned by ang degrees about the line through pnt along axis; tf is not changed.
    static engine::Vector3 RotAround(const Tf& tf, const engine::Vector3& pnt, const engine::Vector3& axis,
                                     float ang);
    // Rotation looking from pos toward tar.
    static engine::Quaternion LookAt(const engine::Vector3& pos, const engine::Vector3& tar);
};
