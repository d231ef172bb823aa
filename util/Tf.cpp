/*
 * Converts between a stored placement and the quaternions and matrices needed to apply it.
 * Orientation is kept only as Euler angles, so a quaternion passed in is reduced to angles and q()
 * rebuilds a rotation from them on each call. Pnt and InvPnt compose a fresh TRS matrix every
 * time, so changes to the fields take effect at once.
 */
#include "util/Tf.h"

#include "engine/math/Matrix4x4.h"
#include "util/Q.h"

Tf::Tf(const engine::Vector3& t) : t(t) {}
Tf::Tf(const engine::Vector3& t, const engine::Vector3& r) : t(t), r(r) {}
Tf::Tf(const engine::Vector3& t, const engine::Quaternion& r) : t(t), r(r.EulerAngles()) {}
Tf::Tf(const engine::Vector3& t, const engine::Vector3& r, const engine::Vector3& s) : t(t), r(r), s(s) {}
Tf::Tf(const engine::Vector3& t, const engine::Quaternion& r, const engine::Vector3& s)
    : t(t), r(r.EulerAngles()), s(s) {}

engine::Quaternion Tf::q() const { return Q::Euler(r); }

void Tf::Set(const engine::Vector3& newT, const engine::Vector3& newR, const engine::Vector3& newS) {
    t = newT;
    r = newR;
    s = newS;
}

engine::Vector3 Tf::Pnt(const Tf& tf, const engine::Vector3& pos) {
    // The matrix scales first, then rotates, then translates.
    return engine::Matrix4x4::TRS(tf.t, tf.q(), tf.s).MultiplyPoint3x4(pos);
}

engine::Vector3 Tf::InvPnt(const Tf& tf, const engine::Vector3& pos) {
    return engine::Matrix4x4::TRS(tf.t, tf.q(), tf.s).Inverse().MultiplyPoint3x4(pos);
}

engine::Vector3 Tf::Dir(const engine::Quaternion& rot, const engine::Vector3& dir) { return rot * dir; }

engine::Vector3 Tf::Dir(const engine::Vector3& rot, const engine::Vector3& dir) { return Q::Euler(rot) * dir; }

engine::Vector3 Tf::Rot(const engine::Quaternion& rot, const engine::Vector3& pos) {
    return engine::Matrix4x4::Rotate(rot).MultiplyPoint3x4(pos);
}

engine::Vector3 Tf::Rot(const engine::Vector3& rot, const engine::Vector3& pos) { return Rot(Q::Euler(rot), pos); }

engine::Vector3 Tf::RotAround(const Tf& tf, const engine::Vector3& pnt, const engine::Vector3& axis, float ang) {
    // Rotates the offset from pnt, then adds pnt back: tf.t = (2, 0, 0) turned 180 degrees about y
    // through (1, 0, 0) has offset (1, 0, 0), which becomes (-1, 0, 0) and lands on (0, 0, 0).
    return pnt + Q::AngAxis(ang, axis) * (tf.t - pnt);
}

engine::Quaternion Tf::LookAt(const engine::Vector3& pos, const engine::Vector3& tar) { return Q::LookRot(tar - pos); }
