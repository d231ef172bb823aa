#pragma once
// Fades the text on its object out and in, `duration` seconds each way,
// starting fully visible.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/MB.h"

class BlinkText : public MB {
public:
    float duration = 1;
    engine::Ref<engine::Text> text;
    bool isAlphaDown = true;
    float t = 0;

    void Start() override;
    void Update() override;
};
