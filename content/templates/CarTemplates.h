#pragma once
// The car's content: both cars, the seven wheel templates, the bumpers,
// obstacle groups and hints of bumper levels, and the finish strip of speed
// mode. Scenes and tile templates call these builders.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

class Player;
class LevelSpawner;

namespace content {

// Registers "Using_Wheels/..." (seven wheel sets).
void RegisterWheelTemplates();
// Registers "Obstacles/WoodParent", "Obstacles/MudParent", "Obstacles/Cement"
// (one lane's obstacle group each) and "Obstacles/BumperHint".
void RegisterObstacleTemplates();

// One car with the structure the car behaviour expects (wheel holders at
// child index 2, physics wheels, wheel and body sensors, bumpers, feedback
// labels, effects and a name label), standing at lane x. Named "Player" or
// "Car (1)" for its role.
Player& BuildCar(const std::string& name, float x, const engine::Color& body, const std::string& label);
// Both cars; the rival knows the player's car.
struct Cars {
    Player* player = nullptr;
    Player* rival = nullptr;
};
// Both wear `skins` (the shop's order) as CarTextures.
Cars BuildCars(const engine::Color& playerColor, const engine::Color& rivalColor,
               const std::vector<std::shared_ptr<engine::Texture2D>>& skins);

// Ties the spawner's wheel and bumper buttons to the player's car: each
// calls the car's operation of its kind and gets its green background.
void WireCarButtons(LevelSpawner& ls, Player& player);

// The speedometer of the player's car on the HUD: a gauge whose fill and
// needle the car moves.
void BuildSpeedometer(engine::Transform& hud, Player& player);

// An obstacle group of kind 0 wood, 1 metal (mud), 2 rock (cement) in a
// lane at x, centred at local z under `parent`, with its hint sign ahead.
engine::GameObject& BuildObstacleGroup(int kind, engine::Transform& parent, float x, float z);

// The speed-mode finish under `section` (the finish section of a finish
// tile, local z from 0 along +z): the finish line, a "CollideToBrake" zone
// and the multiplier tiles "1" .. "10". Returns the strip's length.
float BuildSpeedFinish(engine::Transform& section);
inline constexpr float kMultiTileLength = 9.0f;

}  // namespace content
