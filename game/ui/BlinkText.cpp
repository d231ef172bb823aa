#include "game/ui/BlinkText.h"

void BlinkText::Start() {
    t = duration;
    text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
}

void BlinkText::Update() {
    // Without a duration there is nothing to fade over (t / 0).
    if (!(duration > 0)) return;
    t += isAlphaDown ? -DT() : DT();
    if (t < 0 || t > duration) isAlphaDown = !isAlphaDown;
    if (text) text->SetColor(text->GetColor().WithAlpha(t / duration));
}
