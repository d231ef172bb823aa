/*
 * Counts right swaps on level 1 and keeps the hand over the tray button for the tile ahead. Update
 * first brings the count up to date, then asks CoachKind for a kind, then looks for the button
 * with that kind's tag; if either step finds nothing, the hand is hidden.
 */
#include "game/ui/SwapCoach.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/car/CarRules.h"
#include "game/car/Player.h"
#include "game/car/RoadAhead.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/core/GameWorld.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/Tray.h"

int& SwapCoach::RightSwaps = GameWorld::Get().RightSwaps;

int CoachKind(int level, int rightSwaps, int lessons, bool racing, int aheadKind, float aheadSeconds, float lead,
              int mounted) {
    if (level != 1 || rightSwaps >= lessons || !racing || aheadKind < 0) return -1;
    // Written as a negated <= so that a NaN time also hides the hand.
    if (aheadKind == mounted || !(aheadSeconds <= lead)) return -1;
    return aheadKind;
}

void SwapCoach::Update() {
    if (!coach) return;
    ::Player* p = A::Player();
    LevelSpawner* ls = A::LS();
    if (p && seenMarks_ != p->marks) {
        // At -1 there is no baseline yet: the first look only records the marks, so earlier swaps
        // aren't counted.
        if (seenMarks_ >= 0 && p->streak > 0 && GameController::Level == 1) ++RightSwaps;
        seenMarks_ = p->marks;
    }
    int kind = -1;
    if (p && ls) {
        const RoadAhead next = LookAhead(*p);
        kind = CoachKind(GameController::Level, RightSwaps, lessons, IsPlaying() && ls->IsGo && !p->hitFinish,
                         next.kind, next.seconds, lead, CarRules::KindOf(p->WheelType).value_or(-1));
    }
    engine::Transform* over = nullptr;
    if (kind >= 0)
        if (Tray* tray = engine::FindObjectOfType<Tray>())
            for (engine::Button* b : tray->Buttons())
                if (b->GetGameObject().Name() == CarRules::Set(kind).tag) over = &b->GetTransform();
    if (!over) {
        if (coach->ActiveSelf()) coach->SetActive(false);
        return;
    }
    coach->GetTransform().SetPosition(over->Position());
    if (!coach->ActiveSelf()) coach->SetActive(true);
}
