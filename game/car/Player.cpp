#include "game/car/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraController.h"
#include "game/car/Bumper.h"
#include "game/car/CarRules.h"
#include "game/car/PlayerCollider.h"
#include "game/car/WheelCol.h"
#include "game/core/A.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/standings/Standings.h"
#include "game/track/Finish.h"
#include "game/track/LevelSpawner.h"
#include "game/ui/CarShopStock.h"
#include "engine/ui/Text.h"
#include "util/Rnd.h"

using namespace engine;

namespace {

const std::string kNone;

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The green background of child k of a button holder.
GameObject* Background(const Ref<GameObject>& holder, int k) {
    if (!holder || k < 0) return nullptr;
    Transform* button = holder->GetTransform().GetChild(k);
    if (!button) return nullptr;
    Transform* bg = button->GetChild(0);
    return bg ? &bg->GetGameObject() : nullptr;
}

void SetBackground(const Ref<GameObject>& holder, int k, bool on) {
    if (GameObject* bg = Background(holder, k)) bg->SetActive(on);
}

bool WheelLevel() {
    LevelSpawner* ls = A::LS();
    return GameController::Level % 5 != 0 || !ls->isBumperMode;
}

// The car on the spawner's object, or the one named so.
Player* CarOn(const Ref<GameObject>& ob, const char* name) {
    if (ob)
        if (Player* p = ob->GetComponent<Player>()) return p;
    for (Player* p : FindObjectsOfType<Player>())
        if (p->GetGameObject().Name() == name) return p;
    return nullptr;
}

}  // namespace

bool Player::IsPlayerCar() const { return GetGameObject().Name() == "Player"; }
bool Player::IsRivalCar() const { return GetGameObject().Name() == "Car (1)"; }

float Player::Vz() {
    Rigidbody* body = rb();
    return body ? body->Velocity().z : 0.0f;
}

const std::string& Player::SensorTile(int i) const {
    if (i < 0 || i >= static_cast<int>(WheelSphereCols.size())) return kNone;
    WheelCol* s = WheelSphereCols[static_cast<size_t>(i)].Get();
    return s ? s->ColyTile : kNone;
}

// --- lifecycle ---

void Player::Awake() {
    Character::Awake();
    plCol = Ref<PlayerCollider>(GetComponentInChildren<PlayerCollider>());
    TileType.clear();
}

void Player::Start() {
    Character::Start();
    IsBrake = false;
    IscoinAdded = false;
    for (const char* path : CarRules::WheelPfsPaths()) WheelPfs.push_back(Resources::Load(path));
    boolFirst = false;
    const int level = ExtensionTypeCast::I(Data::Level);
    if (IsRivalCar() && CarModel_Mat) {
        bool skin = false;
        if (CarRules::RivalSkinDraws(level)) skin = CarRules::RivalWearsSkin(level, Rnd::RngIn(1, 100));
        if (skin && !CarTextures.empty()) {
            GetCarSkin(CarTextures[static_cast<size_t>(Rnd::RngIn(0, static_cast<int>(CarTextures.size()) - 1))]);
        } else {
            if (skin) Log::Error("Player '" + GetGameObject().Name() + "': no skin textures to draw from");
            CarModel_Mat->SetMainTexture(nullptr);
            CarModel_Mat->SetMainColor(BotColor);
        }
    }
    if (IsPlayerCar()) {
        // The skin last chosen in the shop.
        const int skin = SkinNumOf(ExtensionTypeCast::I(Data::PlayerSkinIdx), static_cast<int>(CarTextures.size()));
        if (skin >= 0) GetCarSkin(CarTextures[static_cast<size_t>(skin)]);
    }
    BotSkillLVL = CarRules::BotSkill(level);
    if (level % 5 == 0) BumperWood();
}

