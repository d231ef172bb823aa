// Which surface effects show, and where, and the anti-stuck rays: rules
// without a scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/car/AntiStuckSystem.h"
#include "game/car/SurfaceFx.h"

using namespace SurfaceFx;

namespace {

// The one-letter names let a row of the tables below read as terrain, verdict and fitted set, as
// in Racing(S, false, ST). ST stands apart as the set that lowers several effects.
const std::string B = "BlackTile", D = "DirtTile", S = "SnowTile", L = "LavaTile", W = "WaterTile",
                  ST = "StairTile";

// Writes the switched-on effects as one string in index order, so a single comparison catches a
// missing effect as well as an unexpected one. An expected string must therefore name its effects
// in the order of the table below: "Trails Dust", not "Dust Trails".
std::string OnList(const Plan& p) {
    // A name belongs to the effect with the same index. If kCount grows without a new name here,
    // the last pointers are null, and appending one to a string is undefined behaviour.
    static const char* names[kCount] = {"Trails", "Dust",      "WrongDust", "PlayerSnow", "FullSnow", "HalfSnow",
                                        "Water",  "WaterFull", "WaterHalf", "Lava",       "LavaFull", "LavaHalf"};
    std::string out;
    for (int i = 0; i < kCount; ++i)
        if (p.on[static_cast<size_t>(i)]) out += std::string(out.empty() ? "" : " ") + names[i];
    return out;
}

// The common starting point: playing, with a ground count of four. Tests that need another state
// change one field of the result, and fields not set here keep the defaults of Inputs.
Inputs Racing(const std::string& terrain, bool right, const std::string& wheelType, bool waterOn = false) {
    Inputs in;
    in.playing = true;
    in.grounded = 4;
    in.terrain = terrain;
    in.right = right;
    in.wheelType = wheelType;
    in.waterOn = waterOn;
    return in;
}

}  // namespace

// The rows cover each terrain with a right and a wrong set. Water asked for by waterOn is added to
// whatever the terrain itself shows, as the snow row with "Water" at its end checks.
TEST(SurfaceFxTest, EffectsByTerrainAndVerdict) {
    struct Case {
        Inputs in;
        std::string on;
    } cases[] = {
        {Racing(D, true, D), "Trails Dust"},
        {Racing(D, false, B), "Trails WrongDust"},
        {Racing(S, true, S), "PlayerSnow FullSnow"},
        {Racing(S, false, ST), "PlayerSnow HalfSnow"},
        {Racing(W, true, W), "Water WaterFull"},
        {Racing(W, false, B), "Water WaterHalf"},
        {Racing(L, true, L), "Lava LavaFull"},
        {Racing(L, false, S), "Lava LavaHalf"},
        {Racing(B, true, B), ""},
        {Racing("", false, B), ""},             // no verdict yet
        {Racing(B, true, B, true), "Water"},    // leaving water keeps the group as it was
        {Racing(S, false, B, true), "PlayerSnow HalfSnow Water"},
    };
    for (const Case& k : cases) {
        const Plan p = Decide(k.in);
        EXPECT_EQ(OnList(p), k.on) << k.in.terrain << " right=" << k.in.right << " set=" << k.in.wheelType;
        // Painting does not depend on an effect being shown: the black-tile row lists nothing and
        // must still paint.
        EXPECT_TRUE(p.paint);
    }
}

// Both inputs have waterOn set, so the rule that keeps the water group must give way once the game
// is paused or the car is off the ground.
TEST(SurfaceFxTest, PausedOrAirborneTurnsEverythingOffAndPaintsNothing) {
    Inputs paused = Racing(S, true, S, true);
    paused.playing = false;
    Inputs airborne = Racing(D, false, ST, true);
    // Three is the nearest count below four, so this row pins the limit: one contact missing
    // already counts as airborne.
    airborne.grounded = 3;
    for (const Inputs& in : {paused, airborne}) {
        const Plan p = Decide(in);
        EXPECT_EQ(OnList(p), "");
        EXPECT_FALSE(p.paint);
        for (const auto& place : p.place) EXPECT_FALSE(place.has_value());
    }
}

