/*
 * Each frame Update compares the set the car wears with the one wanted and keeps a plan of target,
 * button and due time, dropped as soon as the two agree. A new target makes Choose pick a button
 * once; when the time comes, Press works it through the HUD. Draw feeds Choose from the state that
 * Start derives from seed, so a seed changed after Start has no effect.
 */
#include "game/car/AutoPilot.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/car/CarRules.h"
#include "game/car/RoadAhead.h"
#include "game/car/Player.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/track/LevelSpawner.h"

using namespace engine;

void AutoPilot::Start() { state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E5ull; }

double AutoPilot::Draw() {
    // splitmix64: small, fast and the same everywhere.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits over 2^53 fit a double exactly, so the result cannot round up to 1, which
    // would index past the end of the list in Choose.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

int AutoPilot::Choose(int want, bool bumper) {
    // Draw stays below 1, so a skill of 1 returns the wanted button every time.
    if (Draw() < skill) return want;
    LevelSpawner* ls = A::LS();
    std::vector<int> offered;
    if (bumper)
        offered = {ls->ObstacleA, ls->ObstacleB, ls->ObstacleC};
    else if (GameController::Level <= 3)
        offered = {LevelSpawner::a, LevelSpawner::b};
    else
        offered = {LevelSpawner::a, LevelSpawner::b, LevelSpawner::c};
    std::vector<int> others;
    for (int k : offered)
        if (k != want) others.push_back(k);
    if (others.empty()) return want;
    // With two others left, a draw of 0.49 gives index 0 and one of 0.5 gives index 1.
    return others[static_cast<size_t>(Draw() * static_cast<double>(others.size()))];
}

bool AutoPilot::Press(int kind, bool bumper) {
    LevelSpawner* ls = A::LS();
    const Ref<GameObject>* holders[3] = {&ls->PosButton1, &ls->PosButton2, &ls->PosButton3};
    const Ref<GameObject>* bumpers[3] = {&ls->BumperBtn1, &ls->BumperBtn2, &ls->BumperBtn3};
    for (int h = 0; h < 3; ++h) {
        const Ref<GameObject>& holder = bumper ? *bumpers[h] : *holders[h];
        if (!holder || !holder->ActiveInHierarchy()) continue;
        // The kind doubles as the child index, so the order of buttons under a holder must follow
        // the kind numbers.
        Transform* child = holder->GetTransform().GetChild(kind);
        if (!child || !child->GetGameObject().ActiveInHierarchy()) continue;
        if (auto* b = child->GetGameObject().GetComponent<Button>()) {
            b->Press();
            ++presses;
            return true;
        }
    }
    return false;
}

int AutoPilot::AheadKind(Player& p) const {
    if (anticipate < 0) return -1;
    const RoadAhead next = LookAhead(p);
    return next.seconds <= anticipate ? next.kind : -1;
}

void AutoPilot::Update() {
    if (!car_) car_ = engine::Ref<Player>(A::Player());  // a search: once per car
    Player* p = car_.Get();
    LevelSpawner* ls = A::LS();
    if (!p || !A::IsPlaying() || !ls->IsGo || p->hitFinish) {
        target_ = -1;
        return;
    }
    const bool bumper = GameController::Level % 5 == 0 && ls->isBumperMode;
    int want = -1, have = -1;
    bool seen = false;  // planned from the road ahead: no reaction to wait for
    if (bumper) {
        want = CarRules::BumperForHint(p->BumpTypeForBot);
        for (int k = 0; k < CarRules::kBumperKinds; ++k)
            if (p->BumperType == CarRules::BumperTypeOf(k)) have = k;
    } else {
        want = CarRules::KindOf(p->TileCheck).value_or(-1);
        have = CarRules::KindOf(p->WheelType).value_or(-1);
        if (int ahead = AheadKind(*p); ahead >= 0) {
            want = ahead;
            seen = true;
        }
    }
    if (want < 0 || want == have) {
        target_ = -1;
        return;
    }
    const float now = Time::GameTime();
    // An unchanged target keeps its button and due time; planning anew each frame would push the
    // press ahead for ever.
    if (target_ != want || bumper_ != bumper) {
        target_ = want;
        bumper_ = bumper;
        choice_ = Choose(want, bumper);
        // A tile seen coming is due at once, but after a wrong press even that waits out the
        // reaction.
        at_ = now + (seen && !missed_ ? 0.0f : reaction);
    }
    if (now < at_) return;
    Press(choice_, bumper);
    missed_ = choice_ != want;
    target_ = -1;  // a wrong press is seen and corrected a reaction time later
}