// Lane and posture, each frame.
void Player::Update() {
    Character::Update();
    Transform& t = tf();
    if (IsPlayerCar() && SpeedParticle) {
        if (Transform* parent = SpeedParticle->GetTransform().Parent()) parent->SetRotation(Quaternion::identity);
    }
    isGrounded = 0;
    for (const auto& s : WheelSphereCols)
        if (s) isGrounded += s->GT;
    Rigidbody* body = rb();
    // The simulated pose, not the drawn one the transform shows between steps.
    Vector3 p = body ? body->Position() : t.Position();
    Vector3 e = (body ? body->Rotation() : t.Rotation()).EulerAngles();
    const float lane = IsRivalCar() ? -1.5f : 1.5f;
    SetCarPose({lane, p.y, p.z}, Quaternion::Euler(e.x, 0, 0));
    if (body && IsRivalCar()) {
        Vector3 v = body->Velocity();
        if (v.z < 0 || v.z > 99) body->SetVelocity({v.x, v.y, std::clamp(v.z, 0.0f, 99.0f)});
    }
    if (body) {
        float pitch = e.x;
        if (pitch > 30 && pitch < 90) {
            body->SetCenterOfMass({0, -0.5f, -0.6f});
        } else {
            body->SetCenterOfMass({0, -0.5f, 0});
            body->SetMass(CarRules::kMountMass);
        }
    }
}

void Player::SetCarPose(const Vector3& position, const Quaternion& rotation) {
    Rigidbody* body = rb();
    if (!body || Time::InFixedStep()) {
        tf().SetPositionAndRotation(position, rotation);
        return;
    }
    // Between steps the transform shows the drawn pose: a write there would
    // put the body back by the part of a step not drawn yet. Move the body
    // instead, and only when it is off its lane or tilted.
    Vector3 p = body->Position();
    Quaternion q = body->Rotation();
    if (Vector3::Distance(p, position) < 1e-4f && Quaternion::Angle(q, rotation) < 1e-3f) return;
    body->MovePosition(position);
    body->MoveRotation(rotation);
}

// The driving step.
void Player::FixedUpdate() {
    Character::FixedUpdate();
    const bool player = IsPlayerCar();
    if (player && Arrow && IM_Speedometer) {
        if (auto* rt = dynamic_cast<RectTransform*>(&Arrow->GetTransform())) {
            auto pos = CarRules::NeedlePos(IM_Speedometer->FillAmount());
            rt->SetAnchoredPosition({pos[0], pos[1]});
        }
    }
    if (player && GameController::Level == 1 && CarModel_Mat) {
        CarModel_Mat->SetMainTexture(nullptr);
        CarModel_Mat->SetMainColor(PlayerColor);
    }
    TileCheck = plCol ? plCol->ColTy : kNone;
    if (LevelSpawner::BoolFirstTile) {
        // The player's car steps first, so it gets the first tile's set too.
        // The first tile's set suits the first tile: judged right until the
        // race's own verdict, so the wait at the start line does not sink
        // the car on soft ground as a wrong set would.
        if (player && !boolFirst) {
            MountKind(LevelSpawner::firsTileType);
            isRightWheel = PlayerRightWheel = true;
            boolFirst = true;
        }
        if (IsRivalCar()) {
            MountKind(LevelSpawner::firsTileType);
            isRightWheel = true;
            LevelSpawner::BoolFirstTile = false;
        }
    }
    // The standings follow the race: metres run, then the order over the line.
    if (data && A::IsPlaying() && arrival_ == 0) data->score = Standings::RaceScore(tf().Position().z, 0);
    if (hitFinish) {
        Finishing();
    } else if (A::IsPlaying()) {
        if (A::LS()->IsGo)
            Racing();
        else
            Waiting();
    } else if (!A::IsLevelCompleted() && !A::IsGameOver()) {
        StartPose();
    }
    BotMind();
    if (WheelType != TileCheck) SetActive(rightWheelParticle, false);
}

