#pragma once
// Scene-wide lighting and fog, read by the drawing backend each frame.
#include "engine/math/Color.h"

namespace engine {

struct RenderSettingsState {
    Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;   // world units from the camera
    float fogEndDistance = 300.0f;
};

class RenderSettings {
public:
    static RenderSettingsState& State();
    static Color AmbientLight() { return State().ambientLight; }
    static void SetAmbientLight(const Color& c) { State().ambientLight = c; }
    static bool Fog() { return State().fog; }
    static void SetFog(bool on) { State().fog = on; }
    static Color FogColor() { return State().fogColor; }
    static void SetFogColor(const Color& c) { State().fogColor = c; }
    // Linear fog from start to end; end <= start means everything past start is fogged.
    static void SetFogDistances(float start, float end) { State().fogStartDistance = start, State().fogEndDistance = end; }
    // Back to the defaults (a new scene, a test).
    static void Reset() { State() = {}; }
};

}  // namespace engine
