#pragma once
// The racers' screen markers: the scene's marker manager, seen from the
// main camera, and a marker on each car.
#include "game/core/GameController.h"
#include "game/car/Player.h"

namespace content {

void BuildMarkers(GameController& gc, Player& player, Player& rival);
// Names at the screen edge stay off this HUD panel (by object name), once it is built.
void KeepMarkersClearOf(const char* panel);

}  // namespace content