void Player::Racing() {
    Rigidbody* body = rb();
    if (!body) return;
    const bool player = IsPlayerCar();
    if (player) {
        if (TextsAnim && TextsAnim->Enabled() && TextsAnim->NormalizedTime() > 0.9f) {
            TextsAnim->SetEnabled(false);
            SetActive(Texts, false);
        }
        speed = Vz();
        UpdateSpeedometer(speed);
    }
    MinusForce = Vz();
    AnimateWheels();
    if (WheelLevel()) {
        CarRules::Torque tq = CarRules::DriveTorque(Vz(), isGrounded, GameController::Level, player, motorPower,
                                                    RightWheelSpeed);
        if (tq.set) {
            SetMotorAll(tq.motor);
            if (tq.setBrake) SetBrakeAll(tq.brake);
        } else if (!(Vz() < CarRules::kTorqueBelow)) {
            for (auto& w : wheels)
                if (w.collider)
                    w.collider->SetMotorTorque(CarRules::KeptTorque(w.collider->MotorTorque(), RightWheelSpeed));
        }
        motorPower = CarRules::NextMotorPower(Vz());
    } else {
        Vector3 v = body->Velocity();
        body->SetVelocity({v.x, v.y, SpeedForBonusLVL});
        IsRightBumper = BumperType == ObstacleType;
        SpeedForBonusLVL = CarRules::BumperSpeed(isGrounded, HitOb, IsRightBumper, SpeedForBonusLVL);
        if (isGrounded >= 4 && HitOb)
            tf().SetRotation(Quaternion::Slerp(tf().Rotation(), Quaternion::identity, Time::DeltaTime()));
    }
    if (body->IsKinematic()) body->SetKinematic(false);
    if (Vector3 v = body->Velocity(); v.z > CarRules::kTopSpeed) body->SetVelocity({v.x, v.y, CarRules::kTopSpeed});

    const std::string& c = plCol ? plCol->ColTy : kNone;
    switch (CarRules::WheelVerdict(c, WheelType, SensorTile(0), SensorTile(2), hitFinish)) {
        case CarRules::Verdict::Right:
            RightWheelSpeed = CarRules::kRightFactor;
            isRightWheel = true;
            TileType = c;
            if (player) PlayerRightWheel = true;
            break;
        case CarRules::Verdict::Wrong:
            isRightWheel = false;
            TileType = c;
            if (player) PlayerRightWheel = false;
            if (CarRules::WrongPushes(Vz(), isGrounded)) body->AddForce({0, 0, CarRules::kWrongPush});
            RightWheelSpeed = CarRules::kWrongFactor;
            break;
        case CarRules::Verdict::Hold: break;
    }
}

void Player::Waiting() {
    AnimateWheels();
    Rigidbody* body = rb();
    if (!body) return;
    body->SetKinematic(false);
    body->SetVelocity({0, body->Velocity().y, 0});
    isRightWheel = true;
}

void Player::StartPose() {
    AnimateWheels();
    motorPower = 0;
    const Vector3 start{IsRivalCar() ? -1.15f : 1.15f, 1, 0};
    Rigidbody* body = rb();
    if (!body) {
        tf().SetPosition(start);
        return;
    }
    // Through the body, so that the lane step's move of the frame before
    // does not put the car back where it was. Held at its start pose, the
    // car is at rest there: a velocity kept across the placement would
    // gather gravity for as long as the menu shows and pull the car down
    // through the road.
    body->MovePosition(start);
    body->SetVelocity(Vector3::zero);
    body->SetAngularVelocity(Vector3::zero);
}

void Player::Finishing() {
    const bool player = IsPlayerCar();
    if (player && Texts && Texts->ActiveSelf()) Texts->SetActive(false);
    isRightWheel = true;
    LevelSpawner* ls = A::LS();
    Rigidbody* body = rb();
    if (ls->IsSpeedMode && body) {
        if (IsBrake) {
            SetBrakeAll(CarRules::kFullBrake);
            SetMotorAll(0);
        } else if (!isCorRunning) {
            AdditionalSpeed(0, 0);
        }
        // Off the end of the strip the car never stands still: its finish
        // ends there, decided by the order of arrival as always.
        const bool offRoad = body->Position().y < CarRules::kOffRoadY;
        if (Vz() < 0.1f || offRoad) {
            if (!offRoad) body->SetVelocity({0, body->Velocity().y, 0});
            if (player) {
                if (IsPlayerLose) {
                    A::GameOver(true);
                } else {
                    if (!IscoinAdded) {
                        GameController::PayFinish(RaceRules::FinishPayout(true, FinMulti));
                        IscoinAdded = true;
                    }
                    A::LevelCompleted();
                }
            }
        }
        if (player) {
            speed = Vz();
            UpdateSpeedometer(speed);
        }
    } else if (!ls->IsSpeedMode && body && ls->finish) {
        // The finish behaviour's pedestals; a section without one names them.
        Transform* ped = nullptr;
        if (auto* fin = ls->finish->GetGameObject().GetComponent<Finish>()) {
            const Ref<GameObject>& p = player ? fin->PlayerPedestal : fin->BotPedestal;
            if (p) ped = &p->GetTransform();
        } else {
            ped = ls->finish->FindDeep(player ? "PlayerPedestal" : "BotPedestal");
        }
        if (ped) {
            float z = tf().Position().z, pz = ped->Position().z;
            if (pz <= z && z <= pz + 0.85f) {
                if (player)
                    IsPlayerOnPed = true;
                else
                    IsBotOnPed = true;
                body->SetVelocity(Vector3::zero);
            }
        }
    }
    AnimateWheels();
}

