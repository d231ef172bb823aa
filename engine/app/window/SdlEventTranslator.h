#pragma once
// Reads one SDL event into a WindowInput and says what the driver should do.
#include <cstdint>

#include "engine/app/window/WindowInput.h"

union SDL_Event;

namespace engine {

// Engine key of an SDL keycode; Key::None when there is none.
Key KeyFromSdl(int32_t sdlKeycode);
// A game controller button (SDL_GameControllerButton): A, B, X give 1, 2, 3,
// Y gives Return, Start gives Escape; others None.
Key KeyFromControllerButton(int sdlButton);

struct SdlEventResult {
    bool quit = false;
    bool toggleFullScreen = false;  // F11
    bool resized = false;
};

SdlEventResult TranslateSdlEvent(const SDL_Event& event, WindowInput& input);

}  // namespace engine
