#pragma once
// One stage marker of the level bar; its look follows its state through the
// animation states "StageNone", "StageSelected" and "StageDone".
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/MB.h"
#include "game/track/StageState.h"

class Stage : public MB {
public:
    engine::Ref<engine::Text> levelTxt;
    StageState state = StageState::None;

    // Plays the state's animation only when the state changes.
    void SetState(StageState state);
};

// "StageNone", "StageSelected" or "StageDone".
const char* StageAnimName(StageState state);
