#pragma once
// One screen-space marker: what it labels and how it is drawn.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"

class Character;

// Size rule of the on-screen icon.
enum class HWPType : int { None = 0, Increasing = 1, Decreasing = 2 };

struct HWPInfo {
    // Off-screen pointer settings.
    struct m_Arrow {
        bool ShowArrow = true;
        std::shared_ptr<engine::Texture> ArrowIcon;
        engine::Vector3 ArrowOffset{0, 0, 0};
        float size = 30;  // arrow side, pixels
    };

    engine::Ref<Character> character;  // the racer labelled, if any
    std::string text;
    engine::Ref<engine::Transform> m_Target;  // own transform when unset at start
    std::shared_ptr<engine::Texture> m_Icon;
    engine::Color color{1, 1, 1, 1};  // alpha pulses with isPalpitin
    engine::Vector3 Offset{0, 0, 0};
    HWPType m_TypeHud = HWPType::Decreasing;
    float m_MaxSize = 50;
    float HideOnCloseDistance = 0;  // 0: never
    float HideOnLargeDistance = 0;  // 0: never
    bool ShowDistance = true;
    bool ShowDynamically = false;
    bool isPalpitin = true;
    m_Arrow arrow;
    bool tip = false;  // pulse is fading out
    bool Hide = false;
};
