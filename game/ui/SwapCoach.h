#pragma once
// The first level teaches the swap: a tutorial hand taps the tray button
// that suits the tile coming up, from a little before the car gets there
// until that set is on, until the player has made three right swaps.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/MB.h"

// Which kind the hand points at (-1: hidden). `aheadKind`/`aheadSeconds`:
// the next tile and the time until the car is on it; `mounted`: the kind of
// the set on the car.
int CoachKind(int level, int rightSwaps, int lessons, bool racing, int aheadKind, float aheadSeconds, float lead,
              int mounted);

class SwapCoach : public MB {
public:
    engine::Ref<engine::GameObject> coach;  // the hand's holder (a TutorialHand), placed over the button
    int lessons = 3;                        // right swaps that end the coaching
    float lead = 1.6f;                      // seconds before the boundary the hand shows
    static int& RightSwaps;                 // right swaps made while coached, this run

    void Update() override;

private:
    int seenMarks_ = -1;
};
