#pragma once
// What a player sees of the road ahead of a car: the next tile its nose has
// not reached yet, and how long until it gets there at its speed.
#include <limits>

class Player;

struct RoadAhead {
    int kind = -1;  // terrain kind of the next tile; -1 none left before the finish
    float seconds = std::numeric_limits<float>::infinity();  // until the nose is on it
};

RoadAhead LookAhead(Player& car);
