#pragma once
// A driver for the player's car: it watches the terrain the car's body
// sensor reports (or the obstacle hint on bumper levels) and, a reaction
// time later, presses the HUD button that suits it, through the same button
// objects a person presses. With probability 1 - skill it presses another
// offered button instead, and corrects that a reaction time later.
// With `anticipate` >= 0 it watches the road instead, as a person does: it
// presses the set of the next tile that long before the car's nose reaches
// it (the terrain under the car still gets the reaction rule, for the first
// tile and for corrections).
// Its draws come from a source of its own, so the game's draws stay as they are.
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/core/MB.h"

class Player;

class AutoPilot : public MB {
public:
    float skill = 1;          // chance of the right button, 0..1
    float reaction = 0.35f;   // seconds from seeing a change to the press
    float anticipate = -1;    // seconds before the next tile; below 0: off
    uint64_t seed = 1;
    int presses = 0;          // buttons pressed so far

    void Start() override;
    void Update() override;

private:
    double Draw();  // uniform in [0, 1)
    int Choose(int want, bool bumper);
    // The kind of the next tile when the nose reaches it within `anticipate`.
    int AheadKind(Player& p) const;
    bool Press(int kind, bool bumper);

    engine::Ref<Player> car_;
    uint64_t state_ = 0;
    int target_ = -1;     // what the plan is for
    int choice_ = -1;     // the button it will press
    bool bumper_ = false;
    float at_ = 0;        // game time of the press
    bool missed_ = false; // the last press was not the wanted set: correct after a reaction
};
