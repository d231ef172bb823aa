// The driving step of each physics step: first tile, racing, waiting, the
// start pose, the finish and its boost.
#include "game/car/Player.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/car/CarRules.h"
#include "game/car/PlayerCollider.h"
#include "game/car/PlayerParts.h"
#include "game/standings/Standings.h"
#include "game/track/Finish.h"

using namespace engine;
using player_parts::kNone;
using player_parts::SetActive;
using player_parts::WheelLevel;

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

void Player::SetMotorAll(float motor) {
    for (auto& w : wheels)
        if (w.collider) w.collider->SetMotorTorque(motor);
}

void Player::SetBrakeAll(float brake) {
    for (auto& w : wheels)
        if (w.collider) w.collider->SetBrakeTorque(brake);
}
