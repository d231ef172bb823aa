/*
 * Turns one SDL event at a time into calls on a WindowInput, and hands back what the caller must
 * act on itself: quitting, switching full screen or reading the sizes again. Key and controller
 * events first go through the two lookup functions, so both arrive as engine keys. No state is
 * kept here between events; held fingers and the shown flag live in the WindowInput.
 */
#include "engine/app/window/SdlEventTranslator.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

// Letters, digits and F1 to F12 map by offset, so Key must keep each of those runs consecutive and
// in SDL's order: SDLK_c lies 2 after SDLK_a and gives Key::A + 2.
Key KeyFromSdl(int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        default: return Key::None;
    }
}

Key KeyFromControllerButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Alpha1;
        case SDL_CONTROLLER_BUTTON_B: return Key::Alpha2;
        case SDL_CONTROLLER_BUTTON_X: return Key::Alpha3;
        case SDL_CONTROLLER_BUTTON_Y: return Key::Return;
        case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
        default: return Key::None;
    }
}

SdlEventResult TranslateSdlEvent(const SDL_Event& e, WindowInput& in) {
    SdlEventResult r;
    // Other buttons, such as the side ones, become -1, which MouseButton ignores.
    auto button = [](uint8_t b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; };
    switch (e.type) {
        case SDL_QUIT: r.quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id; passing them on would feed
            // one tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
            in.MouseButton(button(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.MouseMove(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto phase = e.type == SDL_FINGERDOWN   ? WindowInput::FingerPhase::Down
                               : e.type == SDL_FINGERUP ? WindowInput::FingerPhase::Up
                                                        : WindowInput::FingerPhase::Move;
            // Finger positions are already fractions of the window, unlike the mouse's window
            // units, so they take a separate conversion.
            in.Finger(phase, static_cast<int64_t>(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its down event; without this, holding F11 would keep flipping
            // full screen.
            if (e.key.repeat) break;
            const Key k = KeyFromSdl(e.key.keysym.sym);
            // F11 still goes on to the game as an ordinary key as well.
            if (e.type == SDL_KEYDOWN && k == Key::F11) r.toggleFullScreen = true;
            in.KeyChange(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Face buttons stand for the number keys and Enter, Start for Esc.
            const Key k = KeyFromControllerButton(e.cbutton.button);
            if (k != Key::None) in.KeyChange(k, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        // The text is a fixed array inside the event, so sizeof is its capacity and bounds the
        // search for the NUL.
        case SDL_TEXTINPUT: in.Text(e.text.text, sizeof(e.text.text)); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // One resize can raise both events; the second is cheap because SyncSizes returns
                // early when no size changed.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: r.resized = true; break;
                // Minimising may also take the focus, giving several of these in a row; SetShown
                // acts on the first only.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: in.SetShown(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: in.SetShown(true); break;
                default: break;
            }
            break;
        default: break;
    }
    return r;
}

}  // namespace engine
