#pragma once
// The start countdown: 3, 2, 1 for a second each, then "GO!" for 0.7 s,
// after which it releases the race (the spawner's IsGo) and removes itself.
// It counts from the moment its object becomes active.
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "game/core/MB.h"

class Startcountdown : public MB {
public:
    float v = 0.09f;
    float t = 3;        // seconds left
    bool once = true;   // animation toggle
    engine::Ref<engine::Animator> anim;

    void Update() override;

private:
    void Show(const char* text);
    void PlayAnim(const char* state);
};
