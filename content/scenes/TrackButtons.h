#pragma once
// The HUD's three wheel-set buttons and three bumper buttons. Each holder
// has one child per kind (named by the kind's terrain tag) or per obstacle
// type; the track spawner shows the children that suit the level.
#include "engine/core/Transform.h"

class LevelSpawner;

namespace content {

void BuildTrackButtons(engine::Transform& hud, LevelSpawner& ls);

}  // namespace content
