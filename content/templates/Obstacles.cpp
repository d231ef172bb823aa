// Bumper levels' obstacle groups and hints, and the finish strip of speed mode.
#include <string>

#include "content/art/SceneArt.h"
#include "content/templates/CarTemplates.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/TextLabel.h"
#include "game/car/Obstacle.h"

namespace content {
namespace {

using namespace engine;
using art::Part;

// These three arrays run parallel, indexed by kind, so an entry moved in one must move in all.
// Kind 1 pairs mud with the metal bumper. The tags repeat those set on the car's bumpers, and the
// group names also end the resource paths.
const char* const kGroupNames[3] = {"WoodParent", "MudParent", "Cement"};
const char* const kObstacleNames[3] = {"Wood", "Mud", "Cement"};
const char* const kBumperTags[3] = {"WoodBumper", "MetalBumper", "RockBumper"};

BoxCollider& Trigger(GameObject& go, const Vector3& size, const Vector3& center = Vector3::zero) {
    auto& box = go.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    box.SetCenter(center);
    return box;
}

// The first and last keys hold the same scale, so the loop restarts without a jump.
AnimationClip Wobble() {
    AnimationClip clip;
    clip.name = "Wobble";
    clip.length = 0.6f;
    clip.loop = true;
    clip.AddCurve(AnimatedProperty::LocalScale, {{0, {1, 1, 1, 0}}, {0.5f, {1.15f, 0.8f, 1.15f, 0}}, {1, {1, 1, 1, 0}}});
    return clip;
}

// The kind indexes the arrays above unchecked; BuildObstacleGroup clamps it first.
void BuildObstacle(int kind, Transform& group, float z) {
    GameObject& ob = GameObject::Create(kObstacleNames[kind], &group);
    ob.GetTransform().SetLocalPosition({0, 0, z});
    Trigger(ob, {2.2f, 1.6f, 1.2f}, {0, 0.8f, 0});
    Obstacle& o = ob.AddComponent<Obstacle>();
    o.TAG = kBumperTags[kind];
    GameObject& full = GameObject::Create("Full", &ob.GetTransform());
    o.Full = Ref<GameObject>(&full);
    // Wood returns from this branch, so only mud and cement reach the mound and its animator.
    if (kind == 0) {
        // A fence of planks that breaks into pieces.
        for (int i = -2; i <= 2; ++i)
            Part(PrimitiveType::Cube, "Plank", full.GetTransform(), {i * 0.42f, 0.6f, 0}, {0.34f, 1.2f, 0.15f},
                 Color(0.6f, 0.4f, 0.2f));
        Part(PrimitiveType::Cube, "Rail", full.GetTransform(), {0, 0.9f, -0.1f}, {2.2f, 0.16f, 0.1f},
             Color(0.5f, 0.32f, 0.16f));
        GameObject& piece = GameObject::Create("Piece", &ob.GetTransform());
        // Six splinters spread from x -1.0 to 1.0, alternating between heights 0.1 and 0.25.
        for (int i = 0; i < 6; ++i)
            Part(PrimitiveType::Cube, "Splinter", piece.GetTransform(), {(i - 2.5f) * 0.4f, 0.1f + (i % 2) * 0.15f, i * 0.1f},
                 {0.3f, 0.1f, 0.5f}, Color(0.6f, 0.4f, 0.2f), {0, i * 37.0f, i * 11.0f});
        // The pieces start hidden and are a sibling of Full, so either can be shown without the
        // other.
        piece.SetActive(false);
        o.Piece = Ref<GameObject>(&piece);
        o.IsUsingPiecesModel = true;
        return;
    }
    const Color c = kind == 1 ? Color(0.33f, 0.22f, 0.12f) : Color(0.62f, 0.62f, 0.6f);
    // The mud sphere is 0.6 high and centred at 0.15, so its lower part sinks to -0.15; the cement
    // cube stands from 0 to 0.9.
    GameObject& mound = Part(kind == 1 ? PrimitiveType::Sphere : PrimitiveType::Cube, "Mound", full.GetTransform(),
                             {0, kind == 1 ? 0.15f : 0.45f, 0}, kind == 1 ? Vector3{2.2f, 0.6f, 1.4f} : Vector3{2.0f, 0.9f, 0.9f},
                             c);
    Animator& anim = mound.AddComponent<Animator>();
    anim.AddState("Wobble", Wobble());
    // The mound keeps still until its animator is enabled.
    anim.SetEnabled(false);
    o.IsUsingPiecesModel = false;
}

}  // namespace

GameObject& BuildObstacleGroup(int kind, Transform& parent, float x, float z) {
    // Out-of-range kinds are clamped, -1 to wood and 5 to cement, which keeps every array lookup
    // below in bounds.
    kind = kind < 0 ? 0 : kind > 2 ? 2 : kind;
    GameObject& group = GameObject::Create(kGroupNames[kind], &parent);
    group.SetTag("ObstacleParent");
    group.GetTransform().SetLocalPosition({x, 0, z});
    // The volume covers z -4 to 4 around the group. The obstacles at -2.6, 0 and 2.6 are 1.2 deep
    // and reach 3.2, so a car enters the group before the first of them.
    Trigger(group, {2.6f, 2.0f, 8.0f}, {0, 1.0f, 0});
    for (int i = -1; i <= 1; ++i) BuildObstacle(kind, group.GetTransform(), i * 2.6f);
    // The hint sign ahead: the rival reads the coming obstacle from its name.
    GameObject& hint = GameObject::Create(std::to_string(kind + 1), &group.GetTransform());
    hint.SetTag("BumperHint");
    // The hint lies 8 units before the near edge of the group's volume. As a child of the group,
    // it is hidden along with it.
    hint.GetTransform().SetLocalPosition({0, 0, -12});
    Trigger(hint, {2.6f, 3.0f, 0.5f}, {0, 1.5f, 0});
    const Color signCol[3] = {{0.6f, 0.4f, 0.2f}, {0.6f, 0.63f, 0.68f}, {0.45f, 0.42f, 0.4f}};
    // The post stands on the lane's outer side: for x 1.5 it is at 3.1, within a road half width
    // of 4. An x of 0 counts as left.
    Part(PrimitiveType::Cube, "Post", hint.GetTransform(), {x > 0 ? 1.6f : -1.6f, 0.8f, 0}, {0.1f, 1.6f, 0.1f},
         Color(0.3f, 0.3f, 0.3f));
    Part(PrimitiveType::Cube, "Sign", hint.GetTransform(), {x > 0 ? 1.6f : -1.6f, 1.7f, 0}, {0.7f, 0.5f, 0.06f},
         signCol[kind]);
    return group;
}

void RegisterObstacleTemplates() {
    for (int k = 0; k < 3; ++k) {
        // The builder runs after this loop has moved on, so k is captured by value.
        Resources::Register(std::string("Obstacles/") + kGroupNames[k], [k]() -> GameObject& {
            GameObject& root = GameObject::Create(std::string(kGroupNames[k]) + " lane");
            BuildObstacleGroup(k, root.GetTransform(), 0, 0);
            return root;
        });
    }
}

float BuildSpeedFinish(Transform& section) {
    const float brakeLength = 12.0f;
    const float start = 1.0f + brakeLength;
    // The strip runs 1 for the line, 12 for braking and 10 tiles of 9, which makes 103.
    const float length = start + 10 * kMultiTileLength;
    // Solid road under the whole strip, top at local y 0.
    GameObject& road = GameObject::Create("FinishRoad", &section);
    road.GetTransform().SetLocalPosition({0, -0.5f, length * 0.5f});
    // Two extra units let the road reach from -1 to 104, one past each end of the strip.
    road.AddComponent<BoxCollider>().SetSize({8, 1, length + 2});
    Part(PrimitiveType::Cube, "Surface", road.GetTransform(), Vector3::zero, {8, 1, length + 2},
         Color(0.25f, 0.25f, 0.28f));

    GameObject& line = GameObject::Create("FinishLine", &section);
    line.SetTag("Finish");
    line.GetTransform().SetLocalPosition({0, 0, 0.5f});
    Trigger(line, {8, 4, 1}, {0, 2, 0});
    for (int i = 0; i < 16; ++i)
        for (int r = 0; r < 2; ++r)
            Part(PrimitiveType::Cube, "Check", line.GetTransform(), {-3.75f + i * 0.5f, 0.01f, -0.25f + r * 0.5f},
                 {0.5f, 0.02f, 0.5f}, (i + r) % 2 ? Color::white : Color(0.05f, 0.05f, 0.05f));

    // The strip's own parts (braking zone, multiplier tiles) under one
    // object: the pedestal finish hides them and keeps the road.
    GameObject& strip = GameObject::Create("Xtile", &section);
    GameObject& brake = GameObject::Create("CollideToBrake", &strip.GetTransform());
    brake.SetTag("CollideToBrake");
    // The centre at 7 makes the zone span 1 to 13, from the line's far edge to the first tile.
    brake.GetTransform().SetLocalPosition({0, 0, 1 + brakeLength * 0.5f});
    Trigger(brake, {8, 4, brakeLength}, {0, 2, 0});
    for (int i = 0; i < 4; ++i)
        Part(PrimitiveType::Cube, "Arrow", brake.GetTransform(), {0, 0.01f, -4.5f + i * 3.0f}, {1.2f, 0.02f, 1.2f},
             Color(1, 0.8f, 0.1f), {0, 45, 0});

    for (int m = 1; m <= 10; ++m) {
        GameObject& tile = GameObject::Create(std::to_string(m), &strip.GetTransform());
        tile.SetTag("FinMulti");
        // Tile 1 is centred at 17.5 and tile 10 at 98.5, ending at 103.
        float z = start + (m - 0.5f) * kMultiTileLength;
        tile.GetTransform().SetLocalPosition({0, 0, z});
        // The 0.02 taken off leaves a gap between neighbouring volumes, so they don't touch.
        Trigger(tile, {8, 4, kMultiTileLength - 0.02f}, {0, 2, 0});
        // Runs from 0 at tile 1 to 1 at tile 10, shading the paint from green to red.
        float f = (m - 1) / 9.0f;
        Part(PrimitiveType::Cube, "Paint", tile.GetTransform(), {0, 0.01f, 0}, {7.8f, 0.02f, kMultiTileLength - 0.3f},
             Color(0.2f + 0.8f * f, 0.8f - 0.5f * f, 0.3f - 0.2f * f));
        GameObject& num = GameObject::Create("Number", &tile.GetTransform());
        num.GetTransform().SetLocalPosition({0, 0.05f, 0});
        // Flat on the strip, its top away from the chase camera: read from behind the car.
        num.GetTransform().SetLocalEulerAngles({90, 0, 0});
        TextLabel& label = num.AddComponent<TextLabel>();
        label.text = "x" + std::to_string(m);
        label.fontSize = 64;
        label.characterSize = 0.3f;
    }
    return length;
}

}  // namespace content
