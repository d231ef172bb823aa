#pragma once
// tread --autoplay in a window: an attract mode. The autopilot plays level
// after level on screen (Play, the race, then Next after a win or Replay
// after a loss) until the window closes. Without a display --autoplay stays
// the headless race runner.
#include "engine/app/Engine.h"

// Adds the system that plays the menu and result screens and flies the
// autopilot in each race; the window run then proceeds as usual.
void AddAttractMode(engine::Engine& engine);
