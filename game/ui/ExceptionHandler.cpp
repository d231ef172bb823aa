/*
 * Listens to the engine log while enabled and keeps the latest error as text. HandleLog restarts
 * the clock dt, Update turns it into the visibility t and fades both colours by it, and OnGUI
 * draws the label while t is above 0.
 */
#include "game/ui/ExceptionHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/gui/GUI.h"

void ExceptionHandler::Awake() {
    // Starts at the end of the fade, as if a message had already run out.
    dt = time;
    style.wordWrap = true;
}

void ExceptionHandler::OnEnable() {
    // The listener captures this, so one is registered at most, and OnDisable removes it by the
    // same id.
    if (listener_ >= 0) return;
    listener_ = engine::Log::AddListener(
        [this](const engine::LogEntry& e) { HandleLog(e.message, e.stackTrace, e.kind); });
}

void ExceptionHandler::OnDisable() {
    if (listener_ < 0) return;
    engine::Log::RemoveListener(listener_);
    listener_ = -1;
}

void ExceptionHandler::HandleLog(const std::string& logStr, const std::string& stackTrace, engine::LogKind type) {
    if (type != engine::LogKind::Error && type != engine::LogKind::Exception) return;
    error = std::string(type == engine::LogKind::Error ? "Error" : "Exception") + ": " + logStr + "\n" + stackTrace;
    dt = 0;
}

void ExceptionHandler::Update() {
    // A zero, negative or non-finite time becomes span 0, which keeps the clamp bounds ordered and
    // evaluates the curve at its end, 1. With time 3 and dt 1.5 the curve is read at 0.5.
    const float span = time > 0 && std::isfinite(time) ? time : 0;
    dt = std::clamp(dt + engine::Time::DeltaTime(), 0.0f, span);
    t = curve.Evaluate(span > 0 ? dt / span : 1);
    style.fontSize = fontSize;
    engine::Color text = foregroundColor;
    text.a *= t;
    style.normal.textColor = text;
    engine::Color back = backgroundColor;
    back.a *= t;
    if (!backdrop_) backdrop_ = FillTexture(1, 1, back);
    else backdrop_->SetPixel(0, 0, back), backdrop_->Apply();
    style.normal.background = backdrop_;
}

void ExceptionHandler::OnGUI() {
    if (error.empty() || t <= 0) return;
    engine::GUILayout::Label(error, style);
}

std::shared_ptr<engine::Texture2D> ExceptionHandler::FillTexture(int width, int height, const engine::Color& color) {
    auto tex = std::make_shared<engine::Texture2D>(width, height);
    tex->Fill(color);
    return tex;
}
