/*
 * Gives a racer its name label and marker from a shared standings record, and blanks them again.
 * CreateName stores the record and hands on to ApplyStyle, which reads the current style and so
 * can run again when that changes. The marker sits on the racer's own object and is refilled on
 * each pass with a style, while the following label is a separate copy, made once and then shown
 * or hidden.
 */
#include "game/standings/Character.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "game/camera/Follow.h"
#include "game/car/BotSpawner.h"
#include "game/core/A.h"
#include "game/core/GameController.h"
#include "game/standings/Standings.h"
#include "game/ui/HWPManager.h"
#include "util/M.h"

namespace {

bool SpawnsLabel(FollowType t) { return t == FollowType::Follow || t == FollowType::FollowPointer; }

engine::TextLabel* FirstChildLabel(engine::GameObject& go) {
    engine::Transform* first = go.GetTransform().GetChild(0);
    return first ? first->GetGameObject().GetComponent<engine::TextLabel>() : nullptr;
}

}  // namespace

void Character::Init() { tf().SetParent(&A::BS()->tf()); }

void Character::CreateName(std::shared_ptr<LeaderBoardData> lbd) {
    data = std::move(lbd);
    // ApplyStyle reads data unchecked, so a null record is replaced by a blank one: empty name,
    // white colour.
    if (!data) data = std::make_shared<LeaderBoardData>();
    ApplyStyle();
}

void Character::ApplyStyle() {
    const FollowType style = A::FollowType();
    // A label made under an earlier style hides rather than goes: the style may come back.
    if (followTmp) followTmp->GetGameObject().SetActive(SpawnsLabel(style));
    if (style == FollowType::None) return;
    GameController* gc = A::GC();
    hwp = engine::Ref<HWP>(go().GetComponent<HWP>());
    if (hwp) {
        // 6% of the shorter side: of the width on a phone held upright, and not huge in landscape.
        const float w = static_cast<float>(std::min(engine::Screen::Width(), engine::Screen::Height())) * 0.06f;
        // On a 1000 by 2000 screen w is 60 and the name's offset is -96.
        hwp->info->arrow.size = w;
        if (HWPManager* m = HWPManager::instance()) {
            // The style belongs to the manager, not to this racer; racers write the same values
            // because w depends on the screen alone.
            m->TextStyle.fontSize = M::RoundInt(w);
            m->TextStyle.contentOffset = {0, -1.6f * w};  // the name sits above the marker
        }
        hwp->info->text = Standings::DisplayName(data->name, gc->isNameUppercase);
        hwp->info->color = data->col;
        hwp->info->character = engine::Ref<Character>(this);
    }
    // Marker-only styles end here, as does a repeat call whose label still exists, so a racer does
    // not collect copies.
    if (!SpawnsLabel(style) || followTmp) return;
    engine::Ref<engine::GameObject> copy = engine::Instantiate(engine::Resources::Load("Main/FollowName"),
                                                               tf().Position(), engine::Quaternion::identity,
                                                               &gc->tf());
    if (!copy) return;
    copy->GetTransform().SetLocalScale(engine::Vector3::one);
    // The copy hangs under the game controller, not the racer, so it has to be told whom to track.
    if (Follow* f = copy->GetComponent<Follow>()) f->followTf = engine::Ref<engine::Transform>(&tf());
    engine::TextLabel* label = FirstChildLabel(*copy);
    followTmp = engine::Ref<engine::TextLabel>(label);
    if (!label) return;
    label->text = Standings::DisplayName(data->name, gc->isNameUppercase);
    label->color = data->col;
}

void Character::RemoveName() {
    const FollowType style = A::FollowType();
    if (style == FollowType::None) return;
    if (hwp) {
        // The marker is blanked, not destroyed; a later ApplyStyle sets its text and arrow size
        // again.
        hwp->info->text.clear();
        hwp->info->arrow.size = 0;
    }
    if (SpawnsLabel(style) && followTmp) followTmp->text.clear();
}

void Character::AddScore(const engine::Vector3& pos, int dScore, float time) {
    // Zero means "not given", so a popup at the exact world origin cannot be asked for.
    const engine::Vector3 at = pos == engine::Vector3::zero ? tf().Position() : pos;
    engine::Ref<engine::GameObject> copy = engine::Instantiate(engine::Resources::Load("Main/AddScore"), at,
                                                               engine::Quaternion::identity, &A::GC()->tf());
    if (!copy) return;
    copy->GetTransform().SetLocalScale(engine::Vector3::one);
    if (engine::TextLabel* label = FirstChildLabel(*copy)) {
        label->text = "+" + std::to_string(dScore);
    }
    engine::Object::Destroy(copy.Get(), time);
}
