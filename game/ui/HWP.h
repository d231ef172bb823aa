#pragma once
// Marks its scene object on screen: registers its info with the scene's
// HWPManager at first activation.
#include <memory>

#include "game/core/MB.h"
#include "game/ui/HWPInfo.h"

class HWP : public MB {
public:
    std::shared_ptr<HWPInfo> info = std::make_shared<HWPInfo>();

    void Start() override;
    void Show();
    void Hide();
};
