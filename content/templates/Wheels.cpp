// The seven wheel sets, each a template under "Using_Wheels/": road tyres,
// knobbed dirt tyres, spiked ice wheels, tank tracks, glowing lava rollers,
// floats for water and walking shoes for stairs. Visual only (no colliders):
// the physics wheels stay on the car, so a swap changes no physics body.
#include "content/templates/CarTemplates.h"

#include <cmath>

#include "content/art/SceneArt.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"

namespace content {
namespace {

using namespace engine;
using art::Part;

const Color kRubber{0.07f, 0.07f, 0.08f};
const Color kRim{0.72f, 0.72f, 0.75f};

// An empty root with a tyre turned so that its axle lies along x.
GameObject& Tyre(const char* name, float radius, float width, const Color& tyre, const Color& rim) {
    GameObject& root = GameObject::Create(name);
    GameObject& t = Part(PrimitiveType::Cylinder, "Tyre", root.GetTransform(), Vector3::zero,
                         {radius * 2, width, radius * 2}, tyre, {0, 0, 90});
    Part(PrimitiveType::Cylinder, "Rim", t.GetTransform(), {0, 0.02f, 0}, {0.55f, 1.04f, 0.55f}, rim);
    return root;
}

// Small blocks around the tread.
void Studs(Transform& parent, int count, float radius, const Vector3& size, const Color& color) {
    for (int i = 0; i < count; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        float deg = a * 57.29578f;
        Part(PrimitiveType::Cube, "Stud", parent, {0, std::sin(a) * radius, std::cos(a) * radius}, size, color,
             {-deg, 0, 0});
    }
}

GameObject& RoadTyre() { return Tyre("NewTire_Using", 0.6f, 0.32f, kRubber, kRim); }

GameObject& DirtTyre() {
    GameObject& root = Tyre("DirtTire", 0.62f, 0.42f, Color(0.16f, 0.11f, 0.07f), Color(0.85f, 0.6f, 0.15f));
    Studs(root.GetTransform(), 12, 0.62f, {0.44f, 0.12f, 0.16f}, Color(0.25f, 0.17f, 0.1f));
    return root;
}

GameObject& IceWheel() {
    GameObject& root = Tyre("ICEWheel", 0.58f, 0.3f, Color(0.55f, 0.8f, 0.95f), Color(0.9f, 0.97f, 1.0f));
    Studs(root.GetTransform(), 10, 0.66f, {0.08f, 0.22f, 0.08f}, Color(0.8f, 0.85f, 0.9f));
    return root;
}

// A track: the belt is the first child of the model and carries the tread
// animation, which stops when the car stands after the finish.
GameObject& TankTrack() {
    GameObject& root = GameObject::Create("TankWheelTest1");
    GameObject& belt = Part(PrimitiveType::Cube, "Belt", root.GetTransform(), Vector3::zero, {0.45f, 0.9f, 1.9f},
                            Color(0.18f, 0.22f, 0.16f));
    for (int i = -1; i <= 1; ++i)
        Part(PrimitiveType::Cylinder, "Roller", belt.GetTransform(), {0, -0.1f, i * 0.33f}, {1.05f, 0.5f, 0.28f},
             Color(0.35f, 0.4f, 0.3f), {0, 0, 90});
    Animator& anim = belt.AddComponent<Animator>();
    AnimationClip clip;
    clip.name = "Tread";
    clip.length = 0.5f;
    clip.loop = true;
    clip.AddCurve(AnimatedProperty::LocalPosition, {{0, {0, 0, 0, 0}}, {0.5f, {0, 0.02f, 0, 0}}, {1, {0, 0, 0, 0}}});
    anim.AddState("Tread", clip);
    return root;
}

// A glowing roller; its glow pulses until the car stands.
GameObject& LavaRoller() {
    GameObject& root = GameObject::Create("LavaWheel");
    Part(PrimitiveType::Cylinder, "Roller", root.GetTransform(), Vector3::zero, {1.2f, 1.9f, 1.2f},
         Color(0.25f, 0.08f, 0.03f), {0, 0, 90});
    GameObject& glow = Primitives::Create(PrimitiveType::Cylinder, "Glow", Color(1.0f, 0.55f, 0.1f), "Unlit",
                                          &root.GetTransform());
    glow.GetTransform().SetLocalScale({1.25f, 1.5f, 1.25f});
    glow.GetTransform().SetLocalEulerAngles({0, 0, 90});
    Animator& anim = root.AddComponent<Animator>();
    AnimationClip clip;
    clip.name = "Glow";
    clip.length = 0.8f;
    clip.loop = true;
    clip.AddCurve(AnimatedProperty::LocalScale,
                  {{0, {1.25f, 1.5f, 1.25f, 0}}, {0.5f, {1.32f, 1.5f, 1.32f, 0}}, {1, {1.25f, 1.5f, 1.25f, 0}}},
                  "Glow");
    anim.AddState("Glow", clip);
    return root;
}

// A pontoon that floats under the car.
GameObject& Float() {
    GameObject& root = GameObject::Create("WaterTire");
    Part(PrimitiveType::Cube, "Pontoon", root.GetTransform(), {0.9f, 0, 0}, {0.5f, 0.45f, 3.6f},
         Color(1.0f, 0.85f, 0.1f));
    Part(PrimitiveType::Cube, "Pontoon", root.GetTransform(), {-0.9f, 0, 0}, {0.5f, 0.45f, 3.6f},
         Color(1.0f, 0.85f, 0.1f));
    Part(PrimitiveType::Cube, "Stripe", root.GetTransform(), {0.9f, 0.01f, 0}, {0.52f, 0.12f, 3.0f},
         Color(0.95f, 0.2f, 0.15f));
    Part(PrimitiveType::Cube, "Stripe", root.GetTransform(), {-0.9f, 0.01f, 0}, {0.52f, 0.12f, 3.0f},
         Color(0.95f, 0.2f, 0.15f));
    return root;
}

// Four shoes on a spinning leg.
GameObject& Shoes() {
    GameObject& root = GameObject::Create("ShoesWheel");
    for (int i = 0; i < 4; ++i) {
        GameObject& leg = Part(PrimitiveType::Cube, "Leg", root.GetTransform(), Vector3::zero, {0.12f, 0.12f, 0.12f},
                               Color(0.2f, 0.2f, 0.25f), {i * 90.0f, 0, 0});
        Part(PrimitiveType::Cube, "Shin", leg.GetTransform(), {0, 3.2f, 0}, {1, 6.0f, 1}, Color(0.3f, 0.3f, 0.38f));
        GameObject& shoe = Part(PrimitiveType::Cube, "Shoe", leg.GetTransform(), {0, 6.6f, 1.2f}, {2.4f, 1.4f, 4.0f},
                                Color(0.85f, 0.12f, 0.15f));
        Part(PrimitiveType::Cube, "Sole", shoe.GetTransform(), {0, -0.45f, 0}, {1.05f, 0.2f, 1.02f}, Color::white);
    }
    return root;
}

}  // namespace

void RegisterWheelTemplates() {
    Resources::Register("Using_Wheels/NewTire_Using", &RoadTyre);
    Resources::Register("Using_Wheels/DirtTire", &DirtTyre);
    Resources::Register("Using_Wheels/ICEWheel", &IceWheel);
    Resources::Register("Using_Wheels/TankWheelTest1", &TankTrack);
    Resources::Register("Using_Wheels/LavaWheel", &LavaRoller);
    Resources::Register("Using_Wheels/WaterTire", &Float);
    Resources::Register("Using_Wheels/ShoesWheel", &Shoes);
}

}  // namespace content
