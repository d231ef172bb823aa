#pragma once
// A light. The drawing backend uses the brightest enabled directional light;
// it shines along its transform's forward axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;  // typical 0.5 .. 2

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }
    // Unit direction the light travels in (world space).
    Vector3 Direction() const;

    // The enabled directional light with the highest intensity, or null.
    static Light* MainDirectional();

private:
    bool enabled_ = true;
};

}  // namespace engine
