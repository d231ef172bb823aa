#pragma once
// Boot: starts the analytics service, waits for its remote configuration,
// records the A/B value and hands over to "Main".
#include "game/core/MB.h"

class Initializer : public MB {
public:
    // How long the boot waits for the configuration before going on with
    // the defaults.
    static constexpr float SecondsToWait = 2.0f;
    float timer = 0;  // seconds spent waiting

    void Start() override;
    void Update() override;

private:
    bool handedOver_ = false;
};