void Player::UpdateSpeedometer(float vz) {
    if (IM_Speedometer) IM_Speedometer->SetFillAmount(CarRules::SpeedometerFill(vz, InfluencerOfSpeed));
}

// --- finish boost ---

void Player::AdditionalSpeed(float MaxSpeed, float time) {
    (void)MaxSpeed;
    (void)time;
    // Each step starts one more until the target is reached; a cap keeps an
    // unreachable target from piling them up for ever.
    if (boosts_ >= CarRules::kMaxBoosts) return;
    StartCoroutine(SpeedCor());
}

Coroutine Player::SpeedCor() {
    ++boosts_;
    struct Count {
        int& n;
        ~Count() { --n; }
    } count{boosts_};
    for (;;) {
        Rigidbody* body = rb();
        if (!body) co_return;
        Vector3 v = body->Velocity();
        if (!CarRules::BoostRuns(v.z, MinusForce)) break;
        body->SetVelocity(
            Vector3::MoveTowards(v, {0, v.y, MinusForce * CarRules::kBoostFactor}, CarRules::kBoostStep));
        co_await NextFrame();
    }
    isCorRunning = true;
}

void Player::RivalFinishedFirst() {
    IsPlayerLose = true;
    if (lostBeat_ || !IsPlayerCar()) return;
    lostBeat_ = true;
    StartCoroutine(LostAfterBeat());
}

Coroutine Player::LostAfterBeat() {
    co_await engine::Wait(CarRules::kLostBeat);
    if (A::IsPlaying()) A::GameOver(true);
}

// --- grading ---

void Player::Mark() {
    if (!IsPlayerCar() || LevelSpawner::BoolFirstTile || hitFinish) return;
    const std::string& s0 = SensorTile(0);
    const std::string& s2 = SensorTile(2);
    int label = CarRules::MarkLabel(WheelType, TileCheck, s0, s2);
    A::Vibrate(label == 4 ? Vib::Heavy : Vib::Light);  // a wrong set is felt, a right one just ticks
    // Right swaps in a row make a streak; a wrong one ends it and jolts the view.
    streak = label == 4 ? 0 : streak + 1;
    ++marks;
    if (label == 4) {
        if (auto* cm = engine::FindObjectOfType<CameraController>()) cm->Jolt();  // none made where there is none
        ShowLabel(4);
        SetActive(rightWheelParticle, false);
        return;
    }
    SetActive(rightWheelParticle, true);
    cubeBGVZ = -Vz();
    ShowLabel(label);
    float push = CarRules::MarkPush(label);
    if (push > 0) {
        if (Rigidbody* body = rb()) body->AddForce({0, 0, push});
        PlaySpeedEffect();
        InfluencerOfSpeed = CarRules::NextInfluencer(InfluencerOfSpeed, label);
    }
}

void Player::ShowLabel(int n) {
    if (!Texts) return;
    if (!Texts->ActiveSelf()) Texts->SetActive(true);
    if (TextsAnim) {
        if (!TextsAnim->Enabled()) TextsAnim->SetEnabled(true);
        TextsAnim->Play("newMark", -1, 0);
    }
    Transform& t = Texts->GetTransform();
    for (int i = 0; i < 5 && i < t.ChildCount(); ++i) t.GetChild(i)->GetGameObject().SetActive(i == n);
}

void Player::PlaySpeedEffect() {
    if (!SpeedParticle) return;
    if (Transform* parent = SpeedParticle->GetTransform().Parent())
        if (!parent->GetGameObject().ActiveSelf()) parent->GetGameObject().SetActive(true);
    SpeedParticle->Play();
}

// --- wheels ---

void Player::SetMotorAll(float motor) {
    for (auto& w : wheels)
        if (w.collider) w.collider->SetMotorTorque(motor);
}

void Player::SetBrakeAll(float brake) {
    for (auto& w : wheels)
        if (w.collider) w.collider->SetBrakeTorque(brake);
}

void Player::BlackWheel() { Mount(0); }
void Player::DirtWheel() { Mount(1); }
void Player::IceWheel() { Mount(2); }
void Player::TankWheels() { Mount(3); }
void Player::LavaWheels() { Mount(4); }
void Player::WaterWheels() { Mount(5); }
void Player::StairsWheel() { Mount(CarRules::kStairs); }

void Player::MountKind(int kind) {
    if (kind >= 0 && kind < CarRules::kKinds) Mount(kind);
}

