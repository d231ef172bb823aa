#pragma once
// The HUD's three wheel-set buttons and three bumper buttons. Each holder
// has one child per kind (named by the kind's terrain tag) or per obstacle
// type (first child of each: its green background); the track spawner
// shows the children that suit the level, a click mounts the kind's wheel
// set or bumper on the player's car. Call after the spawner knows PlayerOb.
#include "engine/core/Transform.h"

class LevelSpawner;

namespace content {

void BuildTrackButtons(engine::Transform& hud, LevelSpawner& ls);

}  // namespace content
