/*
 * Converts window coordinates to engine pixels and passes each event straight on to InputFeed. The
 * only state kept is the sizes, the shown flag and the table of fingers now down. Pointer
 * positions use the sizes last given to SetSizes, so those must be current before events arrive.
 */
#include "engine/app/window/WindowInput.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/text/Utf8.h"
#include "engine/services/SocialSdk.h"

namespace engine {

void WindowInput::SetSizes(int ww, int wh, int pw, int ph) {
    windowWidth_ = std::max(1, ww);
    windowHeight_ = std::max(1, wh);
    pixelWidth_ = std::max(1, pw);
    pixelHeight_ = std::max(1, ph);
    Screen::SetSize(pixelWidth_, pixelHeight_);
}

namespace {
// Scales first, then flips y: in a 540x960 window with a 1080x1920 drawable, (270, 240) becomes
// (540, 1440). SetSizes keeps the divisors at 1 or more.
Vector2 WindowToPixels(int x, int y, int ww, int wh, int pw, int ph) {
    const float sx = static_cast<float>(pw) / static_cast<float>(ww);
    const float sy = static_cast<float>(ph) / static_cast<float>(wh);
    return {static_cast<float>(x) * sx, static_cast<float>(ph) - static_cast<float>(y) * sy};
}
}  // namespace

void WindowInput::MouseButton(int button, bool down, int x, int y) {
    if (button < 0 || button > 2) return;
    const Vector2 p = WindowToPixels(x, y, windowWidth_, windowHeight_, pixelWidth_, pixelHeight_);
    if (down) {
        InputFeed::PointerDown(button, p);
    } else {
        InputFeed::PointerUp(button, p);
    }
}

void WindowInput::MouseMove(int x, int y) {
    InputFeed::PointerMove(WindowToPixels(x, y, windowWidth_, windowHeight_, pixelWidth_, pixelHeight_));
}

// Only a Down passes `create`; a Move or Up of an unknown finger gets -1 and is dropped. With
// indices 0 and 2 in use, a new finger gets 1.
int WindowInput::FingerIndex(int64_t fingerId, bool create) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The smallest free index, so finger ids stay small and are reused.
    int id = 0;
    for (;;) {
        bool taken = false;
        for (auto& entry : fingers_) taken = taken || entry.second == id;
        if (!taken) break;
        ++id;
    }
    fingers_[fingerId] = id;
    return id;
}

void WindowInput::Finger(FingerPhase phase, int64_t fingerId, float x, float y) {
    if (!Mathf::IsFinite(x)) x = 0;
    if (!Mathf::IsFinite(y)) y = 0;
    const Vector2 p(Mathf::Clamp01(x) * pixelWidth_, (1.0f - Mathf::Clamp01(y)) * pixelHeight_);
    const int id = FingerIndex(fingerId, phase == FingerPhase::Down);
    if (id < 0) return;  // a finger we never saw go down
    switch (phase) {
        case FingerPhase::Down: InputFeed::TouchBegan(id, p); break;
        case FingerPhase::Move: InputFeed::TouchMoved(id, p); break;
        case FingerPhase::Up:
            InputFeed::TouchEnded(id, p);
            // Erased only after the end is reported, which frees the index for the next finger.
            fingers_.erase(fingerId);
            break;
    }
}

void WindowInput::KeyChange(Key key, bool down) {
    if (key == Key::None) return;
    if (down) {
        InputFeed::KeyDown(key);
    } else {
        InputFeed::KeyUp(key);
    }
}

void WindowInput::Text(const char* bytes, size_t maxBytes) {
    if (!bytes) return;
    // The length is bounded, so a full buffer without a NUL is not read past its end.
    const size_t n = strnlen(bytes, maxBytes);
    if (n == 0) return;
    InputFeed::Text(SanitizeUtf8(std::string_view(bytes, n)));
}

void WindowInput::SetShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (!shown) {
        InputFeed::ReleaseAll();  // nothing stays held while away
        // A late Move or Up of a finger held before hiding is now ignored until that finger goes
        // down again.
        fingers_.clear();
    }
    SocialSdk::Current().NotifyGameShown(shown);
}

}  // namespace engine
