#pragma once
// A word on the HUD for right swaps in a row: "x3 STREAK" pops up after the
// second right swap in a row and each one after it, then fades.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/MB.h"

// The words for a streak of right swaps; empty below two.
std::string StreakWords(int streak);

class StreakPopup : public MB {
public:
    engine::Ref<engine::Text> text;
    float showFor = 1.1f;  // seconds on screen

    void Start() override;
    void Update() override;

private:
    int seenMarks_ = 0;
    float left_ = 0;
};
