/*
 * Names the visible screen by testing the controller's panels in a fixed order; the first one
 * active in the hierarchy wins. The order matters because several panels can be up at once, such
 * as the pause panel over the HUD.
 */
#include "game/ui/ShownScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/camera/Startcountdown.h"
#include "game/ui/CanvasController.h"

namespace {
// Takes a reference to a game object or to a component; an empty reference counts as not shown.
template <class T>
bool Up(const engine::Ref<T>& r) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return r && r->ActiveInHierarchy();
    } else {
        return r && r->GetGameObject().ActiveInHierarchy();
    }
}
}  // namespace

std::string ShownScreen() {
    CanvasController* cc = engine::FindObjectOfType<CanvasController>();
    if (!cc) return "";
    // Overlays first: they cover what lies beneath.
    if (Up(cc->ShopPanel)) return "shop";
    if (Up(cc->pause)) return "pause";
    if (Up(cc->levelCompleted)) return "completed";
    if (Up(cc->newBest)) return "newbest";
    if (Up(cc->gameOverComplete) || Up(cc->gameOverUnCompleted)) return "gameover";
    if (Up(cc->hud)) {
        Startcountdown* count = engine::FindObjectOfType<Startcountdown>();
        // A countdown already marked for destruction counts as over, so the race is reported
        // without waiting for its removal.
        return count && !count->IsMarkedForDestroy() ? "countdown" : "race";
    }
    if (Up(cc->menu)) return "menu";
    return "";
}
