#pragma once
// The surface effects of a car: dust and tyre trails on dirt, snow spray,
// water splashes, lava sparks and smoke (one look for the right wheel set,
// a heavier one for the wrong set), the snow tracks' brush, and the anti-stuck
// rays on the physics wheels.
#include "engine/core/GameObject.h"

class Player;

namespace content {

// Hangs the effects under `car`, puts the car as child 0 of a new object
// (named after the car, " Parent") with a follower as child 1, and gives that
// object the car's WheekTrack and PlayerParent. `snowLook` carries the snow
// material the tracks are painted for. Returns the parent.
engine::GameObject& MountSurfaceEffects(Player& car, engine::GameObject& snowLook);

// An inactive object whose renderer holds the shared snow material.
engine::GameObject& BuildSnowLook();

}  // namespace content