// An effect's place always has a y here but may leave z out, which means the effect keeps the z it
// has. The two dust rows expect that.
TEST(SurfaceFxTest, PlacesOfTheEffectsBySet) {
    struct Case {
        Inputs in;
        Fx fx;
        float y;
        float z;  // NAN: z kept
    } cases[] = {
        {Racing(S, false, B), HalfSnow, 0, 0},        // a wrong set on snow
        {Racing(S, false, ST), HalfSnow, -0.5f, 0},   // stairs shoes sink lower
        {Racing(S, true, S), FullSnow, -0.15f, -0.3f},
        {Racing(W, true, W), WaterFull, 0.7f, -1},
        {Racing(W, false, ST), WaterHalf, -0.5f, 0},
        {Racing(W, false, D), WaterHalf, 0, 0},
        {Racing(L, true, L), LavaFull, 0, -0.3f},
        {Racing(L, false, ST), LavaHalf, -0.5f, 0},
        {Racing(D, false, ST), WrongDust, -0.9f, NAN},
        {Racing(D, false, B), WrongDust, -0.25f, NAN},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.in.terrain + " set=" + k.in.wheelType);
        const Plan p = Decide(k.in);
        // Reading an empty optional through the arrow is undefined, so a missing place must end
        // the test before the next line.
        ASSERT_TRUE(p.place[k.fx].has_value());
        EXPECT_FLOAT_EQ(p.place[k.fx]->y, k.y);
        // NAN compares equal to nothing, so the rows marked with it need their own branch. In the
        // other branch value_or(NAN) makes a missing z fail the comparison instead of being read.
        if (std::isnan(k.z))
            EXPECT_FALSE(p.place[k.fx]->z.has_value());
        else
            EXPECT_FLOAT_EQ(p.place[k.fx]->z.value_or(NAN), k.z);
    }
}

// A count of n gives n + 1 angles, because both straight ahead and the maximum are included: 4
// rays up to 20 degrees step by 5 and give 0, 5, 10, 15, 20.
TEST(AntiStuckTest, RayAnglesSpreadEvenlyUpToTheMaximum) {
    struct Case {
        int rays;
        float max;
        std::vector<float> want;
    } cases[] = {
        {2, 60, {0, 30, 60}},
        {1, 45, {0, 45}},
        {4, 20, {0, 5, 10, 15, 20}},
        {0, 60, {0}},   // no division of 0 by 0: one straight ray
        {-3, 60, {0}},
    };
    for (const Case& k : cases) {
        const std::vector<float> got = AntiStuck::RayAngles(k.rays, k.max);
        // The loop indexes the wanted angles by the size of the result, so a longer result would
        // read past their end without this stop.
        ASSERT_EQ(got.size(), k.want.size()) << k.rays;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], k.want[i]) << k.rays << " ray " << i;
    }
}

// In the first row 0.05 of the 0.1 gap is closed, from 0.5 to 0.55. A target that is not a number
// must leave the radius alone, since a NAN stored once would spread into later radii.
TEST(AntiStuckTest, RadiusEasesTowardItsTargetWithoutOvershootOrVanishing) {
    struct Case {
        float current, target, dt, want;
    } cases[] = {
        {0.5f, 0.6f, 0.05f, 0.55f},   // half way at a 20 fps frame
        {0.5f, 0.6f, 0.5f, 0.6f},     // a long frame stops at the target
        {0.5f, 0.6f, 0, 0.5f},
        {0.5f, 0.6f, -1, 0.5f},       // no step backwards
        {0.6f, -2.0f, 1, AntiStuck::kMinRadius},  // never zero or negative
        {0.5f, NAN, 0.05f, 0.5f},
    };
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(AntiStuck::NextRadius(k.current, k.target, k.dt), k.want)
            << k.current << " -> " << k.target << " dt " << k.dt;
}

// Only a clear step forward in z counts: 10 to 10.3 keeps the map, 10 to 30 wipes it, and 30 to 10
// keeps it so that a car behind cannot erase fresh tracks. Values that are not finite never wipe.
TEST(SurfaceFxTest, TheSplatMapStartsAfreshOnlyOnASurfaceFurtherOn) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::optional<float> last;
        float z;
        bool fresh;
    } cases[] = {
        {std::nullopt, 10, false},  // the first stroke: nothing to wipe
        {10, 10, false},            // the same tile
        {10, 10.3f, false},         // within its jitter
        {10, 30, true},             // the next snow tile
        {30, 10, false},            // the car behind, still on the tile before
        {10, std::nanf(""), false},
        {10, inf, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SurfaceFx::FreshSnow(c.last, c.z), c.fresh) << (c.last ? *c.last : -1) << " -> " << c.z;
}
