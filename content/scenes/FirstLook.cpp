#include "content/scenes/FirstLook.h"

#include <cstdio>
#include <string>
#include <vector>

#include "content/art/SceneArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using namespace engine;
using namespace content::art;

// The track is three laps of the six tile kinds; the cars drive the first lap
// and are put back one lap when they finish it. Everything ahead of the camera
// repeats with the lap, so the jump cannot be seen and the demo runs for ever.
constexpr int kLapTiles = 6;
constexpr int kLapsBuilt = 3;
constexpr float kTrackStart = -10.0f;
constexpr float kLapLength = kTileLength * kLapTiles;

// Drives a car along +z at a speed that rises and falls (so the two cars trade
// the lead) and spins its wheels; the camera rig follows.
class FirstLookDrive : public Behaviour {
public:
    float speed = 6.0f;   // mean, units per second
    float swing = 1.2f;   // how far the speed moves from the mean
    float phase = 0.0f;   // radians: where in its rise and fall the car starts
    float current = 0.0f;  // this frame's speed
    void Update() override {
        // Kept within one period so the angle stays exact however long it runs.
        constexpr float kPeriod = 4 * Mathf::PI;  // seconds: 0.5 radians a second
        clock_ = Mathf::Repeat(clock_ + Time::DeltaTime(), kPeriod);
        current = speed + swing * Mathf::Sin(0.5f * clock_ + phase);
        Transform& t = GetTransform();
        t.Translate(Vector3::forward * (current * Time::DeltaTime()), Space::World);
        const float spin = current * Time::DeltaTime() / 0.35f * Mathf::Rad2Deg;
        for (int i = 0; i < t.ChildCount(); ++i) {
            Transform* c = t.GetChild(i);
            if (c->Name().rfind("Wheel", 0) == 0) c->Rotate(Vector3::right, spin, Space::Self);
        }
    }

private:
    float clock_ = 0.0f;
};

// Puts both cars, their trails and the camera one lap back when the player
// finishes a lap; before the camera follows, so no frame shows the gap.
class FirstLookLoop : public Behaviour {
public:
    Ref<Transform> player;
    Ref<Transform> rival;
    void Update() override {
        if (!player || player->Position().z < kLapLength) return;
        const Vector3 back(0, 0, -kLapLength);
        for (Transform* car : {player.Get(), rival.Get()}) {
            if (!car) continue;
            car->SetPosition(car->Position() + back);
            for (TrailRenderer* trail : car->GetGameObject().GetComponentsInChildren<TrailRenderer>()) {
                const std::vector<TrailPoint> points = trail->Points();
                trail->Clear();
                for (const TrailPoint& p : points) trail->Record(p.position + back, p.time);
            }
        }
    }
};

class FirstLookCameraRig : public Behaviour {
public:
    Ref<Transform> target;
    // From the player's car: over the middle of the track, behind and above.
    Vector3 offset{-1.5f, 6.0f, -11.0f};
    void LateUpdate() override {
        if (!target) return;
        const Vector3 p = target->Position();
        GetTransform().SetPosition(p + offset);
        GetTransform().LookAt(p + Vector3(-1.5f, 0.5f, 9));
    }
};

// The HUD's level bar fills over each lap; the speed is the player's own.
class FirstLookHud : public Behaviour {
public:
    Ref<Image> bar;
    Ref<Text> speedText;
    Ref<Transform> car;
    void Update() override {
        if (bar && car) bar->SetFillAmount(Mathf::Repeat(car->Position().z / kLapLength, 1.0f));
        const FirstLookDrive* drive = car ? car->GetGameObject().GetComponent<FirstLookDrive>() : nullptr;
        if (speedText && drive) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%d km/h", static_cast<int>(Mathf::Round(drive->current * 3.6f)));
            speedText->SetText(buf);
        }
    }
};

GameObject& BuildCar(const char* name, float x, const Color& body) {
    GameObject& car = GameObject::Create(name);
    car.GetTransform().SetPosition({x, 0, 0});
    Transform& t = car.GetTransform();
    AddCarBody(car, body);
    car.AddComponent<FirstLookDrive>();
    GameObject& exhaust = GameObject::Create("Dust", &t);
    exhaust.GetTransform().SetLocalPosition({0, 0.3f, -1.6f});
    exhaust.GetTransform().SetLocalEulerAngles({-20, 180, 0});
    ParticleSystem& dust = exhaust.AddComponent<ParticleSystem>();
    dust.emissionRateOverTime = 25;
    dust.startSpeed = 2.0f;
    dust.startSize = 0.5f;
    dust.startLifetime = 0.9f;
    dust.startColor = Color(0.8f, 0.7f, 0.55f, 0.35f);
    TrailRenderer& trail = exhaust.AddComponent<TrailRenderer>();
    trail.time = 0.8f;
    trail.startWidth = 0.8f;
    trail.startColor = Color(0.9f, 0.85f, 0.75f, 0.2f);
    return car;
}

