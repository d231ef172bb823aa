// Wheel sets and bumpers: mounting, the grading of a swap, the HUD buttons'
// highlight and the wheel models' geometry.
#include "game/car/Player.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/CameraController.h"
#include "game/car/Bumper.h"
#include "game/car/CarRules.h"
#include "game/car/PlayerParts.h"

using namespace engine;
using player_parts::SetActive;

namespace {

// The green background of child k of a button holder.
GameObject* Background(const Ref<GameObject>& holder, int k) {
    // A missing holder, a negative k or an absent child gives null, and SetBackground then does
    // nothing, so callers need not check which buttons a scene has.
    if (!holder || k < 0) return nullptr;
    Transform* button = holder->GetTransform().GetChild(k);
    if (!button) return nullptr;
    Transform* bg = button->GetChild(0);
    return bg ? &bg->GetGameObject() : nullptr;
}

void SetBackground(const Ref<GameObject>& holder, int k, bool on) {
    if (GameObject* bg = Background(holder, k)) bg->SetActive(on);
}

}  // namespace

// --- grading ---

void Player::Mark() {
    // MountKind calls this after every mount, the rival's included. Only the player's car is
    // graded, and not while BoolFirstTile is set or after the finish; on those returns streak and
    // marks stay as they were.
    if (!IsPlayerCar() || LevelSpawner::BoolFirstTile || hitFinish) return;
    const std::string& s0 = SensorTile(0);
    const std::string& s2 = SensorTile(2);
    const CarRules::Grade label = CarRules::MarkLabel(WheelType, TileCheck, s0, s2);
    const bool wrong = label == CarRules::Grade::Wrong;
    A::Vibrate(wrong ? Vib::Heavy : Vib::Light);  // a wrong set is felt, a right one just ticks
    // Right swaps in a row make a streak; a wrong one ends it and jolts the view.
    streak = wrong ? 0 : streak + 1;
    // Counts right and wrong swaps alike, unlike streak, which falls back to 0 on a wrong one.
    ++marks;
    if (wrong) {
        if (auto* cm = engine::FindObjectOfType<CameraController>()) cm->Jolt();  // none made where there is none
        ShowLabel(label);
        SetActive(rightWheelParticle, false);
        return;
    }
    SetActive(rightWheelParticle, true);
    cubeBGVZ = -Vz();
    ShowLabel(label);
    // A label with no push still shows and keeps the streak, but gives no force or speed effect
    // and leaves InfluencerOfSpeed alone.
    float push = CarRules::MarkPush(label);
    if (push > 0) {
        if (Rigidbody* body = rb()) body->AddForce({0, 0, push});
        PlaySpeedEffect();
        InfluencerOfSpeed = CarRules::NextInfluencer(InfluencerOfSpeed, label);
    }
}

// The grade's number is the index of the child to show, so the children of Texts must stand in the
// order of CarRules::Grade. The loop stops at the shorter of kMarkLabels and the child count, so
// extra children are left untouched.
void Player::ShowLabel(CarRules::Grade grade) {
    if (!Texts) return;
    if (!Texts->ActiveSelf()) Texts->SetActive(true);
    if (TextsAnim) {
        if (!TextsAnim->Enabled()) TextsAnim->SetEnabled(true);
        TextsAnim->Play("newMark", -1, 0);
    }
    Transform& t = Texts->GetTransform();
    const int shown = static_cast<int>(grade);
    for (int i = 0; i < CarRules::kMarkLabels && i < t.ChildCount(); ++i)
        t.GetChild(i)->GetGameObject().SetActive(i == shown);
}

void Player::PlaySpeedEffect() {
    if (!SpeedParticle) return;
    // Only the direct parent is switched on, and before Play; a higher inactive ancestor would
    // still keep the effect hidden.
    if (Transform* parent = SpeedParticle->GetTransform().Parent())
        if (!parent->GetGameObject().ActiveSelf()) parent->GetGameObject().SetActive(true);
    SpeedParticle->Play();
}


// --- wheels ---

