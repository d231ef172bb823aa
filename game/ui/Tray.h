#pragma once
// The tray of the HUD's wheel (or bumper) buttons. Its children are holders
// whose active children are the buttons on offer; the tray lays those out
// evenly along its longer side (a row when wide, a column when tall), as
// big as fits, in holder order, so two or three thumb-sized buttons share
// it on any screen. Keys 1, 2 and 3 press them in the same order.
#include <vector>

#include "engine/ui/Button.h"
#include "game/core/MB.h"

class Tray : public MB {
public:
    float gap = 30;  // canvas units between buttons

    void LateUpdate() override { Arrange(); }
    void Arrange();
    // The buttons on offer, in order.
    std::vector<engine::Button*> Buttons() const;
};

// Centres of n buttons of size `side` with `gap` between them, centred on 0.
std::vector<float> TraySlots(int n, float side, float gap);
