/*
 * Counts `t` down by frame time and picks the label text and animation from its whole part. The
 * text is set every frame, while `once` keeps an animation from restarting: neighbouring stages
 * test opposite values and flip it when they play.
 */
#include "game/camera/Startcountdown.h"

#include "engine/render/TextLabel.h"
#include "engine/ui/Text.h"
#include "game/core/A.h"
#include "game/track/LevelSpawner.h"

using namespace engine;

void Startcountdown::Show(const char* text) {
    if (auto* label = GetComponent<Text>()) label->SetText(text);
}

void Startcountdown::PlayAnim(const char* state) {
    if (anim) anim->Play(state, -1, 0);
}

void Startcountdown::Update() {
    t -= DT();
    // Both 0.5 and -0.5 become 0 here, so the last second also has to test the sign of `t`.
    const int whole = static_cast<int>(t);  // toward zero
    if (whole == 2) {
        Show("3");
        if (!once) {
            PlayAnim("count");
            once = true;
        }
    }
    if (whole == 1) {
        Show("2");
        if (once) {
            PlayAnim("count");
            once = false;
        }
    }
    if (t > 0 && whole == 0) {
        Show("1");
        if (!once) {
            PlayAnim("count");
            once = true;
        }
    } else if (t < 0) {
        Show("GO!");
        if (once) {
            PlayAnim("Go");
            once = false;
        }
        if (t < -0.7f) {
            A::LS()->IsGo = true;
            Object::Destroy(&go());
        }
    }
}