void Player::BlackWheel() { MountKind(0); }
void Player::DirtWheel() { MountKind(1); }
void Player::IceWheel() { MountKind(2); }
void Player::TankWheels() { MountKind(3); }
void Player::LavaWheels() { MountKind(4); }
void Player::WaterWheels() { MountKind(5); }
void Player::StairsWheel() { MountKind(CarRules::kStairs); }

// Swaps the wheel models under the holders, then records the new set and has it graded. The order
// matters: the pose is read before it is changed, the old models leave before the new ones arrive,
// and WheelType is set before Mark, which grades by it. Kinds outside 0 to kKinds - 1 change
// nothing, not even the mount count.
void Player::MountKind(int kind) {
    if (kind < 0 || kind >= CarRules::kKinds) return;
    ++mounts;
    const CarRules::WheelSet& set = CarRules::Set(kind);
    Transform& t = tf();
    Rigidbody* body = rb();
    // The body's pose is preferred, with the transform as fallback for a car without one. Pitch
    // and yaw are kept and roll is dropped: angles (10, 5, 12) become (10, 5, 0). For the stairs a
    // position (2, 0.5, 40) becomes (0, 1.5, 40).
    Vector3 p = body ? body->Position() : t.Position();
    Vector3 e = (body ? body->Rotation() : t.Rotation()).EulerAngles();
    if (kind == CarRules::kStairs) p = {0, p.y + 1, p.z};  // the lane step puts x back
    SetCarPose(p, Quaternion::Euler(e.x, e.y, 0));
    if (set.setsMass)
        if (Rigidbody* body = rb()) body->SetMass(CarRules::kMountMass);
    // Child 2 of the car carries the wheel holders, of which the first four are used. With fewer
    // children, or no group at all, fewer models are mounted, while the set still counts as
    // mounted.
    Transform* group = t.GetChild(2);
    std::vector<Transform*> holders;
    for (int i = 0; group && i < 4 && i < group->ChildCount(); ++i) holders.push_back(group->GetChild(i));
    for (Transform* h : holders) {
        if (Transform* old = h->GetChild(0)) {
            // Off the holder at once: the destroy lands at the end of the frame,
            // and the holder's first child must be the new model from now on.
            GameObject& go = old->GetGameObject();
            old->SetParent(nullptr, true);
            Object::Destroy(&go);
        }
    }
    // A template already listed in WheelPfs is used first, and loading by path is the fallback.
    // The loop does not stop at a match, so of two entries with the same path the later one is
    // used.
    Template tpl;
    for (const Template& pf : WheelPfs)
        if (pf.Path() == set.path) tpl = pf;
    if (!tpl) tpl = Resources::Load(set.path);
    const float pitch = e.x;
    for (size_t i = 0; i < holders.size(); ++i) {
        Vector3 rot;
        switch (set.turn) {
            // Mirror turns the models of holders 1 and 3 by 180 degrees about z and leaves 0 and 2
            // as they are. This relies on the holders alternating between the sides.
            case CarRules::Turn::Mirror: rot = {0, 0, (i % 2 == 1) ? 180.0f : 0.0f}; break;
            case CarRules::Turn::Pitch: rot = {pitch, 0, 0}; break;
            case CarRules::Turn::Zero: rot = {0, 0, 0}; break;
        }
        Ref<GameObject> copy = Instantiate(tpl, holders[i]->Position(), Quaternion::Euler(rot), holders[i]);
        if (copy && set.inactive[i]) copy->SetActive(false);
    }
    WheelType = set.tag;
    // A negative highlight means the set has no button of its own, and the buttons keep their
    // present look.
    if (set.highlight >= 0) ButtonGreenBackground(set.highlight);
    Mark();
}

