/*
 * Watches the player's marks and, when they change on a streak of two or more, shows the words and
 * runs left_ down until they hide.
 */
#include "game/ui/StreakPopup.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/car/Player.h"
#include "game/core/A.h"

std::string StreakWords(int streak) {
    if (streak < 2) return "";
    return "x" + std::to_string(streak) + " STREAK";
}

void StreakPopup::Start() {
    if (text) text->GetGameObject().SetActive(false);
    // Marks already made count as seen, so they raise no popup.
    if (::Player* p = A::Player()) seenMarks_ = p->marks;
}

void StreakPopup::Update() {
    if (!text) return;
    engine::GameObject& shown = text->GetGameObject();
    if (::Player* p = A::Player(); p && p->marks != seenMarks_) {
        seenMarks_ = p->marks;
        const std::string words = StreakWords(p->streak);
        if (!words.empty()) {
            text->SetText(words);
            shown.SetActive(true);
            left_ = showFor;
        }
    }
    if (!shown.ActiveSelf()) return;
    left_ -= DT();
    // A quick pop in, then it holds and goes.
    const float age = showFor - left_;
    // Grows from 0.6 to 1.2 in 0.15 s, then shrinks by 1 per second to rest at 1.0 from age 0.35.
    const float s = age < 0.15f ? 0.6f + age / 0.15f * 0.6f : std::max(1.0f, 1.2f - (age - 0.15f));
    shown.GetTransform().SetLocalScale({s, s, 1});
    if (left_ <= 0) shown.SetActive(false);
}
