#pragma once
// A palette of colours and fonts shared by many skinnable widgets.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Font.h"

struct FlexibleUIData {
    std::vector<engine::Color> colors;
    std::vector<std::shared_ptr<engine::Font>> fonts;
    bool isUpdate = true;  // skinning on
};
