#pragma once
// The car behaviour shared by the player's car (object "Player") and the
// rival (object "Car (1)").
#include <string>

#include "game/standings/Character.h"

class Player : public Character {
public:
    float speed = 0;  // m/s, read by the speedometer
    // Read by the track spawner's button hints and presentation.
    bool PlayerRightWheel = false;  // the player's car has the set that suits its terrain
    std::string TileCheck;          // terrain tag under the car body
    bool hitFinish = false;         // the car has reached the finish
};
