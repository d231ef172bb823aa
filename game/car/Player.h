#pragma once
// The car behaviour shared by the player's car (object "Player") and the
// rival (object "Car (1)").
#include "game/standings/Character.h"

class Player : public Character {
public:
    float speed = 0;  // m/s, read by the speedometer
};
