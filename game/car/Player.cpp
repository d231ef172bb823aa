// The car's lifecycle and its lane and posture each frame; the driving step
// is in PlayerDrive.cpp, mounting in PlayerWheels.cpp, the rival's choices
// in PlayerRival.cpp and the trigger handlers in PlayerTriggers.cpp.
#include "game/car/Player.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/car/CarRules.h"
#include "game/car/PlayerCollider.h"
#include "game/car/PlayerParts.h"
#include "game/car/WheelCol.h"
#include "game/core/Data.h"
#include "game/ui/CarShopStock.h"
#include "util/Rnd.h"

using namespace engine;
using player_parts::kNone;

namespace {

std::vector<Ref<Player>>& MadePlayers() {
    static std::vector<Ref<Player>> made;
    return made;
}

}  // namespace

Player::Player() {
    std::vector<Ref<Player>>& made = MadePlayers();
    std::erase_if(made, [](const Ref<Player>& p) { return !p; });
    made.emplace_back(this);
}

const std::vector<Ref<Player>>& Player::Made() { return MadePlayers(); }

// The object name decides the role: renaming either car in the scene or the spawner would switch
// off its input, lane side and finish logic.
bool Player::IsPlayerCar() const { return GetGameObject().Name() == "Player"; }
bool Player::IsRivalCar() const { return GetGameObject().Name() == "Car (1)"; }

float Player::Vz() {
    Rigidbody* body = rb();
    return body ? body->Velocity().z : 0.0f;
}

// Gives the tag a wheel sensor last reported, or the empty string for a missing sensor or an index
// out of range. An empty tag prevents a verdict, so a car without sensors is never judged.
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
        // Cancels the rotation inherited from the car, so the speed effect doesn't pitch with it.
        if (Transform* parent = SpeedParticle->GetTransform().Parent()) parent->SetRotation(Quaternion::identity);
    }
    // Rebuilt from zero each frame by adding up the sensors' GT values. The torque, push and
    // bumper speed rules all ask for at least 4.
    isGrounded = 0;
    for (const auto& s : WheelSphereCols)
        if (s) isGrounded += s->GT;
    Rigidbody* body = rb();
    // The simulated pose, not the drawn one the transform shows between steps.
    Vector3 p = body ? body->Position() : t.Position();
    Vector3 e = (body ? body->Rotation() : t.Rotation()).EulerAngles();
    // The car is put back on its lane every frame, with yaw and roll removed and pitch kept: x is
    // -1.5 for the rival and 1.5 for any other car.
    const float lane = IsRivalCar() ? -1.5f : 1.5f;
    SetCarPose({lane, p.y, p.z}, Quaternion::Euler(e.x, 0, 0));
    if (body && IsRivalCar()) {
        Vector3 v = body->Velocity();
        // The rival can't roll backwards or exceed 99; x and y pass through unchanged.
        if (v.z < 0 || v.z > 99) body->SetVelocity({v.x, v.y, std::clamp(v.z, 0.0f, 99.0f)});
    }
    if (body) {
        float pitch = e.x;
        // While the pitch is steep the centre of mass moves back by 0.6. At any other pitch it
        // returns to the middle and the mass is set again, whichever wheel set is mounted.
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
    // Inside a fixed step, or without a body, the pose can be written straight to the transform.
    if (!body || Time::InFixedStep()) {
        tf().SetPositionAndRotation(position, rotation);
        return;
    }
    // Between steps the transform shows the drawn pose: a write there would
    // put the body back by the part of a step not drawn yet. Move the body
    // instead, and only when it is off its lane or tilted.
    Vector3 p = body->Position();
    Quaternion q = body->Rotation();
    // Skips the move when the pose is already within tolerance, so a car resting in its lane isn't
    // pushed every frame.
    if (Vector3::Distance(p, position) < 1e-4f && Quaternion::Angle(q, rotation) < 1e-3f) return;
    body->MovePosition(position);
    body->MoveRotation(rotation);
}


void Player::GetCarSkin(std::shared_ptr<Texture2D> mainTexture) {
    if (!CarModel_Mat) return;
    CarModel_Mat->SetMainTexture(std::move(mainTexture));
    // Resets the colour too, as Start or FixedUpdate may have left a plain car colour on the same
    // material.
    CarModel_Mat->SetMainColor(Color::white);
}
