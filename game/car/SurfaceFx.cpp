/*
 * Turns one frame's car state into a complete plan of effect switches and positions, keeping
 * nothing between calls. Decide starts from a plan with everything off, and the branch for the
 * current terrain switches on its group plus one of the right-set or wrong-set variants. Effects
 * of the terrain just left therefore go off simply by not being set again.
 */
#include "game/car/SurfaceFx.h"

#include <cmath>

namespace SurfaceFx {

namespace {

// The wrong set sits lower on stairs shoes.
Place Half(const std::string& wheelType) { return {wheelType == "StairTile" ? -0.5f : 0.0f, 0.0f}; }

}  // namespace

Plan Decide(const Inputs& in) {
    Plan p;
    // Airborne or not racing: everything off, nothing painted.
    if (in.grounded < 4 || !in.playing) return p;
    p.paint = true;
    const std::string& t = in.terrain;
    const bool right = in.right;

    if (t == "DirtTile") {
        p.on[Trails] = true;
        p.on[Dust] = right;
        p.on[WrongDust] = !right;
        if (!right) p.place[WrongDust] = Place{in.wheelType == "StairTile" ? -0.9f : -0.25f, std::nullopt};
    }

    if (t == "SnowTile") {
        p.on[PlayerSnow] = true;
        p.on[FullSnow] = right;
        p.on[HalfSnow] = !right;
        if (right)
            p.place[FullSnow] = Place{-0.15f, -0.3f};
        else
            p.place[HalfSnow] = Half(in.wheelType);
    }

    // Carried over before the water branch, which can only turn it on. A frame with fewer than
    // four wheels down returns early with Water off, and that off state comes back as the next
    // input, so the group stays off until WaterTile.
    p.on[Water] = in.waterOn;
    if (t == "WaterTile") {
        p.on[Water] = true;
        p.on[WaterFull] = right;
        p.on[WaterHalf] = !right;
        if (right)
            p.place[WaterFull] = Place{0.7f, -1.0f};
        else
            p.place[WaterHalf] = Half(in.wheelType);
    }

    if (t == "LavaTile") {
        p.on[Lava] = true;
        p.on[LavaFull] = right;
        p.on[LavaHalf] = !right;
        if (right)
            p.place[LavaFull] = Place{0.0f, -0.3f};
        else
            p.place[LavaHalf] = Half(in.wheelType);
    }
    return p;
}

// With a last z of 10, a surface at 10.4 is not fresh and one at 10.6 is. An empty last z or a
// non-finite surface z gives false.
bool FreshSnow(std::optional<float> lastZ, float surfaceZ) {
    // Tiles are metres apart; half a metre keeps one surface's own jitter out.
    return lastZ && std::isfinite(surfaceZ) && surfaceZ > *lastZ + 0.5f;
}

}  // namespace SurfaceFx
