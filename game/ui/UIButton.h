#pragma once
// A screen button; its click runs the action of its type. It binds itself
// to the Button on its own object when it wakes.
#include "game/core/MB.h"
#include "game/ui/UIButtonType.h"

class UIButton : public MB {
public:
    UIButtonType type = UIButtonType::Play;

    void Awake() override;
    void Click();
};
