#pragma once
// The blinking loading text of the boot scene.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/MB.h"

class LoadingScreen : public MB {
public:
    engine::Ref<engine::Text> loadingText;

    void Awake() override;
    // Alpha ping-pongs between 0 and 1 once a second; colour is kept.
    void Update() override;
};
