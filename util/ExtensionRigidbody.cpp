/*
 * Sets a body's freezes, velocity and gravity switch. The four freeze presets all go through
 * Constraints, which hands over one complete mask, so presets replace each other: FreezePos after
 * FreezeRot leaves the rotations free.
 */
#include "util/ExtensionRigidbody.h"

namespace ExtensionRigidbody {

using engine::RigidbodyConstraints;

void Constraints(engine::Rigidbody& a, bool isFrzPosX, bool isFrzPosY, bool isFrzPosZ, bool isFrzRotX,
                 bool isFrzRotY, bool isFrzRotZ) {
    // Starting from None is what makes a false argument release a freeze that was set earlier.
    // With only isFrzPosX and isFrzRotZ true, the mask ends as FreezePositionX | FreezeRotationZ.
    RigidbodyConstraints set = RigidbodyConstraints::None;
    if (isFrzPosX) set = set | RigidbodyConstraints::FreezePositionX;
    if (isFrzPosY) set = set | RigidbodyConstraints::FreezePositionY;
    if (isFrzPosZ) set = set | RigidbodyConstraints::FreezePositionZ;
    if (isFrzRotX) set = set | RigidbodyConstraints::FreezeRotationX;
    if (isFrzRotY) set = set | RigidbodyConstraints::FreezeRotationY;
    if (isFrzRotZ) set = set | RigidbodyConstraints::FreezeRotationZ;
    a.SetConstraints(set);
}

void FreezeAll(engine::Rigidbody& a) { Constraints(a, true, true, true, true, true, true); }
void FreezePos(engine::Rigidbody& a) { Constraints(a, true, true, true, false, false, false); }
void FreezeRot(engine::Rigidbody& a) { Constraints(a, false, false, false, true, true, true); }
void None(engine::Rigidbody& a) { Constraints(a, false, false, false, false, false, false); }
void V0(engine::Rigidbody& a) { a.SetVelocity(engine::Vector3::zero); }
void UseG(engine::Rigidbody& a, bool useGravity) { a.SetUseGravity(useGravity); }
void NoG(engine::Rigidbody& a) { UseG(a, false); }

}  // namespace ExtensionRigidbody
