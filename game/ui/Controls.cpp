/*
 * Turns key presses into presses of the buttons on screen, so a key runs the same handlers as a
 * tap. Each frame Update first gives way to the name field, then handles the slot keys, Escape and
 * Space or Enter in that order. Hidden, disabled or non-interactable buttons are passed over.
 */
#include "game/ui/Controls.h"

#include <utility>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/A.h"
#include "game/ui/CanvasController.h"
#include "game/ui/Tray.h"
#include "game/ui/UIButton.h"

using engine::Input;
using engine::Key;

namespace {

bool Pressable(engine::Button* b) {
    return b && b->GetGameObject().ActiveInHierarchy() && b->Interactable() && b->Enabled();
}

bool Typing() {
    CanvasController* cc = A::CC();
    return cc->playerNameInp && cc->playerNameInp->IsFocused();
}

}  // namespace

bool Controls::PressSlot(int i) {
    Tray* tray = engine::FindObjectOfType<Tray>();
    if (!tray) return false;
    const std::vector<engine::Button*> buttons = tray->Buttons();
    // Keys 1 to 3 arrive as 0 to 2; with two buttons in the tray, index 2 is refused here.
    if (i < 0 || i >= static_cast<int>(buttons.size()) || !Pressable(buttons[i])) return false;
    buttons[i]->Press();
    return true;
}

bool Controls::PressScreenButton(UIButtonType type) {
    for (UIButton* u : engine::FindObjectsOfType<UIButton>()) {
        if (u->type != type) continue;
        engine::Button* b = u->GetComponent<engine::Button>();
        if (Pressable(b)) {
            b->Press();
            return true;
        }
    }
    return false;
}

void Controls::Update() {
    // Keys belong to the name field, also the Enter that ended the typing
    // (the field may have taken it earlier this frame).
    const bool typing = Typing();
    // Keeps last frame's answer while storing this one, so the first frame after typing ends is
    // ignored too.
    const bool wasTyping = std::exchange(typing_, typing);
    if (typing || wasTyping) return;
    CanvasController* cc = A::CC();
    const bool shopOpen = cc->ShopPanel && cc->ShopPanel->ActiveInHierarchy();
    if (IsPlaying()) {
        const Key keys[3] = {Key::Alpha1, Key::Alpha2, Key::Alpha3};
        for (int i = 0; i < 3; ++i) {
            if (Input::GetKeyDown(keys[i])) PressSlot(i);
        }
    }
    if (Input::GetKeyDown(Key::Escape)) {
        if (shopOpen) {
            cc->ExitButton();
        } else if (IsPlaying()) {
            // The canvas is called directly only when no such button could be pressed; the comma
            // gives that call a value for `||`.
            PressScreenButton(UIButtonType::Pause) || (cc->Pause(0), true);
        } else if (IsPause()) {
            PressScreenButton(UIButtonType::Resume) || (cc->Resume(0), true);
        }
    }
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Return)) {
        if (shopOpen) return;
        // The order is the priority: the first kind with a pressable button wins, so one key press
        // never triggers two.
        for (UIButtonType t : {UIButtonType::Play, UIButtonType::Resume, UIButtonType::Next, UIButtonType::Replay}) {
            if (PressScreenButton(t)) break;
        }
    }
}
