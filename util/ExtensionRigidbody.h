#pragma once
// Freezing and gravity switches of a rigid body.
#include "engine/physics/Rigidbody.h"

namespace ExtensionRigidbody {

// Replaces a's constraints by exactly the named freezes: position along x, y,
// z and rotation about x, y, z (world axes).
void Constraints(engine::Rigidbody& a, bool isFrzPosX, bool isFrzPosY, bool isFrzPosZ, bool isFrzRotX,
                 bool isFrzRotY, bool isFrzRotZ);
// All six freezes.
void FreezeAll(engine::Rigidbody& a);
// The three position freezes only.
void FreezePos(engine::Rigidbody& a);
// The three rotation freezes only.
void FreezeRot(engine::Rigidbody& a);
// No freezes.
void None(engine::Rigidbody& a);
// Stops a's linear motion; the spin is left alone.
void V0(engine::Rigidbody& a);
// Switches gravity for a on or off.
void UseG(engine::Rigidbody& a, bool useGravity);
// Switches gravity for a off.
void NoG(engine::Rigidbody& a);

}  // namespace ExtensionRigidbody