void BuildHud(GameObject& player) {
    GameObject& canvasGo = BuildCanvas("Canvas");
    Transform& root = canvasGo.GetTransform();

    Label("Title", root, {0.5f, 1}, {0, -90}, {900, 110}, "LEVEL 1", 80, Color::white);
    Text& speed = Label("Speed", root, {0.5f, 1}, {0, -270}, {400, 70}, "0 km/h", 46, Color(1, 0.92f, 0.3f));

    GameObject& barBack = UiObject("LevelBar", root, {0.5f, 1}, {0, -200}, {520, 40});
    barBack.AddComponent<Image>().SetColor(Color(0, 0, 0, 0.45f));
    GameObject& barFill = UiObject("Fill", barBack.GetTransform(), {0.5f, 0.5f}, {0, 0}, {500, 26});
    Image& fill = barFill.AddComponent<Image>();
    fill.SetColor(Color(0.3f, 0.85f, 0.35f));
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillOrigin(Image::OriginLeft);
    fill.SetFillAmount(0.35f);
    fill.SetRaycastTarget(false);

    // Three wheel buttons: each repaints the car in its terrain's colour.
    const char* names[3] = {"ASPHALT", "DIRT", "ICE"};
    Ref<GameObject> body(player.GetTransform().Find("Body") ? &player.GetTransform().Find("Body")->GetGameObject()
                                                            : nullptr);
    for (int i = 0; i < 3; ++i) {
        GameObject& b = UiObject(names[i], root, {0.5f, 0}, {-330.0f + 330.0f * i, 170}, {300, 150});
        Image& bg = b.AddComponent<Image>();
        bg.SetColor(kTileColors[i] * 0.8f + Color(0.15f, 0.15f, 0.15f, 0.2f));
        Button& button = b.AddComponent<Button>();
        const Color paint = kTileColors[i] + Color(0.15f, 0.1f, 0.05f, 0);
        button.onClick.AddListener([body, paint] {
            if (!body) return;
            if (auto* r = body->GetComponent<MeshRenderer>()) r->GetMaterial()->SetMainColor(paint);
        });
        Label("Label", b.GetTransform(), {0.5f, 0.5f}, {0, 0}, {300, 150}, names[i], 44,
              i == 2 ? Color(0.1f, 0.15f, 0.25f) : Color::white);
    }

    FirstLookHud& hud = canvasGo.AddComponent<FirstLookHud>();
    hud.bar = &fill;
    hud.speedText = &speed;
    hud.car = &player.GetTransform();
}

void Build() {
    BuildSkyAndSun();
    int kinds[kLapTiles * kLapsBuilt];
    for (int i = 0; i < kLapTiles * kLapsBuilt; ++i) kinds[i] = i % kLapTiles;  // one of each kind a lap
    BuildTrack(kinds, kLapTiles * kLapsBuilt, kTrackStart);
    GameObject& player = BuildCar("Player", 1.5f, Color(0.85f, 0.12f, 0.12f));
    GameObject& rival = BuildCar("Car (1)", -1.5f, Color(0.15f, 0.35f, 0.85f));
    rival.GetComponent<FirstLookDrive>()->phase = Mathf::PI;  // ahead while the player is behind
    FirstLookLoop& loop = GameObject::Create("Loop").AddComponent<FirstLookLoop>();
    loop.player = &player.GetTransform();
    loop.rival = &rival.GetTransform();
    GameObject& tag = GameObject::Create("Name", &rival.GetTransform());
    tag.GetTransform().SetLocalPosition({0, 2.1f, 0});
    TextLabel& label = tag.AddComponent<TextLabel>();
    label.text = "RIVAL";
    label.fontSize = 48;
    label.characterSize = 0.07f;
    label.color = Color(1, 1, 1, 0.9f);

    GameObject& rig = GameObject::Create("Camera Rig");
    GameObject& camGo = GameObject::Create("Main Camera", &rig.GetTransform());
    camGo.SetTag("MainCamera");
    Camera& cam = camGo.AddComponent<Camera>();
    cam.fieldOfView = 60;
    cam.farClipPlane = 400;
    cam.backgroundColor = kSky;
    FirstLookCameraRig& follow = rig.AddComponent<FirstLookCameraRig>();
    follow.target = &player.GetTransform();
    follow.LateUpdate();  // placed before the first frame draws

    BuildHud(player);
}

}  // namespace

void RegisterFirstLookScene() { engine::SceneManager::RegisterScene("FirstLook", &Build); }

}  // namespace content
