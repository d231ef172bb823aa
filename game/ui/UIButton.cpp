/*
 * Turns a click on the object's Button into the action for its type: pause, resume and play go to
 * A::CC(), the settings actions to A::GS(), and the rest restart the race through A::Replay and
 * store under DataKeys::Replay whether the layout is kept.
 */
#include "game/ui/UIButton.h"

#include "engine/storage/Store.h"
#include "engine/ui/Button.h"
#include "game/core/A.h"
#include "game/core/GameSettings.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/ui/CanvasController.h"

void UIButton::Awake() {
    if (engine::Button* b = GetComponent<engine::Button>()) {
        engine::Ref<UIButton> self(this);
        // The listener holds a Ref and tests it on each click instead of using a bare this.
        b->onClick.AddListener([self] {
            if (self) self->Click();
        });
    }
}

void UIButton::Click() {
    switch (type) {
        case UIButtonType::Pause: A::CC()->Pause(0); break;
        case UIButtonType::Replay:
            GameController::RaceAtOnce = true;  // back on the start line, not the menu
            A::Replay(0);
            engine::Store::Current().SetInt(DataKeys::Replay, 1);
            break;
        case UIButtonType::Resume: A::CC()->Resume(0); break;
        case UIButtonType::Play: A::CC()->Play(); break;
        case UIButtonType::Next:
            GameController::RaceAtOnce = true;
            A::Replay(0);
            engine::Store::Current().SetInt(DataKeys::Replay, 0);
            break;
        case UIButtonType::Menu:
            // The race NEXT or REPLAY would start: a new layout after a win,
            // the same one after a loss.
            A::Replay(0);
            // RaceAtOnce is left alone here, unlike in Replay and Next, since this button leads to
            // the menu.
            engine::Store::Current().SetInt(DataKeys::Replay, A::IsLevelCompleted() ? 0 : 1);
            break;
        case UIButtonType::Settings: A::GS()->Settings(); break;
        case UIButtonType::Save: A::GS()->Save(); break;
        case UIButtonType::Done: A::GS()->Done(); break;
        case UIButtonType::Clear: A::GS()->Clear(); break;
    }
}
