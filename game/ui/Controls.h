#pragma once
// Keys and gamepad for the on-screen buttons: 1/2/3 press the wheel (or
// bumper) buttons in order, Space or Enter presses the screen's go-on
// button (Play, Next, Replay, Resume), Esc pauses and resumes (and leaves
// the shop). A gamepad's face buttons arrive as 1/2/3 and Enter, its Start
// as Esc. Every action presses the same button a finger would.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/MB.h"
#include "game/ui/UIButtonType.h"

class Controls : public MB {
public:
    void Update() override;

    // Presses the i-th button (0-based) of the HUD's tray; false when there
    // is none or it cannot be pressed.
    bool PressSlot(int i);
    // Presses the first active, pressable button of this type on screen.
    static bool PressScreenButton(UIButtonType type);

private:
    bool typing_ = false;  // the name field had the keys last frame
};
