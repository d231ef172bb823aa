#include "content/scenes/FirstLook.h"

#include <cstdio>
#include <string>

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

// Drives a car along +z and spins its wheels; the camera rig follows.
class FirstLookDrive : public Behaviour {
public:
    float speed = 6.0f;  // units per second
    void Update() override {
        Transform& t = GetTransform();
        t.Translate(Vector3::forward * (speed * Time::DeltaTime()), Space::World);
        const float spin = speed * Time::DeltaTime() / 0.35f * Mathf::Rad2Deg;
        for (int i = 0; i < t.ChildCount(); ++i) {
            Transform* c = t.GetChild(i);
            if (c->Name().rfind("Wheel", 0) == 0) c->Rotate(Vector3::right, spin, Space::Self);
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

// The HUD's level bar fills as the car drives.
class FirstLookHud : public Behaviour {
public:
    Ref<Image> bar;
    Ref<Text> speedText;
    Ref<Transform> car;
    void Update() override {
        if (bar && car) bar->SetFillAmount(Mathf::Repeat(car->Position().z / (kTileLength * 6), 1.0f));
        if (speedText) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%d km/h", static_cast<int>(Mathf::Round(6.0f * 3.6f)));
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
    const int kinds[6] = {0, 1, 2, 3, 4, 5};
    BuildTrack(kinds, 6, -10.0f);
    GameObject& player = BuildCar("Player", 1.5f, Color(0.85f, 0.12f, 0.12f));
    GameObject& rival = BuildCar("Car (1)", -1.5f, Color(0.15f, 0.35f, 0.85f));
    rival.GetComponent<FirstLookDrive>()->speed = 5.6f;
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
