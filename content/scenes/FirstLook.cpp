#include "content/scenes/FirstLook.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using namespace engine;

// Terrain colours of the six tile kinds, in kind order.
const Color kTileColors[] = {
    {0.22f, 0.23f, 0.25f},  // asphalt
    {0.55f, 0.38f, 0.22f},  // dirt
    {0.70f, 0.88f, 0.95f},  // ice
    {0.95f, 0.96f, 0.98f},  // snow
    {0.90f, 0.33f, 0.08f},  // lava
    {0.15f, 0.45f, 0.80f},  // water
};
constexpr float kTileLength = 40.0f;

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

GameObject& Part(PrimitiveType type, const char* name, Transform& parent, const Vector3& pos, const Vector3& scale,
                 const Color& color, const Vector3& euler = Vector3::zero) {
    GameObject& go = Primitives::Create(type, name, color, "Lit", &parent);
    go.GetTransform().SetLocalPosition(pos);
    go.GetTransform().SetLocalScale(scale);
    go.GetTransform().SetLocalEulerAngles(euler);
    return go;
}

GameObject& BuildCar(const char* name, float x, const Color& body) {
    GameObject& car = GameObject::Create(name);
    car.GetTransform().SetPosition({x, 0, 0});
    Transform& t = car.GetTransform();
    Part(PrimitiveType::Cube, "Body", t, {0, 0.55f, 0}, {1.5f, 0.5f, 3.0f}, body);
    Part(PrimitiveType::Cube, "Cabin", t, {0, 1.0f, -0.25f}, {1.2f, 0.45f, 1.5f}, body * 0.7f + Color(0, 0, 0, 0.3f));
    Part(PrimitiveType::Cube, "Windshield", t, {0, 1.0f, 0.52f}, {1.1f, 0.35f, 0.05f}, Color(0.2f, 0.3f, 0.4f));
    const float wx = 0.8f, wz = 1.05f;
    const Vector3 wheelPos[4] = {{-wx, 0.35f, wz}, {wx, 0.35f, wz}, {-wx, 0.35f, -wz}, {wx, 0.35f, -wz}};
    const char* wheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < 4; ++i) {
        // Cylinders stand along y: turned 90 degrees about z they become axles along x.
        GameObject& w = Part(PrimitiveType::Cylinder, wheelNames[i], t, wheelPos[i], {0.7f, 0.3f, 0.7f},
                             Color(0.08f, 0.08f, 0.09f), {0, 0, 90});
        Part(PrimitiveType::Cylinder, "Hub", w.GetTransform(), {0, 0.02f, 0}, {0.5f, 1.0f, 0.5f},
             Color(0.7f, 0.7f, 0.72f));
    }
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

void BuildTrack() {
    for (int i = 0; i < 6; ++i) {
        GameObject& tile = Primitives::Create(PrimitiveType::Cube, "Tile", kTileColors[i], "Lit");
        tile.GetTransform().SetPosition({0, -0.1f, kTileLength * i + kTileLength * 0.5f - 10.0f});
        tile.GetTransform().SetLocalScale({7.0f, 0.2f, kTileLength - 0.4f});
    }
    GameObject& grass = Primitives::Create(PrimitiveType::Plane, "Ground", Color(0.35f, 0.6f, 0.3f), "Lit");
    grass.GetTransform().SetPosition({0, -0.25f, 100});
    grass.GetTransform().SetLocalScale({30, 1, 30});
    // Lane marks down the middle.
    auto stripe = Material::Create("Unlit");
    stripe->SetMainColor(Color(1, 1, 1, 1));
    for (int i = 0; i < 60; ++i) {
        GameObject& s = Primitives::Create(PrimitiveType::Cube, "Stripe");
        s.GetComponent<MeshRenderer>()->SetSharedMaterial(stripe);
        s.GetTransform().SetPosition({0, 0.01f, -8.0f + i * 4.0f});
        s.GetTransform().SetLocalScale({0.15f, 0.02f, 2.0f});
    }
}

GameObject& UiObject(const char* name, Transform& parent, const Vector2& anchor, const Vector2& pos,
                     const Vector2& size) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rt = static_cast<RectTransform&>(go.GetTransform());
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return go;
}

Text& Label(const char* name, Transform& parent, const Vector2& anchor, const Vector2& pos, const Vector2& size,
            const std::string& text, int fontSize, const Color& color) {
    GameObject& go = UiObject(name, parent, anchor, pos, size);
    Text& t = go.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(TextAnchor::MiddleCenter);
    t.SetColor(color);
    t.SetRaycastTarget(false);
    return t;
}

void BuildHud(GameObject& player) {
    GameObject& canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo.AddComponent<Canvas>();
    CanvasScaler& scaler = canvasGo.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0;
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
    RenderSettings::Reset();
    RenderSettings::SetAmbientLight(Color(0.45f, 0.47f, 0.55f));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color(0.62f, 0.78f, 0.92f));
    RenderSettings::SetFogDistances(40, 160);

    GameObject& sun = GameObject::Create("Directional Light");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    Light& light = sun.AddComponent<Light>();
    light.color = Color(1, 0.96f, 0.88f);
    light.intensity = 0.85f;

    BuildTrack();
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
    cam.backgroundColor = Color(0.62f, 0.78f, 0.92f);
    FirstLookCameraRig& follow = rig.AddComponent<FirstLookCameraRig>();
    follow.target = &player.GetTransform();
    follow.LateUpdate();  // placed before the first frame draws

    BuildHud(player);
}

}  // namespace

void RegisterFirstLookScene() { engine::SceneManager::RegisterScene("FirstLook", &Build); }

}  // namespace content