void Player::ButtonGreenBackground(int Green) {
    if (!IsPlayerCar()) return;
    const int a = LevelSpawner::a, b = LevelSpawner::b, c = LevelSpawner::c;
    // Above level 3 three buttons take part. Up to level 3 there are two, PosButton1 and
    // PosButton3, and PosButton3 is then indexed with b instead of c. A Green that matches none of
    // the values leaves every background as it was.
    if (GameController::Level > 3) {
        if (Green == a) {
            SetBackground(PosButton1, a, true);
            SetBackground(PosButton2, b, false);
            SetBackground(PosButton3, c, false);
        }
        if (Green == b) {
            SetBackground(PosButton1, a, false);
            SetBackground(PosButton2, b, true);
            SetBackground(PosButton3, c, false);
        }
        if (Green == c) {
            SetBackground(PosButton1, a, false);
            SetBackground(PosButton2, b, false);
            SetBackground(PosButton3, c, true);
        }
    } else {
        if (Green == a) {
            SetBackground(PosButton1, a, true);
            SetBackground(PosButton3, b, false);
        }
        if (Green == b) {
            SetBackground(PosButton1, a, false);
            SetBackground(PosButton3, b, true);
        }
    }
}

void Player::wrongWheel(int m) {
    // A negative pick means there is no set to mount, and the car keeps its wheels.
    int pick = CarRules::WrongWheelPick(A::LS()->abc, m);
    if (pick >= 0) SetwrongWheel(pick);
}

void Player::SetwrongWheel(int u) {
    if (u != CarRules::kStairs) MountKind(u);  // a wrong set is a terrain's, never the stairs'
}

// CarRules::WheelGeometry decides from the set, the terrain and the race state which adjustments
// apply, and this method carries them out in a fixed order: collider poses, scale, climb, radius,
// then stopping animators and placing the lava models. Later steps overwrite positions set by
// earlier ones.
void Player::AnimateWheels() {
    Rigidbody* body = rb();
    const bool settled = SensorTile(0) == SensorTile(2);
    const CarRules::Geometry g = CarRules::WheelGeometry(WheelType, TileCheck, hitFinish, settled, isRightWheel);
    const float vz = Vz();
    auto model = [](const Wheels4& w) -> Transform* {
        return w.model ? w.model->GetTransform().GetChild(0) : nullptr;
    };
    // When both flags are set copyPose wins. It takes over position and rotation, whereas
    // lowerPose moves the model 0.2 below the collider's pose and keeps its rotation. Either way
    // the suspension distance is reset.
    if (g.copyPose || g.lowerPose) {
        for (auto& w : wheels) {
            if (!w.collider || !w.model) continue;
            Vector3 pos;
            Quaternion rot;
            w.collider->GetWorldPose(pos, rot);
            if (g.copyPose)
                w.model->GetTransform().SetPositionAndRotation(pos, rot);
            else
                w.model->GetTransform().SetPosition({pos.x, pos.y - 0.2f, pos.z});
            w.collider->SetSuspensionDistance(0.3f);
        }
    }
    // A radius of 0 or less means the colliders stay as they are. The centre's x is kept in both
    // cases; without setCenter only y is zeroed, so (0.1, 0.2, 0.3) becomes (0.1, 0, 0.3).
    auto setRadius = [&] {
        if (g.radius <= 0) return;
        for (auto& w : wheels) {
            if (!w.collider) continue;
            w.collider->SetRadius(g.radius);
            Vector3 c = w.collider->Center();
            w.collider->SetCenter(g.setCenter ? Vector3{c.x, g.centerY, g.centerZ} : Vector3{c.x, 0, c.z});
        }
    };
    auto legSpin = [&] {
        for (auto& w : wheels)
            if (Transform* m = model(w)) m->Rotate({vz, 0, 0}, Space::Self);
    };
    // Puts every wheel model at the same point, just under the car's position, instead of at its
    // own wheel.
    auto floats = [&] {
        Vector3 p = tf().Position();
        for (auto& w : wheels) {
            Transform* m = model(w);
            if (!m) continue;
            m->SetPosition({p.x, p.y - 0.05f, p.z});
            if (m->LocalScale().x != 1) m->SetLocalScale({1, 1, 1});
        }
    };
    if (g.rescale) {
        for (auto& w : wheels)
            if (Transform* m = model(w); m && m->LocalScale().x != 1) m->SetLocalScale({1, 1, 1});
    }
    // spinAfter and floatAfter only choose whether a step runs before or after the climb and the
    // radius change. The paired conditions exclude each other, so each step runs at most once per
    // call.
    if (g.legSpin && !g.spinAfter) legSpin();
    if (g.floats && !g.floatAfter) floats();
    // Replaces the whole velocity, so gravity and sideways motion gathered so far are lost while
    // climbing.
    if (g.climb && body) body->SetVelocity(tf().Forward() * 10.0f);
    setRadius();
    if (g.legSpin && g.spinAfter) legSpin();
    if (g.floats && g.floatAfter) floats();
    // The test is on signed speed, so it also holds while rolling backwards. With treadStop the
    // animator sits on the model's first child, otherwise on the model itself.
    if ((g.treadStop || g.glowStop) && vz < 1) {
        for (auto& w : wheels) {
            Transform* m = model(w);
            if (!m) continue;
            Transform* target = g.treadStop ? m->GetChild(0) : m;
            if (!target) continue;
            if (auto* anim = target->GetGameObject().GetComponent<Animator>()) anim->SetEnabled(false);
        }
    }
    // Only models 0 and 2 are placed, the second 2 units to the side; the size test guards index
    // 2.
    if (g.lavaPlace && wheels.size() > 2) {
        Vector3 p = tf().Position();
        if (Transform* m = model(wheels[0])) m->SetPosition({p.x, p.y - 0.3f, p.z});
        if (Transform* m = model(wheels[2])) m->SetPosition({p.x - 2, p.y - 0.3f, p.z});
    }
}

