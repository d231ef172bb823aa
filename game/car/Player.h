#pragma once
// The car behaviour shared by the player's car (object "Player", right lane)
// and the rival (object "Car (1)", left lane): wheel sets and their
// mounting, the per-frame lane step, the driving step of each physics step,
// the wheel geometry, bumpers, the car's trigger handlers and the rival's
// decisions. The rules themselves are in CarRules; the members are defined
// in Player.cpp, PlayerDrive.cpp, PlayerWheels.cpp, PlayerRival.cpp and
// PlayerTriggers.cpp, one concern each.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/Image.h"
#include "game/car/CarRules.h"
#include "game/car/Wheels4.h"
#include "game/standings/Character.h"

class WheelCol;
class PlayerCollider;
class Bumper;

class Player : public Character {
public:
    Player();
    // Every Player made and not yet freed, in the order they were made
    // (the handles of freed ones read empty until the next one is made).
    static const std::vector<engine::Ref<Player>>& Made();

    float timerForBot = 0;                // rival: seconds since its last timed decision
    engine::Ref<Player> MainPlayer;       // rival: the player's car
    engine::Ref<engine::GameObject> PosButton1, PosButton2, PosButton3;  // HUD wheel-button holders
    engine::Ref<engine::GameObject> rightWheelParticle;  // shown while the wheel set is right
    std::vector<engine::Ref<WheelCol>> WheelSphereCols;  // 0 front, 2 rear
    bool ChangeWheelBool = false;         // rival: a wheel decision is due
    bool boolFirst = false;               // player: the first tile's set is mounted
    bool isRightWheel = false;
    bool IsRightBumper = false;
    bool PlayerRightWheel = false;        // player's copy of isRightWheel, for the button hints
    bool IsPlayerOnPed = false, IsBotOnPed = false;
    bool IsPlayerLose = false;            // the player's car reached the finish second
    float RightWheelSpeed = 1;            // drive factor: 1.15 right, 0.1 wrong
    float TimerForBonus = 0;              // rival: seconds since its last bumper choice
    int isGrounded = 0;                   // sum of the four wheel sensors' contact counts
    std::string WheelType;                // terrain tag the mounted set suits
    std::string TileType;                 // terrain under the car at the last verdict
    std::string DirtTile = "DirtTile", StairTile = "StairTile", SnowTile = "SnowTile", BlackTile = "BlackTile",
                IceTile = "IceTile", WaterTile = "WaterTile", LavaTile = "LavaTile";
    std::string TileCheck;                // terrain under the body, copied each physics step
    std::vector<Wheels4> wheels;
    float BotSkillLVL = 0;                // rival skill 0..50
    std::vector<std::shared_ptr<engine::Texture2D>> CarTextures;
    float motorPower = 5000;              // drive torque basis, N·m
    float speed = 0;                      // player: forward speed, m/s
    float cubeBGVZ = 0;                   // player: negated speed at the last graded swap
    std::vector<engine::Template> WheelPfs;
    std::shared_ptr<engine::Material> CarModel_Mat;
    engine::Color BotColor = engine::Color::white, PlayerColor = engine::Color::white;
    engine::Ref<PlayerCollider> plCol;
    engine::Ref<engine::GameObject> BumperParent;
    engine::Ref<engine::GameObject> Texts;  // feedback labels, children 0..4
    engine::Ref<engine::GameObject> Arrow;  // speedometer needle (a UI element)
    bool hitFinish = false;
    bool HitOb = false;
    bool IsBrake = false;
    bool IscoinAdded = false;
    float SpeedForBonusLVL = 0;
    float MinusForce = 0;
    float InfluencerOfSpeed = 210;
    int FinMulti = 0;
    engine::Ref<engine::ParticleSystem> SpeedParticle;
    engine::Ref<engine::Animator> TextsAnim;
    engine::Ref<engine::Image> IM_Speedometer;
    bool isCorRunning = false;            // the finish boost has finished
    int BumpTypeForBot = 0;               // rival: hint of the coming obstacle, 1..3
    std::string BumperType;
    std::string ObstacleType;

    // --- wheel sets (buttons, the first tile and the rival call these) ---
    void BlackWheel();
    void DirtWheel();
    void IceWheel();
    void TankWheels();
    void LavaWheels();
    void WaterWheels();
    void StairsWheel();
    // Mounts the set of a kind index 0..6 (6 stairs); other values do nothing.
    void MountKind(int kind);
    int mounts = 0;  // wheel sets mounted so far (the same set again counts too), for the sounds
    int marks = 0;   // player: swaps graded so far
    int streak = 0;  // player: right swaps in a row
    void ButtonGreenBackground(int Green);
    void wrongWheel(int m);
    void SetwrongWheel(int u);
    void GetCarSkin(std::shared_ptr<engine::Texture2D> mainTexture);

    // --- bumpers ---
    void BumperWood();
    void BumperMetal();
    void BumperRock();
    void MountBumper(int kind);
    void ButtonBumperGreenBackground(int Green);

    // --- driving ---
    void Mark();
    void AdditionalSpeed(float MaxSpeed, float time);
    engine::Coroutine SpeedCor();
    // Player's car: the rival has crossed the line first, so the race is
    // lost; the result follows a short beat later instead of waiting for
    // this car to reach the line.
    void RivalFinishedFirst();
    void AnimateWheels();
    void BotMind();

    bool IsPlayerCar() const;
    bool IsRivalCar() const;
    int LiveBoosts() const { return boosts_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Puts the car at a pose: directly in a physics step, through the body between steps.
    void SetCarPose(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Racing();
    void Waiting();
    void StartPose();
    void Finishing();
    void UpdateSpeedometer(float vz);
    void ShowLabel(CarRules::Grade grade);
    void PlaySpeedEffect();
    void SetBrakeAll(float brake);
    void SetMotorAll(float motor);
    Bumper* MountedBumper() const;
    const std::string& SensorTile(int i) const;
    float Vz();

    engine::Coroutine LostAfterBeat();

    int boosts_ = 0;  // finish boost sequences alive
    int arrival_ = 0; // 1 first over the line, 2 second; 0 not yet
    bool lostBeat_ = false;
};
