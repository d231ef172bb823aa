#pragma once
// The settings panel: a row per persisted value the game controller holds
// (level, coins, diamonds, score, name, skin, vibration, marker style and
// the player's colour), the sound switch and volume, and Save, Clear and
// Done. Reached from the menu's and the pause panel's settings buttons.
#include "engine/core/Transform.h"

namespace content::ui {
void BuildSettingsPanel(engine::Transform& canvasRoot);
}
