#pragma once
// Shows the game's last error or exception over the screen and fades it out,
// so that a failure is seen on a device without a debugger.
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/FloatCurve.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/gui/GUIStyle.h"
#include "game/core/MB.h"

class ExceptionHandler : public MB {
public:
    engine::FloatCurve curve = engine::FloatCurve::EaseInOut(0, 1, 1, 0);  // visibility over the display time
    engine::Color foregroundColor = engine::Color::red;
    engine::Color backgroundColor = engine::Color::white;
    int fontSize = 30;
    float time = 3;   // seconds until a message has faded out
    float dt = 0;     // seconds since the last message, 0..time
    float t = 0;      // visibility now
    std::string error;
    engine::GUIStyle style;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

    // Takes errors and exceptions; everything else is ignored.
    void HandleLog(const std::string& logStr, const std::string& stackTrace, engine::LogKind type);
    // A width x height texture of one colour.
    static std::shared_ptr<engine::Texture2D> FillTexture(int width, int height, const engine::Color& color);

private:
    int listener_ = -1;
    std::shared_ptr<engine::Texture2D> backdrop_;  // one 1x1 texture, recoloured each frame
};