void Player::Mount(int kind) {
    ++mounts;
    const CarRules::WheelSet& set = CarRules::Set(kind);
    Transform& t = tf();
    Rigidbody* body = rb();
    Vector3 p = body ? body->Position() : t.Position();
    Vector3 e = (body ? body->Rotation() : t.Rotation()).EulerAngles();
    if (kind == CarRules::kStairs) p = {0, p.y + 1, p.z};  // the lane step puts x back
    SetCarPose(p, Quaternion::Euler(e.x, e.y, 0));
    if (set.setsMass)
        if (Rigidbody* body = rb()) body->SetMass(CarRules::kMountMass);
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
    Template tpl;
    for (const Template& pf : WheelPfs)
        if (pf.Path() == set.path) tpl = pf;
    if (!tpl) tpl = Resources::Load(set.path);
    const float pitch = e.x;
    for (size_t i = 0; i < holders.size(); ++i) {
        Vector3 rot;
        switch (set.turn) {
            case CarRules::Turn::Mirror: rot = {0, 0, (i % 2 == 1) ? 180.0f : 0.0f}; break;
            case CarRules::Turn::Pitch: rot = {pitch, 0, 0}; break;
            case CarRules::Turn::Zero: rot = {0, 0, 0}; break;
        }
        Ref<GameObject> copy = Instantiate(tpl, holders[i]->Position(), Quaternion::Euler(rot), holders[i]);
        if (copy && set.inactive[i]) copy->SetActive(false);
    }
    WheelType = set.tag;
    if (set.highlight >= 0) ButtonGreenBackground(set.highlight);
    Mark();
}

void Player::ButtonGreenBackground(int Green) {
    if (!IsPlayerCar()) return;
    const int a = LevelSpawner::a, b = LevelSpawner::b, c = LevelSpawner::c;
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
    int pick = CarRules::WrongWheelPick(A::LS()->abc, m);
    if (pick >= 0) SetwrongWheel(pick);
}

void Player::SetwrongWheel(int u) {
    if (u >= 0 && u <= 5) Mount(u);
}

void Player::GetCarSkin(std::shared_ptr<Texture2D> mainTexture) {
    if (!CarModel_Mat) return;
    CarModel_Mat->SetMainTexture(std::move(mainTexture));
    CarModel_Mat->SetMainColor(Color::white);
}