// --- bumpers ---

void Player::BumperWood() { MountBumper(0); }
void Player::BumperMetal() { MountBumper(1); }
void Player::BumperRock() { MountBumper(2); }

// Shows one bumper child and hides the others. BumperType changes even when the car has no
// BumperParent.
void Player::MountBumper(int kind) {
    if (kind < 0 || kind >= CarRules::kBumperKinds) return;
    BumperType = CarRules::BumperTypeOf(kind);
    if (BumperParent) {
        Transform& t = BumperParent->GetTransform();
        for (int i = 0; i < 3 && i < t.ChildCount(); ++i) {
            GameObject& child = t.GetChild(i)->GetGameObject();
            if (i == kind) {
                child.SetActive(true);
                continue;
            }
            // Effects go off before the bumper does. OnTriggerStay may have switched them on, and
            // once the bumper is inactive MountedBumper no longer finds it, so OnTriggerExit could
            // not clear them and they would show at the next mount.
            if (Bumper* bm = child.GetComponent<Bumper>()) bm->HideEffects();
            child.SetActive(false);
        }
    }
    ButtonBumperGreenBackground(kind);
}

void Player::ButtonBumperGreenBackground(int Green) {
    if (!IsPlayerCar()) return;
    LevelSpawner* ls = A::LS();
    const int a = ls->ObstacleA, b = ls->ObstacleB, c = ls->ObstacleC;
    // The same scheme as for the wheel buttons, but with three buttons at every level.
    if (Green == a) {
        SetBackground(ls->BumperBtn1, a, true);
        SetBackground(ls->BumperBtn2, b, false);
        SetBackground(ls->BumperBtn3, c, false);
    }
    if (Green == b) {
        SetBackground(ls->BumperBtn1, a, false);
        SetBackground(ls->BumperBtn2, b, true);
        SetBackground(ls->BumperBtn3, c, false);
    }
    if (Green == c) {
        SetBackground(ls->BumperBtn1, a, false);
        SetBackground(ls->BumperBtn2, b, false);
        SetBackground(ls->BumperBtn3, c, true);
    }
}

// Without a BumperParent the whole car is searched. The result can be null, so callers must check
// it.
Bumper* Player::MountedBumper() const {
    // Only the mounted bumper is active, and the search skips inactive ones.
    return BumperParent ? BumperParent->GetComponentInChildren<Bumper>() : GetComponentInChildren<Bumper>();
}
