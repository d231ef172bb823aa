#pragma once
// Base of widgets skinned from a shared palette; they skin once when created.
#include <memory>

#include "game/core/MB.h"
#include "game/ui/FlexibleUIData.h"

class FlexibleUI : public MB {
public:
    std::shared_ptr<FlexibleUIData> skinData;

    void Awake() override;
    virtual void OnSkinUI() {}
};