void Player::AnimateWheels() {
    Rigidbody* body = rb();
    const bool settled = SensorTile(0) == SensorTile(2);
    const CarRules::Geometry g = CarRules::WheelGeometry(WheelType, TileCheck, hitFinish, settled, isRightWheel);
    const float vz = Vz();
    auto model = [](const Wheels4& w) -> Transform* {
        return w.model ? w.model->GetTransform().GetChild(0) : nullptr;
    };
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
    if (g.legSpin && !g.spinAfter) legSpin();
    if (g.floats && !g.floatAfter) floats();
    if (g.climb && body) body->SetVelocity(tf().Forward() * 10.0f);
    setRadius();
    if (g.legSpin && g.spinAfter) legSpin();
    if (g.floats && g.floatAfter) floats();
    if ((g.treadStop || g.glowStop) && vz < 1) {
        for (auto& w : wheels) {
            Transform* m = model(w);
            if (!m) continue;
            Transform* target = g.treadStop ? m->GetChild(0) : m;
            if (!target) continue;
            if (auto* anim = target->GetGameObject().GetComponent<Animator>()) anim->SetEnabled(false);
        }
    }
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

Bumper* Player::MountedBumper() const {
    // Only the mounted bumper is active, and the search skips inactive ones.
    return BumperParent ? BumperParent->GetComponentInChildren<Bumper>() : GetComponentInChildren<Bumper>();
}

// --- rival ---

void Player::BotMind() {
    const float dt = Time::FixedDeltaTime();
    const bool wheelLevel = WheelLevel();
    const float zb = tf().Position().z;
    auto apply = [this](CarRules::WheelOp op) {
        using Op = CarRules::WheelOp;
        switch (op) {
            case Op::None: break;
            case Op::Black: BlackWheel(); break;
            case Op::Stairs: StairsWheel(); break;
            case Op::Dirt: DirtWheel(); break;
            case Op::Snow: TankWheels(); break;
            case Op::Ice: IceWheel(); break;
            case Op::Water: WaterWheels(); break;
            case Op::Lava: LavaWheels(); break;
            case Op::WrongZero: wrongWheel(0); break;
        }
    };
    if (!IsPlayerCar() && wheelLevel && MainPlayer) {
        const float zp = MainPlayer->tf().Position().z;
        CarRules::BotTimer t =
            CarRules::BotTiming(zb, zp, dt, timerForBot, ChangeWheelBool, isRightWheel, WheelType);
        timerForBot = t.timer;
        ChangeWheelBool = t.change;
        apply(t.mount);
    }
    if (ChangeWheelBool && wheelLevel) {
        if (std::optional<int> kind = CarRules::BotKind(WheelType, TileCheck)) {
            const float zp = MainPlayer && !IsPlayerCar() ? MainPlayer->tf().Position().z : zb;
            CarRules::BotZone zone = CarRules::Zone(zb, zp);
            bool skilled = false;
            if (zone == CarRules::BotZone::Random) skilled = BotSkillLVL >= static_cast<float>(Rnd::RngIn(0, 100));
            apply(CarRules::BotPick(*kind, zone, skilled, ExtensionTypeCast::I(Data::Level)));
        }
        ChangeWheelBool = false;
    }
    if (wheelLevel) {
        SetActive(BumperParent, false);
        return;
    }
    SetActive(BumperParent, true);
    if (!IsRivalCar()) return;
    TimerForBonus += dt;
    if (TimerForBonus > 1.5f) {
        int coin = Rnd::RngIn(0, 1);
        int draw = coin != 0 ? Rnd::RngIn(0, 3) : 0;
        int kind = CarRules::BotBumper(coin, draw, BumpTypeForBot);
        if (kind >= 0) MountBumper(kind);
        TimerForBonus = 0;
    }
}

// --- triggers ---

void Player::OnTriggerEnter(Collider& other) {
    GameObject& ob = other.GetGameObject();
    if (ob.CompareTag("NewTileSign") && IsRivalCar()) ChangeWheelBool = true;
    if (ob.CompareTag("Finish") && !hitFinish) {
        // Only the first contact counts: a car has several colliders and
        // each of them crosses the line in its own step.
        LevelSpawner* ls = A::LS();
        if (IsRivalCar()) {
            Player* p = CarOn(ls->PlayerOb, "Player");
            ls->IsBotWin = !(p && p->hitFinish);
            if (p && !p->hitFinish) p->RivalFinishedFirst();
        } else if (IsPlayerCar()) {
            Player* bot = CarOn(ls->BotOb, "Car (1)");
            if (bot && bot->hitFinish) {
                IsPlayerLose = true;
                ls->IsBotWin = true;
            }
        }
        hitFinish = true;
        arrival_ = ++ls->Arrivals;
        if (IsPlayerCar()) A::Vibrate(IsPlayerLose ? Vib::Error : Vib::Success);
        if (data) data->score = Standings::RaceScore(0, arrival_);
    }
    if (ob.CompareTag("BumperHint")) {
        std::optional<int> n = CarRules::NameNumber(ob.Name());
        if (!n) {
            Log::Error("BumperHint '" + ob.Name() + "' is not a number from 0 to 1000");
            return;
        }
        BumpTypeForBot = *n;
    }
    if (ob.CompareTag("FinMulti")) {
        std::optional<int> n = CarRules::NameNumber(ob.Name());
        if (!n) {
            Log::Error("FinMulti '" + ob.Name() + "' is not a number from 0 to 1000");
            return;
        }
        FinMulti = *n;
    }
}

void Player::OnTriggerStay(Collider& other) {
    GameObject& ob = other.GetGameObject();
    if (!ob.CompareTag("ObstacleParent")) return;
    HitOb = true;
    if (ObstacleType != ob.Name()) Log::Info("Obstacle group " + ob.Name());
    ObstacleType = ob.Name();
    Bumper* bm = MountedBumper();
    if (!bm) return;
    if (ob.Name() == "Cement") SetActive(bm->Snow, true);
    if (ob.Name() == "MudParent") SetActive(bm->Mud, true);
    if (ob.Name() == "WoodParent") SetActive(bm->Wood, true);
}

void Player::OnTriggerExit(Collider& other) {
    GameObject& ob = other.GetGameObject();
    if (ob.CompareTag("ObstacleParent")) {
        HitOb = false;
        if (Bumper* bm = MountedBumper()) bm->HideEffects();
    }
    if (ob.CompareTag("CollideToBrake")) IsBrake = true;
}
