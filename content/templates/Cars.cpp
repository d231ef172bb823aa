// Both cars and their skins.
#include <cmath>

#include "content/art/SceneArt.h"
#include "content/templates/CarTemplates.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Image.h"
#include "game/car/Bumper.h"
#include "game/car/Player.h"
#include "game/car/PlayerCollider.h"
#include "game/car/WheelCol.h"
#include "game/ui/Responsive.h"

namespace content {
namespace {

using namespace engine;
using art::Part;

// Wheel mounts: 0 front left, 1 front right, 2 rear left, 3 rear right
// (1 and 3 on the mirrored side).
const Vector3 kMounts[4] = {{-0.9f, 0, 1.3f}, {0.9f, 0, 1.3f}, {-0.9f, 0, -1.3f}, {0.9f, 0, -1.3f}};

GameObject& Group(const char* name, Transform& parent) { return GameObject::Create(name, &parent); }

// One world-space label under `parent`.
GameObject& Label(const char* name, Transform& parent, const std::string& text, const Color& color, float y,
                  float size) {
    GameObject& go = GameObject::Create(name, &parent);
    go.GetTransform().SetLocalPosition({0, y, 0});
    TextLabel& l = go.AddComponent<TextLabel>();
    l.text = text;
    l.color = color;
    l.fontSize = 48;
    l.characterSize = size;
    return go;
}

AnimationClip PopClip() {
    AnimationClip clip;
    clip.name = "newMark";
    clip.length = 0.9f;
    clip.AddCurve(AnimatedProperty::LocalScale,
                  {{0, {0.2f, 0.2f, 0.2f, 0}}, {0.2f, {1.2f, 1.2f, 1.2f, 0}}, {0.35f, {1, 1, 1, 0}}, {1, {1, 1, 1, 0}}});
    clip.AddCurve(AnimatedProperty::LocalPosition, {{0, {0, 2.2f, 1, 0}}, {1, {0, 3.0f, 1, 0}}});
    return clip;
}

// Child 5: bumper kinds 0 wood, 1 metal, 2 rock: a model, a trigger at the
// front and the three effect objects.
void AddBumpers(Player& car, Transform& root) {
    // Named "Bumper": a wooden obstacle breaks when a collider whose parent has this name touches it.
    GameObject& parent = Group("Bumper", root);
    const char* names[3] = {"Wood", "Metal", "Rock"};
    const char* tags[3] = {"WoodBumper", "MetalBumper", "RockBumper"};
    const Color colors[3] = {{0.55f, 0.36f, 0.18f}, {0.6f, 0.63f, 0.68f}, {0.45f, 0.42f, 0.4f}};
    for (int k = 0; k < 3; ++k) {
        GameObject& b = Group(names[k], parent.GetTransform());
        b.SetTag(tags[k]);  // an obstacle of the matching kind breaks faster under it
        b.GetTransform().SetLocalPosition({0, 0.45f, 2.15f});
        Part(PrimitiveType::Cube, "Model", b.GetTransform(), Vector3::zero, {1.9f, 0.45f, 0.35f}, colors[k]);
        if (k == 2) {
            for (int i = -1; i <= 1; ++i)
                Part(PrimitiveType::Sphere, "Spike", b.GetTransform(), {i * 0.6f, 0, 0.25f}, {0.3f, 0.3f, 0.3f},
                     colors[k] * 0.8f);
        }
        if (k == 1) {
            Part(PrimitiveType::Cube, "Blade", b.GetTransform(), {0, -0.15f, 0.25f}, {2.0f, 0.1f, 0.3f},
                 Color(0.8f, 0.82f, 0.85f), {-30, 0, 0});
        }
        auto& box = b.AddComponent<BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({1.9f, 0.6f, 0.6f});
        Bumper& bm = b.AddComponent<Bumper>();
        const Color fx[3] = {{0.95f, 0.97f, 1.0f}, {0.35f, 0.24f, 0.12f}, {0.75f, 0.55f, 0.3f}};
        const char* fxNames[3] = {"Snow", "Mud", "Wood"};
        Ref<GameObject>* slots[3] = {&bm.Snow, &bm.Mud, &bm.Wood};
        for (int e = 0; e < 3; ++e) {
            GameObject& o = GameObject::Create(fxNames[e], &b.GetTransform());
            o.GetTransform().SetLocalPosition({0, 0.3f, 0.4f});
            auto& ps = o.AddComponent<ParticleSystem>();
            ps.startColor = fx[e];
            ps.emissionRateOverTime = 40;
            ps.startSpeed = 3;
            ps.startSize = 0.25f;
            ps.startLifetime = 0.5f;
            ps.gravityModifier = 0.5f;
            o.SetActive(false);
            *slots[e] = Ref<GameObject>(&o);
        }
        b.SetActive(k == 0);
    }
    car.BumperParent = Ref<GameObject>(&parent);
    parent.SetActive(false);
}

// The root's physics: the body box and the rigid body.
void AddBody(GameObject& root, float x) {
    root.GetTransform().SetPosition({x, 0.7f, 0});
    auto& box = root.AddComponent<BoxCollider>();
    box.SetSize({1.8f, 0.6f, 4.0f});
    box.SetCenter({0, 0.5f, 0});  // high enough that even small wheels carry it
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    rb.SetMass(1500);
    rb.SetDrag(0.05f);
    rb.SetCenterOfMass({0, -0.5f, 0});
}

// Child 0: the body, all parts on one material so a skin covers them.
std::shared_ptr<Material> AddModel(Transform& t, const Color& body) {
    GameObject& model = Group("Model", t);
    auto mat = Material::Create("Lit");
    mat->SetMainColor(body);
    GameObject& shell = Part(PrimitiveType::Cube, "Body", model.GetTransform(), {0, 0.55f, 0}, {1.6f, 0.5f, 3.4f}, body);
    shell.GetComponent<MeshRenderer>()->SetSharedMaterial(mat);
    GameObject& cabin =
        Part(PrimitiveType::Cube, "Cabin", model.GetTransform(), {0, 1.0f, -0.35f}, {1.3f, 0.45f, 1.6f}, body);
    cabin.GetComponent<MeshRenderer>()->SetSharedMaterial(mat);
    Part(PrimitiveType::Cube, "Windshield", model.GetTransform(), {0, 1.0f, 0.47f}, {1.2f, 0.36f, 0.05f},
         Color(0.2f, 0.3f, 0.4f));
    Part(PrimitiveType::Cube, "Spoiler", model.GetTransform(), {0, 1.0f, -1.6f}, {1.5f, 0.08f, 0.3f},
         Color(0.1f, 0.1f, 0.1f));
    return mat;
}

// Child 1: the body sensor, reaching ahead of the front wheel sensors (z
// 2.15) and down into the tiles. It sees the next tile 5 m before the nose
// (z 2.0) gets there, about a third of a second at racing speed: a player
// who swaps as the boundary comes up, or a little before it, is graded
// early, the best grade, instead of wrong.
void AddBodySensor(Transform& t) {
    GameObject& sensor = Group("BodySensor", t);
    auto& sbox = sensor.AddComponent<BoxCollider>();
    sbox.SetTrigger(true);
    // Tall enough to reach the tile under sunk wheels and under stair shoes alike.
    sbox.SetSize({1.4f, 2.4f, 9.5f});
    sbox.SetCenter({0, -0.2f, 2.25f});
    sensor.AddComponent<PlayerCollider>();
}

struct CarWheels {
    std::vector<Wheels4> wheels;
    std::vector<Ref<WheelCol>> sensors;
};

// Children 2: wheel holders with the plain tyre, 3: physics wheels, 4: wheel sensors.
CarWheels AddWheels(Transform& t) {
    GameObject& holders = Group("Wheels", t);
    GameObject& colliders = Group("WheelColliders", t);
    GameObject& sensors = Group("WheelSensors", t);
    const char* names[4] = {"FL", "FR", "RL", "RR"};
    Template tyre = Resources::Load("Using_Wheels/NewTire_Using");
    CarWheels out;
    for (int i = 0; i < 4; ++i) {
        GameObject& h = Group(names[i], holders.GetTransform());
        h.GetTransform().SetLocalPosition(kMounts[i]);
        Instantiate(tyre, h.GetTransform().Position(), Quaternion::Euler(0, 0, i % 2 ? 180.0f : 0.0f),
                    &h.GetTransform());
        GameObject& w = Group(names[i], colliders.GetTransform());
        w.GetTransform().SetLocalPosition(kMounts[i]);
        auto& wc = w.AddComponent<WheelCollider>();
        wc.SetRadius(0.6f);
        wc.SetSuspensionDistance(0.3f);
        GameObject& s = Group(names[i], sensors.GetTransform());
        s.GetTransform().SetLocalPosition(kMounts[i]);
        auto& sphere = s.AddComponent<SphereCollider>();
        sphere.SetTrigger(true);
        sphere.SetRadius(0.85f);
        WheelCol& col = s.AddComponent<WheelCol>();
        col.wheelCollider = Ref<WheelCollider>(&wc);
        out.wheels.push_back({Ref<GameObject>(&h), Ref<WheelCollider>(&wc), i < 2 ? Axel::Front : Axel::Rear});
        out.sensors.emplace_back(&col);
    }
    return out;
}

// Child 6: feedback labels by grade (0 none, 1 early, 2 crossing, 3 late, 4 wrong).
void AddMarkLabels(Player& car, Transform& t) {
    GameObject& texts = Group("Texts", t);
    texts.GetTransform().SetLocalPosition({0, 2.2f, 1});
    const char* marks[5] = {"", "EARLY! x2", "PERFECT!", "LATE", "WRONG"};
    const Color markCols[5] = {Color::white, {1, 0.85f, 0.1f}, {0.3f, 1, 0.4f}, {1, 0.55f, 0.15f}, {1, 0.25f, 0.2f}};
    for (int i = 0; i < 5; ++i) {
        GameObject& m = Label(std::to_string(i).c_str(), texts.GetTransform(), marks[i], markCols[i], 0, 0.12f);
        m.SetActive(false);
    }
    Animator& anim = texts.AddComponent<Animator>();
    anim.AddState("newMark", PopClip());
    car.Texts = Ref<GameObject>(&texts);
    car.TextsAnim = Ref<Animator>(&anim);
    texts.SetActive(false);
}

// Child 7: the speed effect (its parent keeps a world rotation of its own).
void AddSpeedEffect(Player& car, Transform& t) {
    GameObject& speedFx = Group("SpeedFx", t);
    GameObject& streaks = Group("Streaks", speedFx.GetTransform());
    streaks.GetTransform().SetLocalPosition({0, 0.6f, -2.2f});
    streaks.GetTransform().SetLocalEulerAngles({0, 180, 0});
    auto& ps = streaks.AddComponent<ParticleSystem>();
    ps.startColor = Color(1, 1, 1, 0.8f);
    ps.emissionRateOverTime = 60;
    ps.duration = 0.6f;
    ps.loop = false;
    ps.playOnAwake = false;
    ps.startSpeed = 12;
    ps.startSize = 0.15f;
    ps.startLifetime = 0.3f;
    car.SpeedParticle = Ref<ParticleSystem>(&ps);
}

// Child 8: the right-wheel glow under the car.
void AddRightWheelGlow(Player& car, Transform& t) {
    GameObject& right = Part(PrimitiveType::Cube, "RightWheel", t, {0, 0.05f, 0}, {2.0f, 0.02f, 4.2f},
                             Color(0.3f, 1, 0.4f, 0.5f));
    right.SetActive(false);
    car.rightWheelParticle = Ref<GameObject>(&right);
}

}  // namespace

// The root's components first, then children 0-4, the Player on the root,
// then children 5-9: the order the car's lookups and wake-ups see.
Player& BuildCar(const std::string& name, float x, const Color& body, const std::string& label) {
    GameObject& root = GameObject::Create(name);
    Transform& t = root.GetTransform();
    AddBody(root, x);
    std::shared_ptr<Material> mat = AddModel(t, body);
    AddBodySensor(t);
    CarWheels wheels = AddWheels(t);

    Player& car = root.AddComponent<Player>();
    car.wheels = std::move(wheels.wheels);
    car.WheelSphereCols = std::move(wheels.sensors);
    car.CarModel_Mat = mat;
    car.PlayerColor = body;
    car.BotColor = body;

    AddBumpers(car, t);  // 5
    AddMarkLabels(car, t);
    AddSpeedEffect(car, t);
    AddRightWheelGlow(car, t);
    // 9: name label; unturned, it reads right from the chase camera behind the car.
    Label("Name", t, label, body * 0.6f + Color(0.4f, 0.4f, 0.4f, 0.4f), 2.1f, 0.1f);
    return car;
}

Cars BuildCars(const Color& playerColor, const Color& rivalColor,
               const std::vector<std::shared_ptr<Texture2D>>& skins) {
    Cars cars;
    cars.player = &BuildCar("Player", 1.5f, playerColor, "YOU");
    cars.player->data->isPlayer = true;
    cars.rival = &BuildCar("Car (1)", -1.5f, rivalColor, "RIVAL");
    cars.rival->MainPlayer = Ref<Player>(cars.player);
    cars.player->CarTextures = skins;
    cars.rival->CarTextures = skins;
    return cars;
}

}  // namespace content

