#pragma once
// The "Main" scene's screens as a player sees them: the start menu (name,
// play, shop, settings, level bar), the race HUD (clock, standings, level
// bar, speedometer, pause, the wheel-button tray, the countdown), the coin
// counter, the pause panel, the three result screens and the car shop, on
// one canvas with the screen controller and the key and gamepad controls.
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"

class Player;

namespace content::ui {

// Builds the canvas and every screen; the shop paints `player`.
void BuildScreens(Player& player);

// A frames-per-second readout in the corner of the screens built from now
// on (the program's --fps).
void SetShowFps(bool on);

// The tray the wheel and bumper buttons sit in (a row at the bottom in
// portrait, a column at the right in landscape); null before BuildScreens.
engine::Transform* WheelTray();

// The nine car skins the shop sells, in shop order (the cars' CarTextures).
std::vector<std::shared_ptr<engine::Texture2D>> CarSkins();

}  // namespace content::ui
