#pragma once
// The race clock: seconds left as mm:ss.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/MB.h"

class HudTime : public MB {
public:
    engine::Ref<engine::Text> txt;

    void Data(float data);
};