namespace content {

void BuildSpeedometer(engine::Transform& hud, Player& player) {
    using namespace engine;
    // A vertical gauge at the right edge, under the km/h text: the fill rises
    // with the speed and the needle rides its top (anchored from the gauge's
    // bottom right).
    GameObject& gauge = art::UiObject("SpeedGauge", hud, {1, 1}, {-80, -620}, {60, 340});
    // In landscape the wheel buttons stand in a column at the right edge, up
    // to this height: the gauge moves to the column's left.
    Responsive& fit = gauge.AddComponent<Responsive>();
    fit.portrait = {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-80, -620}, {60, 340}};
    fit.landscape = {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-610, -620}, {60, 340}};
    Image& back = gauge.AddComponent<Image>();
    back.SetColor(Color(0, 0, 0, 0.45f));
    back.SetRaycastTarget(false);
    GameObject& fill = art::UiObject("Fill", gauge.GetTransform(), {0.5f, 0.5f}, {0, 0}, {50, 330});
    Image& im = fill.AddComponent<Image>();
    im.SetColor(Color(1, 0.75f, 0.1f));
    im.SetType(Image::Type::Filled);
    im.SetFillMethod(Image::FillMethod::Vertical);
    im.SetFillOrigin(Image::OriginBottom);
    im.SetFillAmount(0);
    im.SetRaycastTarget(false);
    GameObject& arrow = art::UiObject("Arrow", gauge.GetTransform(), {1, 0}, {-55, -10}, {44, 16});
    Image& needle = arrow.AddComponent<Image>();
    needle.SetColor(Color(1, 0.2f, 0.15f));
    needle.SetRaycastTarget(false);
    player.IM_Speedometer = Ref<Image>(&im);
    player.Arrow = Ref<GameObject>(&arrow);
    // Named under the gauge: good swaps make the same speed fill it further.
    art::Label("Caption", gauge.GetTransform(), {0.5f, 0}, {0, -32}, {160, 44}, "SPEED", 30, Color::white)
        .SetRaycastTarget(false);
}

}  // namespace content
