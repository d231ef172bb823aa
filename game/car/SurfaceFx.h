#pragma once
// Which of a car's surface effects show, and where, from the terrain of the
// last wheel-set verdict and whether the set suits it. WheekTrack gathers
// the inputs each frame and applies the plan to its effect objects.
#include <array>
#include <optional>
#include <string>

namespace SurfaceFx {

// The effect objects of one car (Trails is both dirt tyre trails, Dust both
// right-set dusts, WrongDust both wrong-set dusts).
enum Fx { Trails, Dust, WrongDust, PlayerSnow, FullSnow, HalfSnow, Water, WaterFull, WaterHalf, Lava, LavaFull,
          LavaHalf, kCount };

// A new local place of an effect: y, and z when it changes; x is kept.
struct Place {
    float y = 0;
    std::optional<float> z;
};

struct Inputs {
    bool playing = false;       // the game state is Playing
    int grounded = 0;           // the car's isGrounded (four wheels down: 4)
    bool right = false;         // the car's isRightWheel
    std::string wheelType;      // the terrain tag the mounted set suits
    std::string terrain;        // the car's TileType
    bool waterOn = false;       // the Water group as it is now (other terrains keep it)
};

struct Plan {
    std::array<bool, kCount> on{};
    std::array<std::optional<Place>, kCount> place{};
    // Tracks are painted into snow only while the effects run at all.
    bool paint = false;
};

Plan Decide(const Inputs& in);

// Every snow tile maps the same texture coordinates onto the splat map, so a
// tile further down the road would show the ruts of the one before. The map
// starts afresh when a stroke lands on a surface further on than the last
// one painted (`lastZ`: its z, empty before the first stroke); a stroke on
// the same or an earlier surface (the car behind) paints as it is.
bool FreshSnow(std::optional<float> lastZ, float surfaceZ);

}  // namespace SurfaceFx
