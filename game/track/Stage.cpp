/*
 * Keeps a marker's state and plays the matching animation on a change; a repeated state returns
 * early, so the animation does not restart.
 */
#include "game/track/Stage.h"

#include "engine/render/Animator.h"

const char* StageAnimName(StageState state) {
    switch (state) {
        case StageState::Selected: return "StageSelected";
        case StageState::Done: return "StageDone";
        case StageState::None: break;
    }
    return "StageNone";
}

void Stage::SetState(StageState s) {
    if (s == state) return;
    state = s;
    if (engine::Animator* anim = GetComponent<engine::Animator>()) anim->Play(StageAnimName(s));
}
